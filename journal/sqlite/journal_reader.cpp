/*
 * Opens the journal file read-only and answers the window's queries over it. Call open() first:
 * until it returns Journal there is no connection, and each query then returns an empty,
 * default-made result rather than a failure. Every public query goes through the private query
 * template, which prepares the SQL, binds the values by position, passes each row to a callback
 * that folds it into the result, and on any failure keeps the error text in error_ and returns no
 * result. latest and forEachAnswer share the kAnswerColumns list, which answerOf decodes into a
 * JudgedAnswer.
 */
#include "journal/sqlite/journal_reader.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <chrono>

#include "journal/sqlite/journal_schema.h"
#include "journal/sqlite/sql_connection.h"

namespace rp::journal {
namespace {

using namespace std::chrono;

// Passed to the read-only connection as its busy time-out.
constexpr milliseconds kReadBusyTimeout{2000};

// The id comes first and answerOf reads the next twelve columns in this order, so callers pass 1
// as its start; local_day and wrong_mask are not read back.
const QString kAnswerColumns = QStringLiteral(
    "id, answered_at_ms, char_mode, reverse_mode, digit_count, requested_display_us, "
    "measured_display_us, shown, typed, verdict, answer_time_ms, series_position, series_length");

// Reads twelve columns starting at `from`. A NULL measured display time leaves measuredDisplay
// unset.
JudgedAnswer answerOf(const QSqlQuery& row, int from) {
    JudgedAnswer answer;
    answer.answeredAt = system_clock::time_point{milliseconds{row.value(from).toLongLong()}};
    answer.charMode = charModeFromCode(row.value(from + 1).toInt());
    answer.reverseMode = row.value(from + 2).toInt() != 0;
    answer.digitCount = row.value(from + 3).toInt();
    answer.requestedDisplay = microseconds{row.value(from + 4).toLongLong()};
    if (!row.isNull(from + 5)) {
        answer.measuredDisplay = microseconds{row.value(from + 5).toLongLong()};
    }
    answer.shown = row.value(from + 6).toString().toStdString();
    answer.typed = row.value(from + 7).toString().toStdString();
    answer.verdict = verdictFromCode(row.value(from + 8).toInt());
    answer.answerTime = milliseconds{row.value(from + 9).toLongLong()};
    // The series place is set only when both columns hold a value; a row with just one of them
    // gets no series.
    if (!row.isNull(from + 10) && !row.isNull(from + 11)) {
        answer.series = SeriesPlace{row.value(from + 10).toInt(), row.value(from + 11).toInt()};
    }
    return answer;
}

// SQLite's integer division truncates; the bins of negative differences must round down.
const QString kTenthOfDifference =
    QStringLiteral("CASE WHEN d >= 0 THEN d / 100 ELSE -((-d + 99) / 100) END");

}  // namespace

JournalReader::JournalReader(QString path) : path_(std::move(path)) {}

JournalReader::~JournalReader() = default;

// Clears the connection and the error first, so a failed reopen leaves no connection. A missing
// file, or one whose two marks are both 0, is Missing. A failed read of the marks, or an
// application id other than kApplicationId, is NotJournal.
JournalReader::Opened JournalReader::open() {
    connection_.reset();
    error_.clear();
    if (!QFileInfo::exists(path_)) {
        return Opened::Missing;
    }
    auto connection =
        std::make_unique<SqlConnection>(path_, SqlConnection::Mode::ReadOnly, kReadBusyTimeout);
    if (auto failure = connection->open()) {
        error_ = failure->text;
        return Opened::NotJournal;
    }
    // One statement, so one snapshot of a journal that another program may be creating.
    QSqlQuery marks(connection->database());
    if (!marks.exec(QStringLiteral("SELECT (SELECT application_id FROM pragma_application_id), "
                                   "(SELECT user_version FROM pragma_user_version)")) ||
        !marks.next()) {
        error_ = marks.lastError().text();
        return Opened::NotJournal;
    }
    const qint64 applicationId = marks.value(0).toLongLong();
    const qint64 version = marks.value(1).toLongLong();
    marks.finish();
    if (applicationId == 0 && version == 0) {
        return Opened::Missing;  // an empty file: a journal that was never written
    }
    if (applicationId != kApplicationId) {
        error_ = QStringLiteral("the file is not a RecallPad journal");
        return Opened::NotJournal;
    }
    // Any version is accepted here, including ones above kSchemaVersion; it is only reported
    // through fileVersion().
    fileVersion_ = static_cast<int>(version);
    connection_ = std::move(connection);
    return Opened::Journal;
}

// Returns nullopt only on a failed prepare, exec or row step.
template <class Result>
std::optional<Result> JournalReader::query(const QString& sql, const QVariantList& values,
                                           const std::function<void(QSqlQuery&, Result&)>& row) {
    Result result{};
    if (!connection_) {
        return result;
    }
    QSqlQuery query(connection_->database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        error_ = query.lastError().text();
        return std::nullopt;
    }
    // Values bind by index, so their order must match the order of the `?` marks in `sql`.
    for (int i = 0; i < values.size(); ++i) {
        query.bindValue(i, values[i]);
    }
    if (!query.exec()) {
        error_ = query.lastError().text();
        return std::nullopt;
    }
    while (query.next()) {
        row(query, result);
    }
    // An error met while stepping ends the loop like the last row, so it is checked here; without
    // this a partly read result would be returned as whole.
    if (query.lastError().isValid()) {
        error_ = query.lastError().text();
        return std::nullopt;
    }
    return result;
}

std::optional<qint64> JournalReader::answerCount() {
    return query<qint64>(QStringLiteral("SELECT count(*) FROM answers"), {},
                         [](QSqlQuery& row, qint64& count) { count = row.value(0).toLongLong(); });
}

// Rows come sorted by day, one per day and mode, so rows of the same day are merged into one
// DayProgress. `sum(verdict = 0)` counts the correct answers, and the CASE makes longestCorrect
// the largest digit count among them, or 0 when none was correct.
std::optional<std::vector<DayProgress>> JournalReader::progressByDay() {
    return query<std::vector<DayProgress>>(
        QStringLiteral("SELECT local_day, char_mode, count(*), sum(verdict = 0), "
                       "max(CASE WHEN verdict = 0 THEN digit_count ELSE 0 END) "
                       "FROM answers GROUP BY local_day, char_mode ORDER BY local_day"),
        {}, [](QSqlQuery& row, std::vector<DayProgress>& days) {
            const DayNumber day = row.value(0).toInt();
            if (days.empty() || days.back().day != day) {
                days.push_back(DayProgress{day, {}});
            }
            ModeProgress& mode =
                days.back().modes[modeIndex(charModeFromCode(row.value(1).toInt()))];
            mode.answers += row.value(2).toLongLong();
            mode.correct += row.value(3).toLongLong();
            mode.longestCorrect = std::max(mode.longestCorrect, row.value(4).toInt());
        });
}

// Only correct and wrong answers with digit counts from 1 to kMaskPositions are counted, the same
// answers serialPosition reads. Rows sorted by mode and digit count put the forward and reverse
// rows of one kind next to each other, so they merge into one AnswerKind.
std::optional<std::vector<AnswerKind>> JournalReader::answerKinds() {
    return query<std::vector<AnswerKind>>(
        QStringLiteral("SELECT char_mode, digit_count, reverse_mode, count(*) FROM answers "
                       "WHERE verdict IN (0, 1) AND digit_count BETWEEN 1 AND %1 "
                       "GROUP BY char_mode, digit_count, reverse_mode "
                       "ORDER BY char_mode, digit_count")
            .arg(kMaskPositions),
        {}, [](QSqlQuery& row, std::vector<AnswerKind>& kinds) {
            const CharMode mode = charModeFromCode(row.value(0).toInt());
            const int digits = row.value(1).toInt();
            if (kinds.empty() || kinds.back().charMode != mode ||
                kinds.back().digitCount != digits) {
                kinds.push_back(AnswerKind{mode, digits, 0, 0});
            }
            (row.value(2).toInt() != 0 ? kinds.back().reverseAnswers
                                       : kinds.back().forwardAnswers) += row.value(3).toLongLong();
        });
}

// REQUIRES: 1 <= digitCount <= kMaskPositions, as for SerialPositionTally. For digitCount 2 the
// text is `SELECT count(*), coalesce(sum((wrong_mask >> 0) & 1), 0), coalesce(sum((wrong_mask >>
// 1) & 1), 0) FROM ...`. Column p+1 counts the answers whose bit p is set, meaning position p+1
// was wrong.
std::optional<SerialPositionCurve> JournalReader::serialPosition(CharMode mode, int digitCount,
                                                                 Direction direction) {
    SerialPositionTally tally(digitCount);
    // One sum per position over the wrong-position masks; only numbers of our own go into the
    // text, the values are bound.
    QString sql = QStringLiteral("SELECT count(*)");
    for (int p = 0; p < digitCount; ++p) {
        sql += QStringLiteral(", coalesce(sum((wrong_mask >> %1) & 1), 0)").arg(p);
    }
    sql += QStringLiteral(
        " FROM answers WHERE char_mode = ? AND digit_count = ? AND verdict IN (0, 1)");
    QVariantList values{charModeCode(mode), digitCount};
    // With Both, reverse_mode is left out of the filter, so forward and reverse answers are
    // counted together.
    if (direction != Direction::Both) {
        sql += QStringLiteral(" AND reverse_mode = ?");
        values.append(direction == Direction::ReverseOnly ? 1 : 0);
    }
    // An aggregate without GROUP BY gives exactly one row, so this runs once. coalesce turns the
    // NULL sum of an empty match into 0.
    const auto done = query<bool>(sql, values, [&](QSqlQuery& row, bool&) {
        std::vector<std::int64_t> wrongAt(static_cast<std::size_t>(digitCount));
        for (int p = 0; p < digitCount; ++p) {
            wrongAt[static_cast<std::size_t>(p)] = row.value(p + 1).toLongLong();
        }
        tally.addCounts(row.value(0).toLongLong(), wrongAt);
    });
    // Without a connection, query returns a value, and the tally's curve with no answers is
    // returned.
    if (!done) {
        return std::nullopt;
    }
    return tally.curve();
}

// Counts the measured answers in bins of 100 microseconds of measured minus requested display
// time. For example d = 150 gives bin 1 (100..199), and d = -150 gives -((150 + 99) / 100) = -2
// (-200..-101). Answers with no measurement are counted apart.
std::optional<JournalReader::DisplayTimes> JournalReader::displayTimes() {
    auto bins = query<std::vector<DisplayTimeBin>>(
        QStringLiteral("SELECT %1 AS tenth, count(*) FROM "
                       "(SELECT measured_display_us - requested_display_us AS d FROM answers "
                       "WHERE measured_display_us IS NOT NULL) GROUP BY tenth")
            .arg(kTenthOfDifference),
        {}, [](QSqlQuery& row, std::vector<DisplayTimeBin>& found) {
            found.push_back({row.value(0).toLongLong(), row.value(1).toLongLong()});
        });
    auto unmeasured = query<qint64>(
        QStringLiteral("SELECT count(*) FROM answers WHERE measured_display_us IS NULL"), {},
        [](QSqlQuery& row, qint64& count) { count = row.value(0).toLongLong(); });
    if (!bins || !unmeasured) {
        return std::nullopt;
    }
    return DisplayTimes{std::move(*bins), *unmeasured};
}

// Newest first by id; the limit is bound as a value, not written into the text.
std::optional<std::vector<StoredAnswer>> JournalReader::latest(int limit) {
    return query<std::vector<StoredAnswer>>(
        QStringLiteral("SELECT %1 FROM answers ORDER BY id DESC LIMIT ?").arg(kAnswerColumns),
        {limit}, [](QSqlQuery& row, std::vector<StoredAnswer>& answers) {
            answers.push_back(StoredAnswer{row.value(0).toLongLong(), answerOf(row, 1)});
        });
}

// On an empty table both min() and max() are NULL, which reads as 0, so the range is {0, 0}.
std::optional<DayRange> JournalReader::dayRange() {
    // Two queries: SQLite finds a lone min() or max() at one end of the index at once.
    const auto day = [](QSqlQuery& row, int& found) { found = row.value(0).toInt(); };
    const auto first = query<int>(QStringLiteral("SELECT min(local_day) FROM answers"), {}, day);
    const auto last = query<int>(QStringLiteral("SELECT max(local_day) FROM answers"), {}, day);
    if (!first || !last) {
        return std::nullopt;
    }
    return DayRange{*first, *last};
}

// Visits answers in id order, limited to local days first..last inclusive when `days` is given.
// Once visit returns false it is not called again, but the remaining rows are still stepped
// through. Returns true whenever the query itself succeeds, including after an early stop and when
// there is no connection.
bool JournalReader::forEachAnswer(const std::optional<DayRange>& days,
                                  const std::function<bool(const JudgedAnswer&)>& visit) {
    QString sql = QStringLiteral("SELECT %1 FROM answers").arg(kAnswerColumns);
    QVariantList values;
    if (days) {
        sql += QStringLiteral(" WHERE local_day BETWEEN ? AND ?");
        values = {days->first, days->last};
    }
    sql += QStringLiteral(" ORDER BY id");
    bool going = true;
    const auto done = query<bool>(sql, values, [&](QSqlQuery& row, bool&) {
        if (going) {
            going = visit(answerOf(row, 1));
        }
    });
    return done.has_value();
}

}  // namespace rp::journal
