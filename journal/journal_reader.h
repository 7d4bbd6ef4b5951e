#pragma once

// Reading the journal, on the calling thread with a read-only connection of its own (the WAL
// lets it read while a writer writes). The queries are the window's views and the CSV export;
// each is one indexed query, quick on a hundred thousand answers.

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "journal/display_time_histogram.h"
#include "journal/journal_views.h"
#include "journal/serial_position.h"

class QSqlQuery;

namespace rp::journal {

class SqlConnection;

class JournalReader {
  public:
    enum class Opened {
        Journal,     // read from it
        Missing,     // no file yet: every view is empty
        NotJournal,  // some other file, or unreadable: see error()
    };

    explicit JournalReader(QString path);
    ~JournalReader();
    JournalReader(const JournalReader&) = delete;
    JournalReader& operator=(const JournalReader&) = delete;

    [[nodiscard]] Opened open();
    [[nodiscard]] const QString& error() const { return error_; }
    [[nodiscard]] int fileVersion() const { return fileVersion_; }

    // Each returns nothing when the query failed (error() says why).
    [[nodiscard]] std::optional<qint64> answerCount();
    [[nodiscard]] std::optional<std::vector<DayProgress>> progressByDay();
    [[nodiscard]] std::optional<std::vector<AnswerKind>> answerKinds();
    // REQUIRES: 1 <= digitCount <= kMaskPositions.
    [[nodiscard]] std::optional<SerialPositionCurve> serialPosition(CharMode mode, int digitCount,
                                                                    Direction direction);
    // Measured minus requested display time per tenth of a millisecond, and the answers without
    // a measurement.
    struct DisplayTimes {
        std::vector<DisplayTimeBin> bins;
        qint64 unmeasured = 0;
    };
    [[nodiscard]] std::optional<DisplayTimes> displayTimes();
    // The latest answers, latest first.
    [[nodiscard]] std::optional<std::vector<StoredAnswer>> latest(int limit);
    [[nodiscard]] std::optional<DayRange> dayRange();
    // Hands every answer (of the days in `days`, when given) to `visit` in the order they were
    // written, until `visit` returns false. Returns false when the query failed.
    [[nodiscard]] bool forEachAnswer(const std::optional<DayRange>& days,
                                     const std::function<bool(const JudgedAnswer&)>& visit);

  private:
    template <class Result>
    [[nodiscard]] std::optional<Result> query(const QString& sql, const QVariantList& values,
                                              const std::function<void(QSqlQuery&, Result&)>& row);

    QString path_;
    QString error_;
    int fileVersion_ = 0;
    std::unique_ptr<SqlConnection> connection_;
};

}  // namespace rp::journal
