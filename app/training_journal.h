#pragma once

// The training journal in the running program: one store for the program's life, fed with every
// answer the main window's engine judges (with the display time the window measured), opened
// only once the main window has been painted, so that the program's start neither waits for the
// disk nor loads Qt SQL; written out when the program ends. Its window "学習記録" opens from the
// main window's operation menu, modeless.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "journal/answer_from_engine.h"
#include "journal/journal_store.h"
#include "journal/ui/journal_window.h"
#include "platform/qt/qt_save_file_chooser.h"
#include "widgets/window_slot.h"

class QTimer;

namespace rp {

class MainWindow;

namespace journal {
class JournalBackend;
}  // namespace journal

// What a caller may put in place of the user's journal and the installed modules; an empty or
// null entry keeps the real one. Whatever is given must outlive the journal.
struct TrainingJournalOptions {
    QString path;                                // the journal file
    journal::JournalBackend* backend = nullptr;  // the SQLite store
    QString chartModulePath;                     // the window's chart module
    SaveFileChooser* saveFile = nullptr;         // the window's "save as" for CSV
};

class TrainingJournal final : public QObject, private AnswerListener {
    Q_OBJECT

  public:
    using Options = TrainingJournalOptions;

    explicit TrainingJournal(const Options& options = {});
    // Writes out what is still queued (journal::JournalStore's destructor).
    ~TrainingJournal() override;
    TrainingJournal(const TrainingJournal&) = delete;
    TrainingJournal& operator=(const TrainingJournal&) = delete;

    // Takes the main window's judged answers, opens the store after the window's first paint
    // and wires its journal item. Call once; `mainWindow` may be destroyed before this object.
    void attach(MainWindow& mainWindow);

    [[nodiscard]] journal::JournalStore& store() { return store_; }
    // Whether the store has been opened (its worker thread started).
    [[nodiscard]] bool opened() const { return opened_; }
    // The journal window when it exists, else null.
    [[nodiscard]] journal::JournalWindow* window() const { return window_.existing(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void answerJudged(const AnswerReport& report) override;
    void openStore();
    journal::JournalWindow* makeWindow();

    journal::JournalStore store_;
    journal::EngineAnswerRecorder answers_;
    QtSaveFileChooser desktopSaveFile_;
    SaveFileChooser& saveFile_;
    QString chartModulePath_;
    QPointer<MainWindow> mainWindow_;
    // Opens the store once the event loop is back from the main window's first paint.
    QTimer* const openAfterPaint_;
    WindowSlot<journal::JournalWindow> window_;
    bool opened_ = false;
    bool judgedBeforeOpening_ = false;
};

}  // namespace rp
