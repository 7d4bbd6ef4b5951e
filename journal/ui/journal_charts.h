#pragma once

// The journal window's charts live in a module of their own (charts/), loaded when the window
// first opens, so that the program does not load Qt Charts at start-up. This is the interface
// between the two; the module implements JournalChartsFactory as a Qt plugin.

#include <QColor>
#include <QFont>
#include <QtPlugin>
#include <array>
#include <memory>
#include <vector>

#include "journal/display_time_histogram.h"
#include "journal/journal_views.h"
#include "journal/serial_position.h"

class QWidget;

namespace rp::journal {

// The window's look, handed to the charts.
struct ChartLook {
    QFont font;
    QFont titleFont;
    QColor text;
    QColor dimText;
    QColor grid;
    QColor plotBackground;
    std::array<QColor, kCharModeCount> modeColours;  // by modeIndex()
    QColor barColour;
};

// The four charts of the window. Their widgets are children of the parent given to create();
// this object only fills them and must not outlive them.
class JournalCharts {
  public:
    virtual ~JournalCharts() = default;

    [[nodiscard]] virtual QWidget* progressChart() = 0;  // accuracy and answers per day and mode
    [[nodiscard]] virtual QWidget* longestChart() = 0;   // longest correct string per day and mode
    [[nodiscard]] virtual QWidget* serialChart() = 0;
    [[nodiscard]] virtual QWidget* displayChart() = 0;

    // `days` in order, the latest last.
    virtual void showProgress(const std::vector<DayProgress>& days) = 0;
    virtual void showSerialPosition(const SerialPositionCurve& curve) = 0;
    virtual void showDisplayTimes(const DisplayTimeHistogram& histogram) = 0;
};

class JournalChartsFactory {
  public:
    virtual ~JournalChartsFactory() = default;
    [[nodiscard]] virtual std::unique_ptr<JournalCharts> create(const ChartLook& look,
                                                                QWidget* parent) = 0;
};

}  // namespace rp::journal

#define RP_JOURNAL_CHARTS_IID "org.example.recallpad.JournalChartsFactory/1"
Q_DECLARE_INTERFACE(rp::journal::JournalChartsFactory, RP_JOURNAL_CHARTS_IID)
