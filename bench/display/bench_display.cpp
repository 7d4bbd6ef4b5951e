// Figures of the real main window on a real X server:
//  1. how long the string is on screen against the requested display time: from the end of the
//     repaint that draws the string (when its pixels go to the X server) to the paint event of the
//     background beneath it once the label is hidden (measured inside the program), for the
//     shipped display timer (an absolute deadline started when that repaint has ended) beside a
//     plain precise and a plain coarse QTimer started when the string is set; outside.sh times
//     the same from the X server's side;
//  2. CPU time over 10 s idle and 10 s answering with both aids on, beside a 1 ms polling timer;
//  3. start-up (--startup [RUNS] runs only this): the median of RUNS (10) fresh processes of the
//     shipped program's set-up, the time from exec to the splash's first paint and the resident
//     memory once the main window is up, each beside a fresh bare Qt window's as the baseline;
//     --first-paint runs the set-up once in this process and ends right after the splash's first
//     paint, for profilers (valgrind, LD_DEBUG=statistics, strace).
// --answering runs only the answering figure, lists which widgets repaint, how often and over how
// many pixels, and gives the price of a bare timer waking as often as a baseline; --one SECONDS
// times six displays of the shipped timer for one requested time. Goals: display error median
// within 0.5 ms and worst within 2 ms; CPU <= 0.05 % (idle) and <= 0.2 % (answering) of a core;
// memory
// <= 60 MB; splash <= 100 ms.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/recallpad_program.h"
#include "main_window/help_window_controller.h"
#include "main_window/main_window.h"
#include "main_window/main_window_names.h"
#include "main_window/splash_window_names.h"
#include "platform/linear_random.h"
#include "platform/qt/early_font_configuration.h"
#include "platform/qt/qt_timer_bank.h"
#include "platform/system_clock.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_dialogs.h"
#include "widgets/application_look.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define RUNNING_ON_VALGRIND 0
#endif

namespace {

using Steady = std::chrono::steady_clock;
using Kind = rp::QtTimerBank::DisplayTimerKind;
namespace name = rp::names::main_window;

double msSince(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times one display from the end of the repaint that shows the string to the paint that
// uncovers it.
class DisplayWatch final : public QObject {
  public:
    DisplayWatch(QLabel* display, QWidget* background) : display_(display) {
        display->installEventFilter(this);
        background->installEventFilter(this);
    }
    void arm() {
        armed_ = true;
        shownPainted_ = false;
        shownAt_.reset();
        hiddenAt_.reset();
    }
    [[nodiscard]] bool done() const { return hiddenAt_.has_value(); }
    [[nodiscard]] double shownMs() const { return msSince(*shownAt_, *hiddenAt_); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!armed_ || event->type() != QEvent::Paint) {
            return false;
        }
        const auto now = Steady::now();
        if (watched == display_ && !shownAt_ && !shownPainted_ && display_->isVisible()) {
            // The string reaches the screen when the repaint that draws it is flushed: stamped
            // by a call queued now, which runs once that repaint has ended (as the program's
            // deadline is started).
            shownPainted_ = true;
            QMetaObject::invokeMethod(
                this, [this] { shownAt_ = Steady::now(); }, Qt::QueuedConnection);
        } else if (watched != display_ && shownAt_ && !hiddenAt_ && !display_->isVisible()) {
            hiddenAt_ = now;
            armed_ = false;
        }
        return false;
    }

  private:
    QLabel* display_;
    bool armed_ = false;
    bool shownPainted_ = false;
    std::optional<Steady::time_point> shownAt_;
    std::optional<Steady::time_point> hiddenAt_;
};

struct Window {
    explicit Window(Kind kind) : timers(kind) {
        mainWindow = std::make_unique<rp::MainWindow>(rp::MainWindowServices{
            clock, random, feedback, dialogs, shell, timers, help, {}, {}, QIcon()});
        mainWindow->show();
        wait(300);
    }
    template <typename T>
    T* child(const char* name) {
        return mainWindow->findChild<T*>(QString::fromLatin1(name));
    }
    void setSeconds(const QString& seconds) {
        child<QLineEdit>(name::kDisplayTimeBox)->setText(seconds);
    }

    rp::SystemClock clock;
    rp::LinearRandom random{1};
    rp::test::FakeFeedback feedback;
    rp::test::ScriptedDialogs dialogs;
    rp::test::RecordingShell shell;
    rp::QtTimerBank timers;
    rp::HelpWindowController help{QIcon()};
    std::unique_ptr<rp::MainWindow> mainWindow;
};

struct Errors {
    double median;
    double worst;
};

Errors measureDisplay(Kind kind, double seconds, int trials) {
    Window window(kind);
    window.setSeconds(QString::number(seconds));
    DisplayWatch watch(window.child<QLabel>(name::kProblemDisplay),
                       window.child<QLabel>(name::kBackgrounds[0]));
    std::vector<double> errors;
    for (int i = 0; i < trials; ++i) {
        watch.arm();
        window.child<QPushButton>(name::kStartButton)->click();
        QElapsedTimer guard;
        guard.start();
        while (!watch.done() && static_cast<double>(guard.elapsed()) < seconds * 1000 + 3000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        if (watch.done()) {
            errors.push_back(watch.shownMs() - seconds * 1000);
        }
        window.child<QPushButton>(name::kCheckButton)->click();
        wait(30);
    }
    if (errors.empty()) {
        return {NAN, NAN};
    }
    std::vector<double> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double worst = *std::max_element(errors.begin(), errors.end(), [](double a, double b) {
        return std::fabs(a) < std::fabs(b);
    });
    return {median, worst};
}

double cpuPercentOver(int ms) {
    const double before = cpuSeconds();
    wait(ms);
    return (cpuSeconds() - before) / (ms / 1000.0) * 100.0;
}

void measureCpu(int ms) {
    std::printf("\nCPU time over %.0f s (percent of one core)\n", ms / 1000.0);
    Window window(Kind::PaintedDeadline);
    std::printf("  idle main window                 %7.3f %%   (goal <= 0.05 %%)\n",
                cpuPercentOver(ms));
    // The caret of the focused box blinks twice a second; without it:
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    std::printf("  idle, caret not blinking         %7.3f %%\n", cpuPercentOver(ms));
    QApplication::setCursorFlashTime(flash);
    window.setSeconds(QStringLiteral("0.01"));
    window.child<QPushButton>(name::kStartButton)->click();
    wait(100);
    window.child<QLineEdit>(name::kAnswerBox)->setText(QStringLiteral("12"));
    std::printf("  answering, both aids on          %7.3f %%   (goal <= 0.2 %%)\n",
                cpuPercentOver(ms));
    {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 1000; ++i) {
            window.mainWindow->change([](rp::TrainingState&) {});
        }
        std::printf("  one render                       %7.3f ms\n",
                    static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    window.child<QPushButton>(name::kCheckButton)->click();
    {
        // What any wake-up costs on this machine: a bare timer waking as often as the elapsed
        // time counts.
        QTimer bare;
        bare.setTimerType(Qt::PreciseTimer);
        QObject::connect(&bare, &QTimer::timeout, &bare, [] {});
        bare.start(100);
        std::printf("  baseline: bare timer at 10 Hz    %7.3f %%\n", cpuPercentOver(ms));
    }
    std::string status;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &poll,
                     [&status] { status = "桁数は残り  3 桁です。"; });
    poll.start(1);
    std::printf("  baseline: 1 ms polling timer     %7.3f %%\n", cpuPercentOver(ms));
}

// Start-up. Each child is a fresh process, exec'd by the parent, that writes "name<TAB>value"
// lines into a pipe: milliseconds from exec, or megabytes.

long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch())
        .count();
}

void report(const char* name, double value) {
    std::printf("%s\t%.3f\n", name, value);
    std::fflush(stdout);
}

// Resident memory from /proc/self/status, in MB, by field (VmRSS, RssAnon, RssFile, RssShmem).
std::map<std::string, double> residentMb() {
    std::map<std::string, double> figures;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        for (const char* field : {"VmRSS", "RssAnon", "RssFile", "RssShmem"}) {
            const std::string key = std::string(field) + ":";
            if (line.rfind(key, 0) == 0) {
                figures[field] = std::stod(line.substr(key.size())) / 1024.0;
            }
        }
    }
    return figures;
}

// Calls `onPaint` once, when the first paint event of the widget named `name` is delivered.
class FirstPaint final : public QObject {
  public:
    FirstPaint(const char* name, std::function<void()> onPaint)
        : name_(QLatin1String(name)), onPaint_(std::move(onPaint)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->objectName() == name_) {
            seen_ = true;
            onPaint_();
        }
        return false;
    }

  private:
    QString name_;
    std::function<void()> onPaint_;
    bool seen_ = false;
};

void reportMemory(const char* prefix) {
    for (const auto& [field, mb] : residentMb()) {
        report((std::string(prefix) + " " + field).c_str(), mb);
    }
}

// The shipped program's set-up, timed from exec; memory once the main window is up. With
// `untilFirstPaint` it ends right after the splash's first paint instead (for profilers).
int shippedStartup(long long execNs, bool untilFirstPaint) {
    const auto stamp = [execNs](const char* what) {
        report(what, static_cast<double>(steadyNs() - execNs) / 1e6);
    };
    stamp("main");
    const rp::EarlyFontConfiguration fonts;
    int argc = 1;
    char name[] = "recallpad";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    stamp("application object");
    rp::prepareApplication(app);
    stamp("look and fonts");
    rp::RecallpadProgram program;
    stamp("services ready");
    const FirstPaint paint(rp::names::splash_window::kWindow, [&] {
        stamp("first paint");
        if (untilFirstPaint) {
            // Queued ahead of the main window's build, which the paint queues.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
    });
    program.start();
    stamp("splash shown");
    QTimer::singleShot(2500, &app, [] {
        reportMemory("shipped");
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

// The baseline: a bare Qt window of the splash's size, in the same X server.
int bareStartup(long long execNs) {
    int argc = 1;
    char name[] = "bare";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setObjectName(QStringLiteral("bare"));
    window.resize(492, 283);
    const FirstPaint paint("bare", [execNs] {
        report("bare first paint", static_cast<double>(steadyNs() - execNs) / 1e6);
    });
    window.show();
    QTimer::singleShot(1500, &app, [] {
        reportMemory("bare");
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

// Runs `self --startup-child KIND EXEC_NS` and adds the figures it reports to `figures`.
void runStartupChild(const char* self, const char* kind,
                     std::map<std::string, std::vector<double>>& figures) {
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string stamp = std::to_string(steadyNs());
        execl(self, self, "--startup-child", kind, stamp.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            figures[line.substr(0, tab)].push_back(std::stod(line.substr(tab + 1)));
        }
        from = end + 1;
    }
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    double one = 0;
    file >> one;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", one);
    return text;
}

// Medians of `runs` fresh starts of the shipped set-up, each beside a bare Qt window started
// just before it.
void measureStartup(const char* self, int runs) {
    std::printf("\nStart-up of a fresh process, median of %d (load average %s", runs,
                loadAverage().c_str());
    std::fflush(stdout);
    std::map<std::string, std::vector<double>> figures;
    for (int i = 0; i < runs; ++i) {
        runStartupChild(self, "bare", figures);
        runStartupChild(self, "shipped", figures);
    }
    std::printf(" before, %s after)\n", loadAverage().c_str());
    const auto median = [&figures](const std::string& name) -> double {
        std::vector<double> values = figures[name];
        if (values.empty()) {
            return NAN;
        }
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    for (const char* stage :
         {"main", "application object", "look and fonts", "services ready", "splash shown"}) {
        std::printf("    %-30s %7.1f ms\n", stage, median(stage));
    }
    std::printf(
        "  exec to the splash's first paint %7.1f ms   (goal <= 100 ms; baseline: a bare "
        "Qt window's first paint %.1f ms)\n",
        median("first paint"), median("bare first paint"));
    std::printf(
        "  resident memory, main window up  %7.1f MB   (goal <= 60 MB; baseline: a bare Qt "
        "window %.1f MB)\n",
        median("shipped VmRSS"), median("bare VmRSS"));
    std::printf(
        "    anonymous %.1f, file-backed %.1f, shared %.1f MB (bare window %.1f, %.1f, "
        "%.1f)\n",
        median("shipped RssAnon"), median("shipped RssFile"), median("shipped RssShmem"),
        median("bare RssAnon"), median("bare RssFile"), median("bare RssShmem"));
}

}  // namespace

int main(int argc, char** argv) {
    // As the program's main() does: the window's pixels go through the X connection.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    if (argc == 4 && std::strcmp(argv[1], "--startup-child") == 0) {
        const long long execNs = std::atoll(argv[3]);
        return std::strcmp(argv[2], "bare") == 0 ? bareStartup(execNs)
                                                 : shippedStartup(execNs, false);
    }
    if (argc == 2 && std::strcmp(argv[1], "--first-paint") == 0) {
        return shippedStartup(steadyNs(), true);
    }
    const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--startup") == 0) {
        measureStartup(argv[0], argc == 3 ? std::max(1, std::atoi(argv[2])) : 10);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
        QApplication app(argc, argv);
        rp::prepareApplication(app);
        const double seconds = std::atof(argv[2]);
        const Errors e = measureDisplay(Kind::PaintedDeadline, seconds, 6);
        std::printf("%.2fs shipped deadline %+.3f / %+.3f ms\n", seconds, e.median, e.worst);
        return 0;
    }
    const bool answeringOnly = argc == 2 && std::strcmp(argv[1], "--answering") == 0;
    QApplication app(argc, argv);
    rp::prepareApplication(app);
    if (answeringOnly) {
        Window window(Kind::PaintedDeadline);
        window.setSeconds(QStringLiteral("0.01"));
        window.child<QPushButton>(name::kStartButton)->click();
        wait(100);
        window.child<QLineEdit>(name::kAnswerBox)->setText(QStringLiteral("12"));
        // Under callgrind (bench/display/callgrind.sh) only these 10 s are counted; the ticks are
        // read from the elapsed time, which counts in tenths.
        auto* elapsed = window.child<QLabel>(name::kElapsedTime);
        const double elapsedBefore = elapsed->text().toDouble();
        CALLGRIND_START_INSTRUMENTATION;
        const double answering = cpuPercentOver(10000);
        CALLGRIND_STOP_INSTRUMENTATION;
        std::printf("answering, both aids on %7.3f %%   (goal <= 0.2 %%)\n", answering);
        if (RUNNING_ON_VALGRIND) {
            std::printf("ticks counted under callgrind: %.0f\n",
                        std::round((elapsed->text().toDouble() - elapsedBefore) * 10));
        }
        // Which widgets repaint while answering, and how many pixels each second.
        struct PaintCount final : QObject {
            std::map<QString, std::pair<long, long>> seen;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Paint) {
                    auto& [count, pixels] = seen[watched->objectName() + QLatin1Char(' ') +
                                                 QLatin1String(watched->metaObject()->className())];
                    const QRect r = static_cast<QPaintEvent*>(event)->rect();
                    ++count;
                    pixels += static_cast<long>(r.width()) * r.height();
                }
                return false;
            }
        } counter;
        app.installEventFilter(&counter);
        wait(2000);
        app.removeEventFilter(&counter);
        for (const auto& [name, figures] : counter.seen) {
            std::printf("  %-32s %5.1f paints/s %9.0f px/s\n", qPrintable(name),
                        static_cast<double>(figures.first) / 2.0,
                        static_cast<double>(figures.second) / 2.0);
        }
        // Baseline: the answer checked, a bare timer waking as often as the elapsed time counts.
        // What any wake-up costs on this machine, however little it does.
        window.child<QPushButton>(name::kCheckButton)->click();
        QTimer bare;
        bare.setTimerType(Qt::PreciseTimer);
        QObject::connect(&bare, &QTimer::timeout, &bare, [] {});
        bare.start(100);
        const double baseline = cpuPercentOver(10000);
        std::printf("baseline: a bare timer waking 10 times a second %7.3f %%\n", baseline);
        // What the program adds to the wake-ups themselves, which no program can avoid.
        std::printf("answering above the bare timer %7.3f %%\n", answering - baseline);
        return 0;
    }

    std::printf("Display time on screen minus requested time, ms (median / worst)\n");
    std::printf("%8s %7s  %24s  %24s  %24s\n", "request", "trials", "shipped deadline",
                "plain precise QTimer", "plain coarse QTimer");
    for (const double seconds : {0.01, 0.1, 1.0, 2.0, 10.0}) {
        const int trials = quick ? 3 : (seconds >= 10 ? 3 : 20);
        std::printf("%7.2fs %7d", seconds, trials);
        for (const Kind kind : {Kind::PaintedDeadline, Kind::PlainPrecise, Kind::PlainCoarse}) {
            const Errors e = measureDisplay(kind, seconds, trials);
            std::printf("  %+10.3f / %+10.3f", e.median, e.worst);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("goal for the shipped timer: median within 0.5 ms, worst within 2 ms\n");
    measureCpu(quick ? 2000 : 10000);
    measureStartup(argv[0], quick ? 3 : 10);
    return 0;
}
