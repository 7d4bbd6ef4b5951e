#pragma once

// The journal file as one writer sees it, used from a single thread: opens and checks the file
// (moving a damaged one aside and starting afresh), brings its tables up to date, and writes
// each answer in a transaction of its own. JournalStore runs one of these on its worker thread.

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "journal/journal_status.h"
#include "journal/judged_answer.h"
#include "journal/sql_connection.h"

class QSqlQuery;

namespace rp::journal {

struct RunInfo {
    std::chrono::system_clock::time_point startedAt;
    std::string programVersion;
};

class JournalWriter {
  public:
    struct OpenResult {
        JournalState state = JournalState::Off;  // Writable, ReadOnly (newer schema) or Off
        JournalFault fault = JournalFault::None;
        QString detail;
        QString movedAsideTo;
        int fileVersion = 0;
    };

    struct WriteResult {
        bool ok = false;
        bool busy = false;  // another program held the file longer than the busy time-out
        JournalFault fault = JournalFault::None;
        QString detail;
        qint64 rowId = 0;  // of the answer written
    };

    JournalWriter(QString path, std::chrono::milliseconds busyTimeout);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Opens the file, creating it and its folder when missing. A file that is not a journal or
    // fails the integrity check is moved aside (corruptJournalName) and a new journal started.
    // A journal of a newer schema is left untouched and reported as ReadOnly.
    [[nodiscard]] OpenResult open();

    // Adds the row of this program run; later answers refer to it.
    [[nodiscard]] WriteResult startRun(const RunInfo& run);
    // Writes one answer in its own transaction.
    [[nodiscard]] WriteResult append(const JudgedAnswer& answer);
    // Writes many answers in one transaction (imports and test fixtures).
    [[nodiscard]] WriteResult appendAll(std::span<const JudgedAnswer> answers);
    // Deletes every answer and every other run, and leaves no trace of them in the file.
    [[nodiscard]] WriteResult clear();

    // The user's choice whether to record, kept in the journal; absent when never chosen.
    [[nodiscard]] std::optional<bool> recordingPreference();
    [[nodiscard]] WriteResult setRecordingPreference(bool on);

    [[nodiscard]] bool hasRun() const { return runId_.has_value(); }

  private:
    enum class Kind { Empty, Journal, NotJournal, Damaged, Failed };
    struct Inspection {
        Kind kind = Kind::Failed;
        int version = 0;
        std::optional<SqlFailure> failure;
    };

    [[nodiscard]] Inspection inspect();
    [[nodiscard]] std::optional<SqlFailure> checkIntegrity(bool* damaged);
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
