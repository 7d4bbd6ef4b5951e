// Writes a PNG of each page of the journal window into the folder given (default:
// screenshots/journal), showing a made-up journal of 3,000 answers over 40 days.

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "journal/journal_store.h"
#include "journal/sqlite/journal_writer.h"
#include "journal/ui/journal_window.h"
#include "journal/ui/journal_window_names.h"
#include "tests/doubles/recording_help_sink.h"
#include "tests/doubles/scripted_dialogs.h"
#include "tests/doubles/scripted_save_file_chooser.h"
#include "tests/journal/journal_test_support.h"
#include "tests/journal/practice_journal.h"
#include "widgets/fonts.h"

namespace {

// The local event loop lets paints and timers run for ms milliseconds before returning.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rp::fonts::applyApplicationLook(app);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                               : QStringLiteral("screenshots/journal"));
    QDir().mkpath(folder.path());
    // The scratch folder and the journal file in it are removed when the program ends.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("journal.sqlite"));
    {
        // The writer lives only inside this block. It is destroyed before the store opens the same
        // file.
        rp::journal::JournalWriter writer(path, std::chrono::seconds(1));
        (void)writer.open();
        (void)writer.appendAll(rp::test::practiceAnswers(3000, 40));
    }
    rp::journal::JournalStore::Options options = rp::test::storeOptions(path);
    // The store's options point at the file the writer has just filled.
    rp::journal::JournalStore store(options);
    store.open();
    (void)store.waitUntilIdle(std::chrono::seconds(30));
    rp::test::ScriptedDialogs dialogs;
    rp::test::RecordingHelpSink help;
    rp::test::ScriptedSaveFileChooser chooser;
    auto* window = new rp::journal::JournalWindow(rp::journal::JournalWindowServices{
        store, dialogs, help, chooser, QStringLiteral(JOURNAL_CHARTS_MODULE), {}});
    window->showAndActivate();
    wait(300);
    auto* tabs =
        window->findChild<QTabWidget*>(QString::fromLatin1(rp::names::journal_window::kTabs));
    int failures = 0;
    // Each tab is selected and given 200 ms to paint before the grab. Files are numbered from 1.
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        wait(200);
        const QString file = folder.filePath(QStringLiteral("journal-%1.png").arg(page + 1));
        const bool ok = window->grab().save(file);
        failures += ok ? 0 : 1;
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    }
    delete window;
    // The exit code is 1 if any page failed to save.
    return failures == 0 ? 0 : 1;
}
