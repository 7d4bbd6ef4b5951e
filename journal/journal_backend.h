#pragma once

// What the journal needs from its file, as interfaces. The SQLite implementation (sqlite/) is a
// module of its own, loaded on the journal's worker thread (or by the window or the export when
// they need it first), so that the program does not load Qt SQL at start-up.

#include <QString>
#include <QtPlugin>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "journal/display_time_histogram.h"
#include "journal/journal_status.h"
#include "journal/journal_views.h"
#include "journal/judged_answer.h"
#include "journal/serial_position.h"

namespace rp::journal {

struct RunInfo {
    std::chrono::system_clock::time_point startedAt;
    std::string programVersion;
};

// The journal file as one writer sees it, used from a single thread.
class JournalFile {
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

    virtual ~JournalFile() = default;

    // Opens the file, creating it and its folder when missing. A file that is not a journal or
    // fails the integrity check is moved aside (corruptJournalName) and a new journal started.
    // A journal of a newer schema is left untouched and reported as ReadOnly.
    [[nodiscard]] virtual OpenResult open() = 0;
    // Adds the row of this program run; later answers refer to it.
    [[nodiscard]] virtual WriteResult startRun(const RunInfo& run) = 0;
    // Writes one answer in its own transaction.
    [[nodiscard]] virtual WriteResult append(const JudgedAnswer& answer) = 0;
    // Writes many answers in one transaction (imports and test fixtures).
    [[nodiscard]] virtual WriteResult appendAll(std::span<const JudgedAnswer> answers) = 0;
    // Deletes every answer and every other run, and leaves no trace of them in the file.
    [[nodiscard]] virtual WriteResult clear() = 0;
    // The user's choice whether to record, kept in the journal; absent when never chosen.
    [[nodiscard]] virtual std::optional<bool> recordingPreference() = 0;
    [[nodiscard]] virtual WriteResult setRecordingPreference(bool on) = 0;
    [[nodiscard]] virtual bool hasRun() const = 0;
};

// Reading the journal on the calling thread, with a read-only connection of its own. The
// queries are the window's views and the CSV export; each is one indexed query.
class JournalQueries {
  public:
    enum class Opened {
        Journal,     // read from it
        Missing,     // no file yet: every view is empty
        NotJournal,  // some other file, or unreadable: see error()
    };

    // Measured minus requested display time per tenth of a millisecond, and the answers
    // without a measurement.
    struct DisplayTimes {
        std::vector<DisplayTimeBin> bins;
        qint64 unmeasured = 0;
    };

    virtual ~JournalQueries() = default;

    [[nodiscard]] virtual Opened open() = 0;
    [[nodiscard]] virtual const QString& error() const = 0;
    [[nodiscard]] virtual int fileVersion() const = 0;

    // Each returns nothing when the query failed (error() says why).
    [[nodiscard]] virtual std::optional<qint64> answerCount() = 0;
    [[nodiscard]] virtual std::optional<std::vector<DayProgress>> progressByDay() = 0;
    [[nodiscard]] virtual std::optional<std::vector<AnswerKind>> answerKinds() = 0;
    // REQUIRES: 1 <= digitCount <= kMaskPositions.
    [[nodiscard]] virtual std::optional<SerialPositionCurve> serialPosition(
        CharMode mode, int digitCount, Direction direction) = 0;
    [[nodiscard]] virtual std::optional<DisplayTimes> displayTimes() = 0;
    // The latest answers, latest first.
    [[nodiscard]] virtual std::optional<std::vector<StoredAnswer>> latest(int limit) = 0;
    [[nodiscard]] virtual std::optional<DayRange> dayRange() = 0;
    // Hands every answer (of the days in `days`, when given) to `visit` in the order they were
    // written, until `visit` returns false. Returns false when the query failed.
    [[nodiscard]] virtual bool forEachAnswer(
        const std::optional<DayRange>& days,
        const std::function<bool(const JudgedAnswer&)>& visit) = 0;
};

// Makes writers and readers of journal files.
class JournalBackend {
  public:
    virtual ~JournalBackend() = default;
    [[nodiscard]] virtual std::unique_ptr<JournalFile> writer(
        const QString& path, std::chrono::milliseconds busyTimeout) = 0;
    [[nodiscard]] virtual std::unique_ptr<JournalQueries> reader(const QString& path) = 0;
};

}  // namespace rp::journal

#define RP_JOURNAL_BACKEND_IID "org.example.recallpad.JournalBackend/1"
Q_DECLARE_INTERFACE(rp::journal::JournalBackend, RP_JOURNAL_BACKEND_IID)
