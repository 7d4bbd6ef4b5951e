/*
 * Hands out the SQLite writer and reader behind the JournalBackend interface. The static in
 * sqliteJournalBackend is built on first call and shared by every caller.
 */
#include "journal/sqlite/sqlite_backend.h"

#include "journal/sqlite/journal_reader.h"
#include "journal/sqlite/journal_writer.h"

namespace rp::journal {

std::unique_ptr<JournalFile> SqliteJournalBackend::writer(const QString& path,
                                                          std::chrono::milliseconds busyTimeout) {
    return std::make_unique<JournalWriter>(path, busyTimeout);
}

std::unique_ptr<JournalQueries> SqliteJournalBackend::reader(const QString& path) {
    return std::make_unique<JournalReader>(path);
}

JournalBackend& sqliteJournalBackend() {
    static SqliteJournalBackend backend;
    return backend;
}

}  // namespace rp::journal
