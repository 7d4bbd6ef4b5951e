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

#include "journal/journal_backend.h"

class QSqlQuery;

namespace rp::journal {

class SqlConnection;

// The SQLite journal file read (JournalQueries).
class JournalReader final : public JournalQueries {
  public:
    explicit JournalReader(QString path);
    ~JournalReader() override;
    JournalReader(const JournalReader&) = delete;
    JournalReader& operator=(const JournalReader&) = delete;

    [[nodiscard]] Opened open() override;
    [[nodiscard]] const QString& error() const override { return error_; }
    [[nodiscard]] int fileVersion() const override { return fileVersion_; }
    [[nodiscard]] std::optional<qint64> answerCount() override;
    [[nodiscard]] std::optional<std::vector<DayProgress>> progressByDay() override;
    [[nodiscard]] std::optional<std::vector<AnswerKind>> answerKinds() override;
    [[nodiscard]] std::optional<SerialPositionCurve> serialPosition(CharMode mode, int digitCount,
                                                                    Direction direction) override;
    [[nodiscard]] std::optional<DisplayTimes> displayTimes() override;
    [[nodiscard]] std::optional<std::vector<StoredAnswer>> latest(int limit) override;
    [[nodiscard]] std::optional<DayRange> dayRange() override;
    [[nodiscard]] bool forEachAnswer(
        const std::optional<DayRange>& days,
        const std::function<bool(const JudgedAnswer&)>& visit) override;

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
