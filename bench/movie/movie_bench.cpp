// What playing the logo costs: the processor time of the support window's player running the logo,
// against the goal of at most 0.5 % of one core at the logo's size, beside two baselines from the
// same run: the same renderer filling every outline anew, each changed frame painted whole
// (bench/movie/baseline_player.h), and a bare timer waking as often as the player paints (what
// any wake-up costs on this machine).
// Also counted, where the kernel lets a process count them: instructions in user space, which a
// busy machine does not change.
//   movie_bench [SECONDS] [WIDTHxHEIGHT] [--mitshm]
// bench/movie/run.sh runs it on a private X server. As the program does, Qt sends the changed
// pixels to the X server through the connection; --mitshm has it use shared memory instead, which
// costs a round trip before repainting an area it flushed that way (once a frame here).
// Run it on an idle machine: a loaded one makes every wake-up dearer.

#include <linux/perf_event.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/movie/baseline_player.h"
#include "support/movie/movie_player.h"

namespace {

constexpr double kGoalPercent = 0.5;

double asSeconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Processor time of this process so far: in the program, and in the kernel on its behalf.
struct Times {
    double user = 0;
    double system = 0;
    long pageFaults = 0;
    long switches = 0;  // voluntary and involuntary context switches
};

Times processTimes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {asSeconds(usage.ru_utime), asSeconds(usage.ru_stime), usage.ru_minflt + usage.ru_majflt,
            usage.ru_nvcsw + usage.ru_nivcsw};
}

// Instructions this process retires in user space; -1 where the kernel does not allow counting.
class InstructionCounter {
  public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~InstructionCounter() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    [[nodiscard]] long long read() const {
        std::uint64_t count = 0;
        if (fd_ < 0 || ::read(fd_, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) {
            return -1;
        }
        return static_cast<long long>(count);
    }

  private:
    int fd_ = -1;
};

// Counts the paints of the widget it watches.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop for `ms` milliseconds. (exit, not quit: quit would close the windows.)
void runFor(int ms) {
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, &stop, [] { QCoreApplication::exit(0); });
    stop.start(ms);
    QApplication::exec();
}

// What a stretch of running the event loop took.
struct Stretch {
    double seconds = 0;  // wall-clock
    Times times;         // the process's, over the stretch
    int paints = 0;      // of the watched widget
    long long instructions = -1;

    Stretch operator+(const Stretch& o) const {
        Stretch sum = *this;
        sum.seconds += o.seconds;
        sum.times.user += o.times.user;
        sum.times.system += o.times.system;
        sum.times.pageFaults += o.times.pageFaults;
        sum.times.switches += o.times.switches;
        sum.paints += o.paints;
        sum.instructions =
            instructions < 0 || o.instructions < 0 ? -1 : instructions + o.instructions;
        return sum;
    }
    [[nodiscard]] double percent() const { return 100.0 * (times.user + times.system) / seconds; }
};

// Runs the event loop for `seconds` and reports what it took.
Stretch measure(double seconds, const InstructionCounter& counter, const PaintCounter* paints) {
    const int paintsBefore = paints != nullptr ? paints->paints : 0;
    const long long instructionsBefore = counter.read();
    const Times before = processTimes();
    QElapsedTimer wall;
    wall.start();
    runFor(static_cast<int>(seconds * 1000));
    Stretch stretch;
    stretch.seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const Times after = processTimes();
    stretch.times = {after.user - before.user, after.system - before.system,
                     after.pageFaults - before.pageFaults, after.switches - before.switches};
    stretch.paints = paints != nullptr ? paints->paints - paintsBefore : 0;
    if (instructionsBefore >= 0) {
        stretch.instructions = counter.read() - instructionsBefore;
    }
    return stretch;
}

void printRow(const char* what, const Stretch& s, const char* note = "") {
    char instructions[32] = "n/a";
    if (s.instructions >= 0) {
        std::snprintf(instructions, sizeof instructions, "%.2f M",
                      static_cast<double>(s.instructions) / s.seconds / 1e6);
    }
    std::printf("  %-46s %7.3f %%  %7.3f %%  %6.1f  %6.1f  %6.1f  %9s  %s\n", what, s.percent(),
                100.0 * s.times.system / s.seconds, s.paints / s.seconds,
                static_cast<double>(s.times.pageFaults) / s.seconds,
                static_cast<double>(s.times.switches) / s.seconds, instructions, note);
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// A player of type P inside a window, as in the support window, playing the logo.
template <typename P>
struct Stage {
    Stage(int width, int height) {
        window.resize(width + 40, height + 120);
        player = new P(&window);
        player->setGeometry(20, 20, width, height);
        player->installEventFilter(&counter);
        window.show();
    }
    QWidget window;
    P* player = nullptr;
    PaintCounter counter;
};

}  // namespace

int main(int argc, char** argv) {
    // Read before QApplication exists: the X connection is set up with it.
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool noSharedMemory = std::erase(args, "--mitshm") == 0;
    if (noSharedMemory) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    } else {
        qunsetenv("QT_XCB_NO_MITSHM");
    }
    QApplication app(argc, argv);
    const double seconds = !args.empty() ? std::atof(args[0].c_str()) : 10.0;
    int width = 400;
    int height = 150;
    if (seconds <= 0 ||
        (args.size() > 1 && std::sscanf(args[1].c_str(), "%dx%d", &width, &height) != 2)) {
        std::fprintf(stderr, "usage: movie_bench [SECONDS] [WIDTHxHEIGHT] [--mitshm]\n");
        return 2;
    }
    const QString logo = QStringLiteral(RECALLPAD_LOGO_MOVIE);
    const InstructionCounter counter;
    std::printf(
        "logo movie in a %dx%d player, %.0f s each, on the %s platform%s; load average %s\n", width,
        height, seconds, qPrintable(QGuiApplication::platformName()),
        noSharedMemory ? " without shared memory" : "", loadAverage().c_str());
    std::printf("  %-46s %9s  %9s  %6s  %6s  %6s  %9s\n", "a second:", "of a core", "in kernel",
                "paints", "faults", "switch", "instr.");

    // The player as it is: the first loops make the masks, the next ones only blend them.
    Stretch first;
    Stretch next;
    double loopSeconds = 0;
    {
        Stage<rp::movie::MoviePlayer> stage(width, height);
        if (stage.player->setMovie(logo) != rp::movie::ReadStatus::Ok) {
            std::fprintf(stderr, "movie_bench: cannot load %s\n", RECALLPAD_LOGO_MOVIE);
            return 1;
        }
        loopSeconds = stage.player->frameCount() / stage.player->frameRate();
        runFor(300);  // the window's first paint
        first = measure(seconds, counter, &stage.counter);
        next = measure(seconds, counter, &stage.counter);
    }
    const Stretch player = first + next;
    // Baseline: every changed frame's outlines filled anew.
    Stretch baseline;
    {
        Stage<rp::movie::baseline::BaselinePlayer> stage(width, height);
        stage.player->setMovie(logo);
        runFor(300);
        baseline = measure(2 * seconds, counter, &stage.counter);
    }
    // Baseline: a bare timer waking as often as the player paints, nothing else running.
    Stretch bare;
    {
        QTimer idle;
        idle.setTimerType(Qt::PreciseTimer);
        QObject::connect(&idle, &QTimer::timeout, &app, [] {});
        const double rate = std::max(player.paints / player.seconds, 1.0);
        idle.start(static_cast<int>(std::lround(1000.0 / rate)));
        bare = measure(seconds, counter, nullptr);
        bare.paints = static_cast<int>(std::lround(rate * bare.seconds));
    }

    printRow("player, the first stretch (masks being made)", first);
    printRow("player, the next stretch", next);
    printRow("player, both stretches", player,
             player.percent() <= kGoalPercent ? "goal <= 0.5 %: met" : "goal <= 0.5 %: NOT met");
    printRow("baseline: outlines filled anew every frame", baseline);
    printRow("baseline: a bare timer waking as often", bare, "what any wake-up costs here");
    std::printf("player / baseline player: %.2f of the processor time",
                player.percent() / baseline.percent());
    if (player.instructions > 0 && baseline.instructions > 0) {
        std::printf(", %.2f of the instructions",
                    (static_cast<double>(player.instructions) / player.seconds) /
                        (static_cast<double>(baseline.instructions) / baseline.seconds));
    }
    std::printf("\nthe logo loops every %.2f s; load average at the end %s\n", loopSeconds,
                loadAverage().c_str());
    return 0;
}
