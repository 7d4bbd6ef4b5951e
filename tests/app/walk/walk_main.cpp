// The whole program under a seeded random walk on a real X server (tests/common/with-xvfb.sh).
//
//   RP_WALK_SEED   the walk's seed (default 20261217; "random" picks one and prints it)
//   RP_WALK_STEPS  the number of steps before the final quit (default 3000)
//
// The program runs as shipped except for its outside edges: documents and other programs are
// recorded instead of opened, the support endpoints point at a closed port on 127.0.0.1,
// printing finds no print server, the training journal is a file in a temporary folder and its
// "save as" is cancelled. The run passes when every step kept the record's rules, no modal box
// got stuck, nothing hung, the journal never stopped recording on a fault, and the final quit
// (answered Yes) closed every window.

#include <execinfo.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/recallpad_program.h"
#include "journal/sqlite/sqlite_backend.h"
#include "main_window/main_window.h"
#include "tests/app/walk/walker.h"
#include "tests/doubles/fake_process_launcher.h"
#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_save_file_chooser.h"
#include "widgets/application_look.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20261217;
constexpr int kDefaultSteps = 3000;
// No step for this long is a hang (a blocked event loop), even under the sanitizers.
constexpr std::int64_t kHangMs = 30000;
// The quit question must have been met, and declined, several times before the end.
constexpr int kLeastQuitNos = 3;

std::uint64_t seedFromEnvironment() {
    const QByteArray text = qgetenv("RP_WALK_SEED");
    if (text.isEmpty()) {
        return kDefaultSeed;
    }
    if (text == "random") {
        return QRandomGenerator::system()->generate64();
    }
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    if (!ok) {
        std::fprintf(stderr, "RP_WALK_SEED must be a number or \"random\"\n");
        std::exit(2);
    }
    return seed;
}

int stepsFromEnvironment() {
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("RP_WALK_STEPS", &ok);
    return ok && steps > 0 ? steps : kDefaultSteps;
}

// Keeps every network and print request of the program on this machine.
void keepOutsideEffectsLocal() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "ftp_proxy"}) {
        qunsetenv(name);
    }
    qputenv("CUPS_SERVER", "/nonexistent/recallpad-walk/cups.sock");
}

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
quint16 closedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        qFatal("no free port on 127.0.0.1");
    }
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The built system folder with its support endpoints on 127.0.0.1.
QString makeSystemFolder(const QString& where) {
    const QDir built(QStringLiteral(RP_BUILT_SYSTEM_FOLDER));
    const QString support = QStringLiteral("support.conf");
    for (const QString& entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != support && !QFile::link(built.filePath(entry), where + u'/' + entry)) {
            qFatal("cannot link %s", qPrintable(entry));
        }
    }
    const quint16 port = closedPort();
    QFile file(where + u'/' + support);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write support.conf");
    }
    file.write(QStringLiteral("support_host = http://127.0.0.1:%1\n"
                              "support_mail_address = support@walk.invalid\n"
                              "manual_report_address = reports@walk.invalid\n"
                              "mail_server = smtp://127.0.0.1:%1\n")
                   .arg(port)
                   .toUtf8());
    return where;
}

// Where a crash happened, for a build without the sanitizers (which print their own report). A
// signal handler can reach only statics.
std::atomic<const rp::test::walk::Walker*> crashingWalker{nullptr};

[[maybe_unused]] void reportCrash(int signal) {
    char line[128];
    const rp::test::walk::Walker* walker = crashingWalker.load();
    const int length = std::snprintf(line, sizeof line, "FAULT crash (signal %d) at step %d\n",
                                     signal, walker != nullptr ? walker->stepsTaken() : -1);
    if (length > 0) {
        (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    }
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchForCrashes(const rp::test::walk::Walker& walker) {
#if !defined(__SANITIZE_ADDRESS__)
    crashingWalker = &walker;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(signal, &reportCrash);
    }
#else
    (void)walker;
#endif
}

bool anyWindowLeft() {
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) {
            std::fprintf(stderr, "FAULT window still shown after the program ended: %s\n",
                         qPrintable(top->objectName()));
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    keepOutsideEffectsLocal();
    const std::uint64_t seed = seedFromEnvironment();
    const int steps = stepsFromEnvironment();
    std::printf("walk: seed %llu, %d steps (RP_WALK_SEED=%llu RP_WALK_STEPS=%d repeats it)\n",
                static_cast<unsigned long long>(seed), steps, static_cast<unsigned long long>(seed),
                steps);
    std::fflush(stdout);

    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QStandardPaths::setTestModeEnabled(true);
    rp::prepareApplication(app);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        qFatal("no temporary folder");
    }
    const QString systemFolder = makeSystemFolder(folder.path());

    int failures = 0;
    {
        rp::test::RecordingShell shell;
        rp::test::FakeProcessLauncher launcher(true);
        rp::test::ScriptedSaveFileChooser saveFile;
        const rp::TrainingJournalOptions journal{
            folder.filePath(QStringLiteral("journal.sqlite")), &rp::journal::sqliteJournalBackend(),
            QStringLiteral(RP_JOURNAL_CHARTS_MODULE), &saveFile};
        rp::RecallpadProgram program(
            rp::ProgramEdges{&shell, &launcher, [systemFolder] { return systemFolder; }, journal});
        rp::test::walk::Walker walker(program, seed, steps);
        watchForCrashes(walker);

        std::atomic<bool> done{false};
        std::thread watchdog([&] {
            while (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
                if (!done && now - walker.lastStep().load() > kHangMs) {
                    std::fprintf(stderr,
                                 "FAULT hang: no step for %lld ms after step %d (seed %llu)\n",
                                 static_cast<long long>(now - walker.lastStep().load()),
                                 walker.stepsTaken(), static_cast<unsigned long long>(seed));
                    std::_Exit(3);
                }
            }
        });

        QElapsedTimer clock;
        clock.start();
        program.start();
        walker.begin();
        const int code = QApplication::exec();
        done = true;
        watchdog.join();

        failures += static_cast<int>(walker.faults().size());
        if (program.mainWindow()->isVisible()) {
            std::fprintf(stderr, "FAULT the main window is still shown after the quit\n");
            ++failures;
        }
        if (code != 0) {
            std::fprintf(stderr, "FAULT event loop ended with %d\n", code);
            ++failures;
        }
        if (!walker.quitAnsweredYes()) {
            std::fprintf(stderr, "FAULT the program ended without the final quit\n");
            ++failures;
        }
        const rp::journal::JournalStatus journalStatus = program.journal()->store().status();
        if (journalStatus.state == rp::journal::JournalState::Off || journalStatus.dropped > 0) {
            std::fprintf(stderr, "FAULT the journal stopped recording: %s (%lld answers lost)\n",
                         qPrintable(journalStatus.detail),
                         static_cast<long long>(journalStatus.dropped));
            ++failures;
        }
        if (walker.quitAnsweredNo() < kLeastQuitNos) {
            std::fprintf(stderr, "FAULT the quit question was answered No only %d times\n",
                         walker.quitAnsweredNo());
            ++failures;
        }
        for (const QString& line : walker.summary()) {
            std::printf("  %s\n", qPrintable(line));
        }
        std::printf(
            "walk: %d steps in %lld ms; %zu documents opened, %zu programs started "
            "(recorded, not run)\n",
            walker.stepsTaken(), static_cast<long long>(clock.elapsed()), shell.opened().size(),
            launcher.started().size());
        crashingWalker = nullptr;
    }
    // The program is gone: every window it opened must be gone with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (anyWindowLeft()) {
        ++failures;
    }
    std::printf("walk: %s (seed %llu)\n", failures == 0 ? "passed" : "FAILED",
                static_cast<unsigned long long>(seed));
    return failures == 0 ? 0 : 1;
}
