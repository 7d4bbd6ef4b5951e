/*
 * Builds module paths relative to the program's folder and loads Qt plugins, turning a plugin's
 * root object into the journal's store backend. loadJournalBackend goes through loadModule and
 * then checks the root's type with qobject_cast, so a module that fails to load and a module of
 * the wrong kind give different error texts; the error is empty exactly when the backend is set.
 */
#include "journal/journal_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include "journal/journal_backend.h"

namespace rp::journal {

QString modulePathFor(const QString& programFolder, const char* module) {
    // cleanPath folds any ".." parts and doubled separators left by joining the three pieces into
    // one plain path.
    return QDir::cleanPath(programFolder + QLatin1Char('/') +
                           QStringLiteral(RECALLPAD_MODULE_DIR_FROM_BIN) + QLatin1Char('/') +
                           QString::fromLatin1(module));
}

QString defaultModulePath(const char* module) {
    return modulePathFor(QCoreApplication::applicationDirPath(), module);
}

QObject* loadModule(const QString& path, QString* error) {
    // The loader is a local, and its destruction does not unload the plugin, so the returned root
    // stays valid after this returns.
    QPluginLoader loader(path);
    QObject* root = loader.instance();
    if (root == nullptr && error != nullptr) {
        *error = QStringLiteral("%1: %2").arg(path, loader.errorString());
    }
    return root;
}

LoadedBackend loadJournalBackend(const QString& path) {
    QString error;
    QObject* root = loadModule(path, &error);
    if (root == nullptr) {
        return LoadedBackend{nullptr, error};
    }
    auto* backend = qobject_cast<JournalBackend*>(root);
    if (backend == nullptr) {
        return LoadedBackend{nullptr,
                             QStringLiteral("%1 is not the journal's store module").arg(path)};
    }
    return LoadedBackend{backend, QString()};
}

}  // namespace rp::journal
