/*
 * Derives the journal's default location and the timestamped name that a damaged journal is moved
 * to.
 */
#include "journal/journal_paths.h"

#include <QDateTime>
#include <QStandardPaths>

namespace rp::journal {

QString defaultJournalPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/recallpad/journal.sqlite");
}

QString corruptJournalName(const QString& path, const QDateTime& utcNow) {
    // toUTC() comes first, so the stamp is in UTC and ends in Z whatever time zone utcNow carries.
    return path + QStringLiteral(".corrupt-") +
           utcNow.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

}  // namespace rp::journal
