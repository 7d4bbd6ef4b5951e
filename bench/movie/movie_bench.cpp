// Plays the logo movie in the player widget (offscreen) for a while and reports the processor time
// it costs, against the goal of under 1 % of one core; then the cost of rendering single frames.
//   QT_QPA_PLATFORM=offscreen movie_bench [SECONDS] [WIDTHxHEIGHT] [--play-only]

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/movie/movie_player.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    int width = 400;
    int height = 150;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: movie_bench [SECONDS] [WIDTHxHEIGHT]\n");
        return 2;
    }

    // Inside a window, as in the support window.
    QWidget window;
    window.resize(width + 40, height + 120);
    auto* player = new rp::movie::MoviePlayer(&window);
    player->setGeometry(20, 20, width, height);
    PaintCounter counter;
    player->installEventFilter(&counter);
    window.show();
    if (player->setMovie(QStringLiteral(RECALLPAD_LOGO_MOVIE)) != rp::movie::ReadStatus::Ok) {
        std::fprintf(stderr, "movie_bench: cannot load %s\n", RECALLPAD_LOGO_MOVIE);
        return 1;
    }
    // Half a second to settle (fonts, first paint), then the measured stretch.
    runFor(500);

    const int paintsBefore = counter.paints;
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(static_cast<int>(seconds * 1000));
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const int paints = counter.paints - paintsBefore;
    const double share = 100.0 * cpu / elapsed;

    std::printf("logo movie: %d frames at %.1f fps, widget %dx%d px\n", player->frameCount(),
                player->frameRate(), width, height);
    std::printf(
        "playing for %.2f s: %.1f ms processor time = %.3f %% of one core (goal < 1 %%, "
        "ratio %.2f of goal)\n",
        elapsed, cpu * 1000.0, share, share / 1.0);
    std::printf("frames painted: %d (%.1f a second; frames without changes are not painted)\n",
                paints, paints / elapsed);

    // The same number of bare wake-ups of the event loop, for comparison: what any timer costs
    // on this machine, however little it does.
    {
        QTimer idle;
        idle.setTimerType(Qt::PreciseTimer);
        QObject::connect(&idle, &QTimer::timeout, &app, [] {});
        idle.start(static_cast<int>(1000.0 * elapsed / std::max(paints, 1)));
        const double before = cpuSeconds();
        QElapsedTimer idleWall;
        idleWall.start();
        runFor(static_cast<int>(seconds * 1000));
        const double idleShare =
            100.0 * (cpuSeconds() - before) / (static_cast<double>(idleWall.nsecsElapsed()) / 1e9);
        std::printf(
            "for comparison, a bare timer waking as often costs %.3f %% of one core here: the "
            "machine's price of waking up\n",
            idleShare);
    }

    if (argc > 3 && std::string_view(argv[3]) == "--play-only") {
        return 0;
    }
    // Rendering alone, every frame of the loop once.
    const int rounds = 5;
    const double renderBefore = cpuSeconds();
    for (int r = 0; r < rounds; ++r) {
        for (int f = 0; f < player->frameCount(); ++f) {
            (void)player->renderFrame(f, QSize(width, height));
        }
    }
    const double perFrame = (cpuSeconds() - renderBefore) / (rounds * player->frameCount());
    std::printf("renderFrame (replay from the first frame, then paint): %.3f ms a frame\n",
                perFrame * 1000.0);
    return 0;
}
