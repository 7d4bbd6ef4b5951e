/*
 * Resolves ../share/recallpad from the executable's folder; canonicalPath() gives empty text when
 * that folder does not exist.
 */
#include "platform/qt/system_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace rp {

QString systemFolderPath() {
    const QDir folder(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/../share/recallpad"));
    return folder.canonicalPath();
}

}  // namespace rp
