#pragma once

// The journal window's controls, shared by the files that build and run it.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "journal/ui/journal_window.h"
#include "journal/ui/latest_answers_table.h"

namespace rp::journal {

struct JournalWindow::Controls {
    QLabel* status = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* progressChart = nullptr;  // the chart, or a notice when the charts are missing
    QWidget* longestChart = nullptr;
    QLabel* progressSummary = nullptr;
    QComboBox* serialMode = nullptr;
    QComboBox* serialDigits = nullptr;
    QComboBox* serialDirection = nullptr;
    QWidget* serialChart = nullptr;
    QLabel* serialSummary = nullptr;
    QWidget* displayChart = nullptr;
    QLabel* displaySummary = nullptr;
    LatestAnswersTable* latest = nullptr;
    QLabel* latestSummary = nullptr;
    QCheckBox* recording = nullptr;
    QPushButton* clear = nullptr;
    QCheckBox* range = nullptr;
    QDateEdit* rangeFrom = nullptr;
    QDateEdit* rangeTo = nullptr;
    QPushButton* exportCsv = nullptr;
    QPushButton* close = nullptr;
};

}  // namespace rp::journal
