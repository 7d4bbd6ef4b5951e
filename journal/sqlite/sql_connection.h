#pragma once

// One Qt SQL connection to an SQLite file, owned by the thread that opens it and removed from
// Qt's connection list when it goes.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <chrono>
#include <optional>

class QSqlQuery;

namespace rp::journal {

// SQLite's primary result codes the journal tells apart.
inline constexpr int kSqliteBusy = 5;
inline constexpr int kSqliteLocked = 6;
inline constexpr int kSqliteReadOnly = 8;
inline constexpr int kSqliteIoError = 10;
inline constexpr int kSqliteCorrupt = 11;
inline constexpr int kSqliteFull = 13;
inline constexpr int kSqliteCantOpen = 14;
inline constexpr int kSqlitePermission = 3;
inline constexpr int kSqliteNotADatabase = 26;

struct SqlFailure {
    int code = 0;  // SQLite's primary result code; 0 when unknown
    QString text;

    [[nodiscard]] bool busy() const { return code == kSqliteBusy || code == kSqliteLocked; }
    [[nodiscard]] bool damaged() const {
        return code == kSqliteCorrupt || code == kSqliteNotADatabase;
    }
};

[[nodiscard]] SqlFailure failureOf(const QSqlError& error);

class SqlConnection {
  public:
    enum class Mode { ReadWriteCreate, ReadOnly };

    SqlConnection(QString path, Mode mode, std::chrono::milliseconds busyTimeout);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Opens the file; returns the failure when it cannot.
    [[nodiscard]] std::optional<SqlFailure> open();
    [[nodiscard]] QSqlDatabase& database() { return database_; }

    // Runs one statement without parameters; returns the failure when it fails.
    [[nodiscard]] std::optional<SqlFailure> run(const QString& sql);
    // Runs a query that yields one integer (a PRAGMA or a count).
    [[nodiscard]] std::optional<qint64> integer(const QString& sql,
                                                std::optional<SqlFailure>* failure = nullptr);

  private:
    QString name_;
    QString path_;
    Mode mode_;
    std::chrono::milliseconds busyTimeout_;
    QSqlDatabase database_;
};

// Executes a prepared query; returns the failure when it fails.
[[nodiscard]] std::optional<SqlFailure> execute(QSqlQuery& query);

}  // namespace rp::journal
