#include "bench/journal/startup_cost.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace rp::journal::bench {
namespace {

Spread spreadOf(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return Spread{values[values.size() / 2], values.front()};
}

double loaderCyclesOnce(const QString& program) {
    static const QRegularExpression total(
        QStringLiteral("total startup time in dynamic loader:\\s+(\\d+) cycles"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("statistics"));
    process.setProcessEnvironment(environment);
    process.start(program, {});
    process.waitForFinished(60000);
    const auto found = total.match(QString::fromLocal8Bit(process.readAllStandardError()));
    return found.hasMatch() ? found.captured(1).toDouble() : 0;
}

// Runs the program to its end and returns its processor time in milliseconds.
double cpuMsOnce(const QString& program) {
    const QByteArray path = program.toLocal8Bit();
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, path.constData(), nullptr, nullptr, argv, environ) != 0) {
        return 0;
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

std::vector<Spread> cpuMs(const QStringList& programs, int runs) {
    std::vector<std::vector<double>> times(static_cast<std::size_t>(programs.size()));
    for (int i = 0; i < runs; ++i) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            times[static_cast<std::size_t>(p)].push_back(cpuMsOnce(programs[p]));
        }
    }
    std::vector<Spread> spreads;
    for (std::vector<double>& each : times) {
        spreads.push_back(spreadOf(std::move(each)));
    }
    return spreads;
}

std::vector<Spread> runMs(const QStringList& programs, const QStringList& args, int runs) {
    std::vector<std::vector<double>> times(static_cast<std::size_t>(programs.size()));
    for (int i = 0; i < runs; ++i) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            QProcess process;
            QElapsedTimer clock;
            clock.start();
            process.start(programs[p], args);
            process.waitForFinished(60000);
            times[static_cast<std::size_t>(p)].push_back(static_cast<double>(clock.nsecsElapsed()) /
                                                         1e6);
        }
    }
    std::vector<Spread> spreads;
    for (std::vector<double>& each : times) {
        spreads.push_back(spreadOf(std::move(each)));
    }
    return spreads;
}

std::vector<Spread> loaderCycles(const QStringList& programs, int runs) {
    std::vector<std::vector<double>> cycles(static_cast<std::size_t>(programs.size()));
    for (int i = 0; i < runs; ++i) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            cycles[static_cast<std::size_t>(p)].push_back(loaderCyclesOnce(programs[p]));
        }
    }
    std::vector<Spread> spreads;
    for (std::vector<double>& each : cycles) {
        spreads.push_back(spreadOf(std::move(each)));
    }
    return spreads;
}

LoaderWork loaderWork(const QString& program) {
    static const QRegularExpression symbols(QStringLiteral("number of relocations:\\s+(\\d+)"));
    static const QRegularExpression relative(
        QStringLiteral("number of relative relocations:\\s+(\\d+)"));
    LoaderWork work;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("statistics"));
    process.setProcessEnvironment(environment);
    process.start(program, {});
    process.waitForFinished(60000);
    const QString statistics = QString::fromLocal8Bit(process.readAllStandardError());
    work.relocations = symbols.match(statistics).captured(1).toLong();
    work.relativeRelocations = relative.match(statistics).captured(1).toLong();
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    ldd.waitForFinished(60000);
    work.libraries = ldd.readAllStandardOutput().count("=>");
    return work;
}

bool needsLibrary(const QString& program, const QString& part) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    readelf.waitForFinished(60000);
    const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    for (const QString& line : dynamic.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("(NEEDED)")) && line.contains(part)) {
            return true;
        }
    }
    return false;
}

}  // namespace rp::journal::bench
