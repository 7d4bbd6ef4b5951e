#include "app/training_journal.h"

#include <QEvent>
#include <QTimer>
#include <string>

#include "journal/ui/journal_window.h"
#include "main_window/main_window.h"
#include "platform/program_identity.h"

namespace rp {
namespace {

journal::JournalStore::Options storeOptions(const TrainingJournal::Options& options) {
    journal::JournalStore::Options store;
    store.path = options.path;
    store.backend = options.backend;
    store.programVersion = std::string(kVersionNumber);
    return store;
}

}  // namespace

TrainingJournal::TrainingJournal(const Options& options)
    : store_(storeOptions(options)),
      answers_(store_),
      saveFile_(options.saveFile != nullptr ? *options.saveFile : desktopSaveFile_),
      chartModulePath_(options.chartModulePath),
      openAfterPaint_(new QTimer(this)),
      window_([this] { return makeWindow(); }) {
    openAfterPaint_->setSingleShot(true);
    connect(openAfterPaint_, &QTimer::timeout, this, &TrainingJournal::openStore);
}

TrainingJournal::~TrainingJournal() {
    if (mainWindow_) {
        mainWindow_->removeEventFilter(this);
        mainWindow_->setAnswerListener(nullptr);
        mainWindow_->setOpener(Opener::Journal, {});
    }
    // Answers judged on a window that was never painted still reach the file.
    if (judgedBeforeOpening_) {
        openStore();
    }
}

void TrainingJournal::attach(MainWindow& mainWindow) {
    mainWindow_ = &mainWindow;
    mainWindow.setAnswerListener(this);
    mainWindow.setOpener(Opener::Journal, [this] { window_.get().showAndActivate(); });
    mainWindow.installEventFilter(this);
}

bool TrainingJournal::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the main window is being destroyed its child events still pass
    // here, and it is no MainWindow any more for the comparison.
    if (event->type() == QEvent::Paint && watched == mainWindow_) {
        watched->removeEventFilter(this);
        // After the paint has reached the screen: the first frame does not wait for the worker
        // thread's start.
        openAfterPaint_->start(0);
    }
    return QObject::eventFilter(watched, event);
}

void TrainingJournal::answerJudged(const AnswerReport& report) {
    judgedBeforeOpening_ = judgedBeforeOpening_ || !opened_;
    answers_.answerJudged(report);
}

void TrainingJournal::openStore() {
    if (!opened_) {
        opened_ = true;
        store_.open();
    }
}

journal::JournalWindow* TrainingJournal::makeWindow() {
    return new journal::JournalWindow(journal::JournalWindowServices{store_,
                                                                     mainWindow_->dialogs(),
                                                                     mainWindow_->helpSink(),
                                                                     saveFile_,
                                                                     chartModulePath_,
                                                                     {}},
                                      mainWindow_);
}

}  // namespace rp
