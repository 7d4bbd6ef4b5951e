/*
 * Wraps one Qt SQL connection to an SQLite file and turns each failed statement into an
 * SqlFailure. The constructor only records settings, open() registers the connection under a name
 * unique in the process and opens it, and the destructor closes it and removes that name.
 */
#include "journal/sqlite/sql_connection.h"

#include <QSqlQuery>
#include <QVariant>
#include <atomic>

namespace rp::journal {
namespace {

// The counter is atomic so connections made on different threads never get the same name:
// rp-journal-0, rp-journal-1, and so on.
QString uniqueConnectionName() {
    static std::atomic<quint64> next{0};
    return QStringLiteral("rp-journal-%1").arg(next.fetch_add(1));
}

}  // namespace

// Keeps only the low byte, SQLite's primary code, so extended code 266 becomes 10
// (kSqliteIoError). A code that is not a number gives 0.
SqlFailure failureOf(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return SqlFailure{ok ? (code & 0xFF) : 0, error.text()};
}

SqlConnection::SqlConnection(QString path, Mode mode, std::chrono::milliseconds busyTimeout)
    : name_(uniqueConnectionName()),
      path_(std::move(path)),
      mode_(mode),
      busyTimeout_(busyTimeout) {}

SqlConnection::~SqlConnection() {
    if (database_.isValid()) {
        database_.close();
        // The handle is dropped before removeDatabase, which expects no copy of the connection to
        // remain in use.
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
}

std::optional<SqlFailure> SqlConnection::open() {
    database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!database_.isValid()) {
        return SqlFailure{0, QStringLiteral("the SQLite driver of Qt (QSQLITE) is not installed")};
    }
    database_.setDatabaseName(path_);
    // For 2000 ms in read-only mode this gives QSQLITE_BUSY_TIMEOUT=2000;QSQLITE_OPEN_READONLY,
    // and these options must be set before open().
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout_.count());
    if (mode_ == Mode::ReadOnly) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    }
    database_.setConnectOptions(options);
    if (!database_.open()) {
        return failureOf(database_.lastError());
    }
    return std::nullopt;
}

std::optional<SqlFailure> SqlConnection::run(const QString& sql) {
    QSqlQuery query(database_);
    if (!query.exec(sql)) {
        return failureOf(query.lastError());
    }
    return std::nullopt;
}

std::optional<qint64> SqlConnection::integer(const QString& sql,
                                             std::optional<SqlFailure>* failure) {
    QSqlQuery query(database_);
    if (!query.exec(sql)) {
        if (failure != nullptr) {
            *failure = failureOf(query.lastError());
        }
        return std::nullopt;
    }
    // When there is no row, the failure is the row fetch's error if there is one, else a code-0
    // failure with empty text.
    if (!query.next()) {
        if (failure != nullptr) {
            *failure = query.lastError().isValid() ? failureOf(query.lastError()) : SqlFailure{};
        }
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

std::optional<SqlFailure> execute(QSqlQuery& query) {
    if (!query.exec()) {
        return failureOf(query.lastError());
    }
    return std::nullopt;
}

}  // namespace rp::journal
