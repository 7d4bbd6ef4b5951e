/*
 * Loads the chart plugin through the shared module loader and checks that its root object is a
 * JournalChartsFactory. Either failure comes back as a null factory with a message.
 */
#include "journal/ui/chart_module.h"

#include "journal/journal_modules.h"
#include "journal/ui/journal_charts.h"

namespace rp::journal {

QString defaultChartModulePath() { return defaultModulePath(kChartsModule); }

LoadedCharts loadChartModule(const QString& path) {
    QString error;
    QObject* root = loadModule(path, &error);
    if (root == nullptr) {
        return LoadedCharts{nullptr, error};
    }
    auto* factory = qobject_cast<JournalChartsFactory*>(root);
    if (factory == nullptr) {
        return LoadedCharts{nullptr,
                            QStringLiteral("%1 is not the journal's chart module").arg(path)};
    }
    return LoadedCharts{factory, QString()};
}

}  // namespace rp::journal
