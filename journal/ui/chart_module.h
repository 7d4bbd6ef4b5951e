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

// Where this program's chart module lies (journal/journal_modules.h).
[[nodiscard]] QString defaultChartModulePath();

// Loads the module at `path` (the same path gives the same factory).
[[nodiscard]] LoadedCharts loadChartModule(const QString& path);

}  // namespace rp::journal
