#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace rp::journal::bench {

struct Spread {
    double median = 0;
    double fastest = 0;  // the least disturbed by other work on the machine
};

// Milliseconds from starting each program to its end over `runs` runs, the programs taking
// turns so that a change in the machine's load touches them alike.
[[nodiscard]] std::vector<Spread> runMs(const QStringList& programs, const QStringList& args,
                                        int runs);

// Processor time (user and system) each program spends from start to end, over `runs` runs
// taking turns: unlike the wall clock, it does not count waiting for a busy machine.
[[nodiscard]] std::vector<Spread> cpuMs(const QStringList& programs, int runs);

// The dynamic loader's own start-up time of each program (LD_DEBUG=statistics) in processor
// cycles over `runs` runs, taking turns.
[[nodiscard]] std::vector<Spread> loaderCycles(const QStringList& programs, int runs);

// The dynamic loader's work for a program, which does not vary from run to run.
struct LoaderWork {
    long relocations = 0;          // symbol look-ups
    long relativeRelocations = 0;  // address fix-ups
    long libraries = 0;            // shared objects loaded (ldd)
};
[[nodiscard]] LoaderWork loaderWork(const QString& program);

// Whether the program's ELF dynamic section names a library whose name contains `part`.
[[nodiscard]] bool needsLibrary(const QString& program, const QString& part);

}  // namespace rp::journal::bench
