#pragma once

#include "journal/journal_backend.h"

namespace rp::journal {

// Journal files in SQLite through Qt SQL's QSQLITE driver.
class SqliteJournalBackend final : public JournalBackend {
  public:
    [[nodiscard]] std::unique_ptr<JournalFile> writer(
        const QString& path, std::chrono::milliseconds busyTimeout) override;
    [[nodiscard]] std::unique_ptr<JournalQueries> reader(const QString& path) override;
};

// One backend for those that link the SQLite code themselves (tests, tools).
[[nodiscard]] JournalBackend& sqliteJournalBackend();

}  // namespace rp::journal
