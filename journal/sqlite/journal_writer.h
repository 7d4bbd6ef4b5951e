#pragma once

// The journal file in SQLite as one writer sees it, used from a single thread: opens and checks
// the file (moving a damaged one aside and starting afresh), brings its tables up to date, and
// writes each answer in a transaction of its own. JournalStore runs one on its worker thread.

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "journal/journal_backend.h"
#include "journal/sqlite/sql_connection.h"

class QSqlQuery;

namespace rp::journal {

// The SQLite journal file (JournalFile).
class JournalWriter final : public JournalFile {
  public:
    JournalWriter(QString path, std::chrono::milliseconds busyTimeout);
    ~JournalWriter() override;
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    [[nodiscard]] OpenResult open() override;
    [[nodiscard]] WriteResult startRun(const RunInfo& run) override;
    [[nodiscard]] WriteResult append(const JudgedAnswer& answer) override;
    [[nodiscard]] WriteResult appendAll(std::span<const JudgedAnswer> answers) override;
    [[nodiscard]] WriteResult clear() override;
    [[nodiscard]] std::optional<bool> recordingPreference() override;
    [[nodiscard]] WriteResult setRecordingPreference(bool on) override;
    [[nodiscard]] bool hasRun() const override { return runId_.has_value(); }

  private:
    enum class Kind { Empty, Journal, NotJournal, Damaged, Failed };
    struct Inspection {
        Kind kind = Kind::Failed;
        int version = 0;
        std::optional<SqlFailure> failure;
    };

    [[nodiscard]] Inspection inspect();
    [[nodiscard]] std::optional<SqlFailure> checkIntegrity(bool* damaged);
    void createIfMissing();
    void removeStaleDrafts() const;
    static void removeDatabaseFiles(const QString& file);
    [[nodiscard]] std::optional<SqlFailure> bringUpToDate();
    [[nodiscard]] bool moveAside(OpenResult& result);
    [[nodiscard]] WriteResult failed(const SqlFailure& failure);
    [[nodiscard]] WriteResult inTransaction(const std::function<std::optional<SqlFailure>()>& work);
    [[nodiscard]] std::optional<SqlFailure> insert(const JudgedAnswer& answer);
    void closeConnection();

    QString path_;
    std::chrono::milliseconds busyTimeout_;
    std::unique_ptr<SqlConnection> connection_;
    std::unique_ptr<QSqlQuery> insert_;
    std::optional<qint64> runId_;
};

// The answer's day in the user's time zone as yyyymmdd.
[[nodiscard]] int localDayOf(std::chrono::system_clock::time_point moment);

}  // namespace rp::journal
