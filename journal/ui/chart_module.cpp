#include "journal/ui/chart_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include "journal/ui/journal_charts.h"

namespace rp::journal {

QString chartModulePathFor(const QString& programFolder) {
    return QDir::cleanPath(programFolder + QLatin1Char('/') +
                           QStringLiteral(RECALLPAD_MODULE_DIR_FROM_BIN) +
                           QStringLiteral("/librecallpad_journal_charts.so"));
}

QString defaultChartModulePath() {
    return chartModulePathFor(QCoreApplication::applicationDirPath());
}

LoadedCharts loadChartModule(const QString& path) {
    QPluginLoader loader(path);
    QObject* root = loader.instance();
    if (root == nullptr) {
        return LoadedCharts{nullptr, loader.errorString()};
    }
    auto* factory = qobject_cast<JournalChartsFactory*>(root);
    if (factory == nullptr) {
        return LoadedCharts{nullptr,
                            QStringLiteral("%1 is not the journal's chart module").arg(path)};
    }
    return LoadedCharts{factory, QString()};
}

}  // namespace rp::journal
