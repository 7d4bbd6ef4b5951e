#pragma once

// Finds and loads the chart module (a Qt plugin). Loaded once, never unloaded: the charts'
// code must stay while any chart exists.

#include <QString>

namespace rp::journal {

class JournalChartsFactory;

struct LoadedCharts {
    JournalChartsFactory* factory = nullptr;  // null when the module could not be loaded
    QString error;
};

// Where the module lies for a program in `programFolder`: <prefix>/<libdir>/recallpad for a
// program in <prefix>/bin (the build tree mirrors it).
[[nodiscard]] QString chartModulePathFor(const QString& programFolder);
// The same for this program.
[[nodiscard]] QString defaultChartModulePath();

// Loads the module at `path` (the same path gives the same factory).
[[nodiscard]] LoadedCharts loadChartModule(const QString& path);

}  // namespace rp::journal
