// The training journal's figures, each beside its goal and a baseline measured in the same run:
// - recording one answer on the GUI thread (the engine's report made a row and queued, as the
//   program hands it over), and a precise timer on that thread while the worker writes (the
//   display path);
// - a journal of 100,000 answers: its size, opening the window on it, exporting it from the
//   command line;
// - what Qt SQL and Qt Charts would cost the program's start if it loaded them.
//   build/bench/journal/journal_bench [ANSWERS]   (runs offscreen unless QT_QPA_PLATFORM is set)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/journal/startup_cost.h"
#include "journal/answer_from_engine.h"
#include "journal/journal_export.h"
#include "journal/journal_store.h"
#include "journal/sqlite/journal_writer.h"
#include "journal/sqlite/sqlite_backend.h"
#include "journal/ui/journal_window.h"
#include "tests/doubles/recording_help_sink.h"
#include "tests/doubles/scripted_dialogs.h"
#include "tests/doubles/scripted_save_file_chooser.h"
#include "tests/journal/journal_test_support.h"
#include "tests/journal/practice_journal.h"
#include "widgets/fonts.h"

namespace {

using namespace std::chrono;
using rp::journal::JournalStore;
using rp::journal::JournalWriter;

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

void row(const char* what, const QString& measured, const char* goal, const QString& baseline) {
    std::printf("  %-44s %14s   %-10s %s\n", what, qPrintable(measured), goal,
                qPrintable(baseline));
}

QString ms(double value) { return QStringLiteral("%1 ms").arg(value, 0, 'f', 3); }
QString us(double value) { return QStringLiteral("%1 us").arg(value, 0, 'f', 1); }

JournalStore::Options storeAt(const QString& path) {
    JournalStore::Options options = rp::test::storeOptions(path);
    options.programVersion = "bench";
    return options;
}

// Runs the event loop for `ms` milliseconds.
void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lateness of a precise 10 ms timer on this thread over `ms`, while `during` runs every 30 ms.
std::vector<double> timerLateness(int milliseconds, const std::function<void()>& during) {
    std::vector<double> late;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    auto expected = steady_clock::now() + 10ms;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const auto now = steady_clock::now();
        late.push_back(duration<double, std::micro>(now - expected).count());
        expected = now + 10ms;
    });
    QTimer work;
    work.setInterval(30);
    QObject::connect(&work, &QTimer::timeout, &work, [&] {
        if (during) {
            during();
        }
    });
    tick.start();
    work.start();
    runFor(milliseconds);
    return late;
}

void recording(const QString& folder) {
    std::printf("\nRecording an answer (the program's record() on the GUI thread)\n");
    const auto answers = rp::test::practiceAnswers(600, 3);
    JournalStore store(storeAt(folder + QStringLiteral("/record.sqlite")));
    store.open();
    (void)store.waitUntilIdle(30s);
    std::vector<double> queued;
    for (std::size_t i = 0; i < 400; ++i) {
        const auto t0 = steady_clock::now();
        store.record(answers[i]);
        queued.push_back(duration<double, std::micro>(steady_clock::now() - t0).count());
        std::this_thread::sleep_for(2ms);  // answers come one by one, not in a flood
    }
    (void)store.waitUntilIdle(60s);

    // The same answers written where they are judged, as a program without the worker would.
    JournalWriter writer(folder + QStringLiteral("/direct.sqlite"), 5s);
    (void)writer.open();
    std::vector<double> direct;
    for (std::size_t i = 400; i < 600; ++i) {
        const auto t0 = steady_clock::now();
        (void)writer.append(answers[i]);
        direct.push_back(duration<double, std::micro>(steady_clock::now() - t0).count());
    }
    row("record(), median", us(percentile(queued, 0.5)), "<= 1 ms",
        QStringLiteral("writing on the GUI thread: %1").arg(ms(percentile(direct, 0.5) / 1000)));
    row("record(), 99th percentile", us(percentile(queued, 0.99)), "",
        QStringLiteral("writing on the GUI thread: %1").arg(ms(percentile(direct, 0.99) / 1000)));

    // What the judgement itself pays: the engine's report turned into a row and queued.
    rp::journal::EngineAnswerRecorder listener(store);
    std::vector<double> reported;
    for (std::size_t i = 0; i < 400; ++i) {
        const rp::journal::JudgedAnswer& answer = answers[i];
        rp::AnswerReport report;
        report.digitCount = answer.digitCount;
        report.requestedDisplay = answer.requestedDisplay;
        report.measuredDisplay = answer.measuredDisplay;
        report.shown = answer.shown;
        report.typed = answer.typed;
        report.answerTime = answer.answerTime;
        report.series = rp::SeriesPosition{1 + static_cast<int>(i % 500), 500};
        const auto t0 = steady_clock::now();
        listener.answerJudged(report);
        reported.push_back(duration<double, std::micro>(steady_clock::now() - t0).count());
        std::this_thread::sleep_for(2ms);
    }
    (void)store.waitUntilIdle(60s);
    row("engine report to queued row, median", us(percentile(reported, 0.5)), "<= 1 ms",
        QStringLiteral("record() alone: %1").arg(us(percentile(queued, 0.5))));
    row("engine report to queued row, 99th", us(percentile(reported, 0.99)), "",
        QStringLiteral("record() alone: %1").arg(us(percentile(queued, 0.99))));

    // A precise timer on the GUI thread stands for the display timer.
    const std::vector<double> idle = timerLateness(3000, {});
    std::size_t next = 0;
    const std::vector<double> busy =
        timerLateness(3000, [&] { store.record(answers[next++ % answers.size()]); });
    (void)store.waitUntilIdle(60s);
    row("10 ms timer lateness while writing, median", us(percentile(busy, 0.5)), "no change",
        QStringLiteral("without writing: %1").arg(us(percentile(idle, 0.5))));
    row("10 ms timer lateness while writing, 99th", us(percentile(busy, 0.99)), "no change",
        QStringLiteral("without writing: %1").arg(us(percentile(idle, 0.99))));
}

double openWindowMs(JournalStore& store) {
    rp::test::ScriptedDialogs dialogs;
    rp::test::RecordingHelpSink help;
    rp::test::ScriptedSaveFileChooser chooser;
    QElapsedTimer clock;
    clock.start();
    auto* window = new rp::journal::JournalWindow(rp::journal::JournalWindowServices{
        store, dialogs, help, chooser, QStringLiteral(JOURNAL_CHARTS_MODULE), {}});
    window->showAndActivate();
    QCoreApplication::processEvents();  // the first paint
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    delete window;
    QCoreApplication::processEvents();
    return elapsed;
}

void bigJournal(const QString& folder, int count) {
    std::printf("\nA journal of %d answers\n", count);
    const QString data = folder + QStringLiteral("/data");
    const QString path = data + QStringLiteral("/recallpad/journal.sqlite");
    {
        const auto answers = rp::test::practiceAnswers(count, 120);
        JournalWriter writer(path, 5s);
        (void)writer.open();
        (void)writer.appendAll(answers);
    }
    const double mb = static_cast<double>(QFileInfo(path).size()) / 1e6;
    const QString csv = folder + QStringLiteral("/in-process.csv");
    QElapsedTimer exportClock;
    exportClock.start();
    (void)rp::journal::exportJournal(rp::journal::sqliteJournalBackend(), path, csv, std::nullopt);
    const double exportMs = static_cast<double>(exportClock.nsecsElapsed()) / 1e6;
    row("file size", QStringLiteral("%1 MB").arg(mb, 0, 'f', 1), "<= 20 MB",
        QStringLiteral("the same answers as CSV: %1 MB")
            .arg(static_cast<double>(QFileInfo(csv).size()) / 1e6, 0, 'f', 1));

    QElapsedTimer checkClock;
    checkClock.start();
    JournalStore store(storeAt(path));
    store.open();
    (void)store.waitUntilIdle(120s);
    row("opening and checking it (worker thread)",
        ms(static_cast<double>(checkClock.nsecsElapsed()) / 1e6), "", QString());

    JournalStore empty(storeAt(folder + QStringLiteral("/empty.sqlite")));
    empty.open();
    (void)empty.waitUntilIdle(30s);
    // The program's first window loads the chart module too.
    const double first = openWindowMs(store);
    const double again = openWindowMs(store);
    const double onEmpty = openWindowMs(empty);
    row("opening the window on it, first time", ms(first), "<= 300 ms",
        QStringLiteral("on an empty journal: %1").arg(ms(onEmpty)));
    row("opening the window on it, again", ms(again), "<= 300 ms",
        QStringLiteral("on an empty journal: %1").arg(ms(onEmpty)));

    const QString out = folder + QStringLiteral("/export.csv");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    std::vector<double> runs;
    std::vector<double> versions;
    for (int i = 0; i < 3; ++i) {
        for (const bool exporting : {true, false}) {
            QProcess process;
            process.setProcessEnvironment(environment);
            QElapsedTimer clock;
            clock.start();
            process.start(QStringLiteral(RECALLPAD_PROGRAM),
                          exporting ? QStringList{QStringLiteral("--export-journal"), out}
                                    : QStringList{QStringLiteral("--version")});
            process.waitForFinished(120000);
            (exporting ? runs : versions)
                .push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    row("recallpad --export-journal", ms(percentile(runs, 0.5)), "<= 1 s",
        QStringLiteral("recallpad --version: %1; export in process: %2")
            .arg(ms(percentile(versions, 0.5)), ms(exportMs)));

    // Exporting an empty journal loads the store module, Qt SQL and its SQLite driver and
    // writes a header: what the worker thread pays once, after the program has started.
    QProcessEnvironment nothing = QProcessEnvironment::systemEnvironment();
    nothing.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/nothing"));
    std::vector<double> loads;
    std::vector<double> bare;
    for (int i = 0; i < 9; ++i) {
        for (const bool exporting : {true, false}) {
            QProcess process;
            process.setProcessEnvironment(nothing);
            QElapsedTimer clock;
            clock.start();
            process.start(QStringLiteral(RECALLPAD_PROGRAM),
                          exporting ? QStringList{QStringLiteral("--export-journal"),
                                                  folder + QStringLiteral("/nothing.csv")}
                                    : QStringList{QStringLiteral("--version")});
            process.waitForFinished(120000);
            (exporting ? loads : bare).push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    row("loading the store module (off the GUI thread)",
        ms(percentile(loads, 0.5) - percentile(bare, 0.5)), "",
        QStringLiteral("export of an empty journal minus --version"));
}

void startUp() {
    namespace b = rp::journal::bench;
    std::printf("\nStart-up: what the journal's libraries would cost every start if linked\n");
    const QStringList probes{QStringLiteral(PROBE_PROGRAM), QStringLiteral(PROBE_SQL),
                             QStringLiteral(PROBE_CHARTS)};
    const std::vector<b::Spread> runs = b::runMs(probes, {}, 150);
    const auto added = [&](std::size_t probe) {
        return QStringLiteral("%1 / %2").arg(ms(runs[probe].median - runs[0].median),
                                             ms(runs[probe].fastest - runs[0].fastest));
    };
    const QString alone = QStringLiteral("the program's libraries alone: %1 / %2")
                              .arg(ms(runs[0].median), ms(runs[0].fastest));
    std::printf("  (exec to exit of a program that does nothing: median / fastest of 150 runs)\n");
    row("+ Qt SQL", added(1), "(module)", alone);
    row("+ Qt SQL + Qt Charts", added(2), "(module)", alone);
    const std::vector<b::Spread> cpu = b::cpuMs(probes, 150);
    const auto cpuAdded = [&](std::size_t probe) {
        return QStringLiteral("%1 / %2").arg(ms(cpu[probe].median - cpu[0].median),
                                             ms(cpu[probe].fastest - cpu[0].fastest));
    };
    const QString cpuAlone = QStringLiteral("the program's libraries alone: %1 / %2")
                                 .arg(ms(cpu[0].median), ms(cpu[0].fastest));
    std::printf("  (processor time of the same programs: median / least of 150 runs)\n");
    row("+ Qt SQL, processor", cpuAdded(1), "(module)", cpuAlone);
    row("+ Qt SQL + Qt Charts, processor", cpuAdded(2), "(module)", cpuAlone);
    const std::vector<b::Spread> cycles = b::loaderCycles(probes, 61);
    const auto cyclesAdded = [&](std::size_t probe) {
        return QStringLiteral("%1 k / %2 k")
            .arg((cycles[probe].median - cycles[0].median) / 1000, 0, 'f', 0)
            .arg((cycles[probe].fastest - cycles[0].fastest) / 1000, 0, 'f', 0);
    };
    const QString cyclesAlone = QStringLiteral("alone: %1 k / %2 k cycles")
                                    .arg(cycles[0].median / 1000, 0, 'f', 0)
                                    .arg(cycles[0].fastest / 1000, 0, 'f', 0);
    std::printf("  (dynamic loader, LD_DEBUG=statistics: median / fastest of 61 runs, cycles)\n");
    row("+ Qt SQL, loader", cyclesAdded(1), "", cyclesAlone);
    row("+ Qt SQL + Qt Charts, loader", cyclesAdded(2), "", cyclesAlone);
    // Counts that do not depend on how busy the machine is.
    const b::LoaderWork base = b::loaderWork(probes[0]);
    std::printf("  (the loader's work, the same in every run)\n");
    for (std::size_t probe : {std::size_t{1}, std::size_t{2}}) {
        const b::LoaderWork more = b::loaderWork(probes[static_cast<qsizetype>(probe)]);
        const double share = 100.0 * static_cast<double>(more.relocations - base.relocations) /
                             static_cast<double>(base.relocations);
        row(probe == 1 ? "+ Qt SQL: libraries, symbol relocations" : "+ Qt SQL + Qt Charts: same",
            QStringLiteral("+%1, +%2 (%3 %)")
                .arg(more.libraries - base.libraries)
                .arg(more.relocations - base.relocations)
                .arg(share, 0, 'f', 1),
            "",
            QStringLiteral("alone: %1 libraries, %2 symbol and %3 relative relocations")
                .arg(base.libraries)
                .arg(base.relocations)
                .arg(base.relativeRelocations));
    }
    const QString program = QStringLiteral(RECALLPAD_PROGRAM);
    const auto yesNo = [&](const char* part) {
        return b::needsLibrary(program, QString::fromLatin1(part)) ? QStringLiteral("yes")
                                                                   : QStringLiteral("no");
    };
    row("recallpad loads libQt6Sql at start", yesNo("Sql"), "no",
        QStringLiteral("the store module loads it on the writer thread"));
    row("recallpad loads libQt6Charts at start", yesNo("Charts"), "no",
        QStringLiteral("the chart module loads it with the first window"));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    rp::fonts::applyApplicationLook(app);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir folder;
    std::printf("  %-44s %14s   %-10s %s\n", "figure", "measured", "goal", "baseline (same run)");
    recording(folder.path());
    bigJournal(folder.path(), count);
    startUp();
    return 0;
}
