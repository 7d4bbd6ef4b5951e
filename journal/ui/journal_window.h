#pragma once

// "学習記録": the training journal as charts and a list, in a modeless window.
//
// Views: progress by day (accuracy, answers and the longest correct string per character mode),
// the serial-position curve of a chosen mode and digit count, the truth of the display times,
// and the latest answers. Controls: recording on or off, emptying the journal, CSV out.
//
// The views are read from the file when the window is shown or activated (and after emptying),
// never while another window is in front, so reading never holds up training. The charts come
// from a module loaded when the first window is made.

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "journal/journal_views.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace rp {
class Dialogs;
class HelpSink;
class HoverHelp;
class SaveFileChooser;
}  // namespace rp

namespace rp::journal {

class JournalCharts;
class JournalStore;
class LatestAnswersTable;

struct JournalWindowServices {
    JournalStore& store;
    Dialogs& dialogs;
    HelpSink& help;
    SaveFileChooser& saveFile;
    QString chartModulePath;       // empty for defaultChartModulePath()
    std::function<QDate()> today;  // empty for the local date
};

class JournalWindow final : public QDialog {
    Q_OBJECT

  public:
    explicit JournalWindow(JournalWindowServices services, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Shows the window, or raises and activates it when it is already shown.
    void showAndActivate();
    // Reads the journal and fills every view and the status line.
    void refresh();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    struct Controls;

    void buildControls();
    QWidget* buildProgressPage();
    QWidget* buildSerialPage();
    QWidget* buildDisplayPage();
    QWidget* buildLatestPage();
    QWidget* chartOrNotice(QWidget* chart, const char* name, std::string_view accessibleName,
                           QWidget* page);
    void explainControls();
    void connectControls();

    void showStatus();
    void fillDigitChooser();
    void showSerialPosition();
    void askClear();
    void exportCsv();
    void setRangeDefaults(const std::optional<DayRange>& days);

    JournalWindowServices services_;
    std::unique_ptr<JournalCharts> charts_;
    QString chartsError_;
    std::unique_ptr<Controls> c_;
    HoverHelp* hover_ = nullptr;

    // From the last reading of the file.
    std::vector<AnswerKind> kinds_;
    qint64 answerCount_ = 0;
    QString readError_;
    QString exportNote_;
    bool stale_ = true;
};

}  // namespace rp::journal
