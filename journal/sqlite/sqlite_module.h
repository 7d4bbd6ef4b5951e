#pragma once

// The SQLite store as the module the program loads (journal/journal_modules.h). The class is
// declared here so that its meta-object code is built apart from the sources.

#include <QObject>

#include "journal/sqlite/sqlite_backend.h"

namespace rp::journal {

class SqliteJournalModule final : public QObject, public JournalBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RP_JOURNAL_BACKEND_IID)
    Q_INTERFACES(rp::journal::JournalBackend)

  public:
    std::unique_ptr<JournalFile> writer(const QString& path,
                                        std::chrono::milliseconds busyTimeout) override;
    std::unique_ptr<JournalQueries> reader(const QString& path) override;

  private:
    SqliteJournalBackend backend_;
};

}  // namespace rp::journal
