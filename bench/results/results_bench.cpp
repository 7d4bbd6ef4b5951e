// Time of one refresh of the results window's figures as the answer-time history grows: the
// figures alone (resultsFigures, historyTimeSum) for 10 to 100,000 answers, and the real
// ResultsWindow refresh on the offscreen platform with 10,000. Each figure is also printed as a
// ratio to the 10-answer case, so a refresh that grows faster than the history stands out.
//
// Run: build/bench/results/results_bench [--benchmark_min_time=0.2]

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/number_text.h"
#include "engine/training_state.h"
#include "results/results_figures.h"

#ifdef RECALLPAD_BENCH_RESULTS_WINDOW
#include <stdlib.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QStandardPaths>

#include "results/ui/results_window.h"
#include "tests/doubles/gui/fake_printer.h"
#include "tests/doubles/scripted_dialogs.h"
#endif

namespace rp {
namespace {

// A record after `answers` judged answers with times of 0.1 s to 100 s, as the engine writes them.
TrainingState judgedRecord(int answers) {
    TrainingState state = makeTrainingState();
    std::mt19937 pick(static_cast<unsigned>(answers));
    std::uniform_int_distribution<int> tenths(1, 999);
    state.timeHistory = "!!";
    for (int i = 0; i < answers; ++i) {
        state.timeHistory += elapsedText(tenths(pick));
        state.timeHistory += '#';
    }
    state.timeHistory += '?';
    state.correctCount = answers * 7 / 10;
    state.wrongCount = answers - state.correctCount;
    state.answeredCount = answers;
    state.score = 100 * (state.correctCount - state.wrongCount);
    state.digitsProblemCount = answers;
    return state;
}

void BM_ResultsFigures(benchmark::State& bench) {
    const TrainingState state = judgedRecord(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        ResultsFigures figures = resultsFigures(state);
        benchmark::DoNotOptimize(figures);
    }
    bench.counters["history_bytes"] = static_cast<double>(state.timeHistory.size());
}
BENCHMARK(BM_ResultsFigures)->Arg(10)->Arg(1'000)->Arg(10'000)->Arg(100'000);

void BM_HistoryTimeSum(benchmark::State& bench) {
    const TrainingState state = judgedRecord(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        benchmark::DoNotOptimize(historyTimeSum(state.timeHistory));
    }
}
BENCHMARK(BM_HistoryTimeSum)->Arg(10)->Arg(1'000)->Arg(10'000)->Arg(100'000);

#ifdef RECALLPAD_BENCH_RESULTS_WINDOW
// What the window does on each activation: read the record and set every control.
void BM_ResultsWindowRefresh(benchmark::State& bench) {
    const TrainingState state = judgedRecord(static_cast<int>(bench.range(0)));
    test::ScriptedDialogs dialogs;
    test::FakePrinter printer;
    ResultsWindow window(state, dialogs, printer);
    window.show();
    for (auto _ : bench) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
    }
}
BENCHMARK(BM_ResultsWindowRefresh)->Arg(10)->Arg(10'000)->Unit(benchmark::kMicrosecond);
#endif

// Prints the usual table, then each case's time as a multiple of the same benchmark with 10.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                names_.push_back(run.benchmark_name());
                const double unit = multiplier(run.time_unit);
                nanoseconds_[run.benchmark_name()] = {run.GetAdjustedCPUTime() * unit,
                                                      run.GetAdjustedRealTime() * unit};
            }
        }
    }

    // CPU time leads: on a busy machine the wall clock also counts other programs' turns.
    void printRatios() const {
        std::printf(
            "\nper refresh (CPU time, wall clock), and CPU time as a multiple of the "
            "10-answer case:\n");
        for (const std::string& name : names_) {
            const std::string base = name.substr(0, name.find('/')) + "/10";
            const auto found = nanoseconds_.find(base);
            const Times& t = nanoseconds_.at(name);
            std::printf("  %-26s %10.1f us %10.1f us", name.c_str(), t.cpu / 1000, t.real / 1000);
            if (found != nanoseconds_.end()) {
                std::printf("  x%.1f", t.cpu / found->second.cpu);
            }
            std::printf("\n");
        }
    }

  private:
    static double multiplier(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1;
        }
    }

    struct Times {
        double cpu;
        double real;
    };
    std::vector<std::string> names_;
    std::map<std::string, Times> nanoseconds_;
};

}  // namespace
}  // namespace rp

int main(int argc, char** argv) {
#ifdef RECALLPAD_BENCH_RESULTS_WINDOW
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder keeps Qt quiet when the caller has none.
    char runtime[] = "/tmp/results_bench.XXXXXX";
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && mkdtemp(runtime) != nullptr) {
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The offscreen platform has no window masks; ResultsWindow asks for one on every show.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.contains(QLatin1String("window masks"))) {
                previous(type, context, text);
            }
        });
#endif
    benchmark::Initialize(&argc, argv);
    rp::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
