/*
 * Passes both factories on to its own SqliteJournalBackend, so the loaded module makes the same
 * writers and readers as code that links that backend directly.
 */
#include "journal/sqlite/sqlite_module.h"

namespace rp::journal {

std::unique_ptr<JournalFile> SqliteJournalModule::writer(const QString& path,
                                                         std::chrono::milliseconds busyTimeout) {
    return backend_.writer(path, busyTimeout);
}

std::unique_ptr<JournalQueries> SqliteJournalModule::reader(const QString& path) {
    return backend_.reader(path);
}

}  // namespace rp::journal
