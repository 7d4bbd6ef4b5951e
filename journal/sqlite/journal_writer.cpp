#include "journal/sqlite/journal_writer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <filesystem>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "journal/journal_paths.h"
#include "journal/serial_position.h"
#include "journal/sqlite/journal_schema.h"
#include "journal/sqlite/sql_connection.h"

namespace rp::journal {
namespace {

namespace fs = std::filesystem;

// Opening tries again while another program holds the file (up to this many busy time-outs in
// all) and after moving a damaged file aside.
constexpr int kOpenAttempts = 4;

fs::path fsPath(const QString& path) { return fs::path(path.toStdString()); }

QString words(const std::error_code& error) { return QString::fromStdString(error.message()); }

JournalFault faultOf(const SqlFailure& failure) {
    switch (failure.code) {
        case kSqliteFull:
            return JournalFault::DiskFull;
        case kSqliteReadOnly:
        case kSqliteCantOpen:
        case kSqlitePermission:
            return JournalFault::FolderUnwritable;
        case kSqliteCorrupt:
        case kSqliteNotADatabase:
            return JournalFault::Damaged;
        default:
            return JournalFault::WriteFailed;
    }
}

qint64 millisecondsOf(std::chrono::system_clock::time_point moment) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

QVariant optionalInteger(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

}  // namespace

int localDayOf(std::chrono::system_clock::time_point moment) {
    const QDate date =
        QDateTime::fromMSecsSinceEpoch(millisecondsOf(moment), Qt::UTC).toLocalTime().date();
    return date.year() * 10000 + date.month() * 100 + date.day();
}

JournalWriter::JournalWriter(QString path, std::chrono::milliseconds busyTimeout)
    : path_(std::move(path)), busyTimeout_(busyTimeout) {}

JournalWriter::~JournalWriter() { closeConnection(); }

void JournalWriter::closeConnection() {
    insert_.reset();
    connection_.reset();
}

JournalWriter::OpenResult JournalWriter::open() {
    OpenResult result;
    std::error_code error;
    fs::create_directories(fsPath(QFileInfo(path_).absolutePath()), error);
    if (error) {
        result.fault = JournalFault::FolderUnwritable;
        result.detail = words(error);
        return result;
    }
    createIfMissing();
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        closeConnection();
        connection_ = std::make_unique<SqlConnection>(path_, SqlConnection::Mode::ReadWriteCreate,
                                                      busyTimeout_);
        if (auto failure = connection_->open()) {
            result.fault = faultOf(*failure) == JournalFault::Damaged
                               ? JournalFault::Damaged
                               : JournalFault::FolderUnwritable;
            result.detail = failure->text;
            if (result.fault == JournalFault::Damaged && moveAside(result)) {
                continue;
            }
            closeConnection();
            return result;
        }
        Inspection found = inspect();
        if (found.kind == Kind::Journal) {
            bool damaged = false;
            if (auto failure = checkIntegrity(&damaged); failure && !damaged) {
                found = Inspection{Kind::Failed, 0, failure};
            } else if (damaged) {
                found.kind = Kind::Damaged;
            }
        }
        switch (found.kind) {
            case Kind::NotJournal:
            case Kind::Damaged:
                closeConnection();
                if (!moveAside(result)) {
                    return result;
                }
                continue;
            case Kind::Failed:
                if (found.failure && found.failure->busy() && attempt + 1 < kOpenAttempts) {
                    continue;
                }
                result.fault = found.failure ? faultOf(*found.failure) : JournalFault::WriteFailed;
                result.detail = found.failure ? found.failure->text : QString();
                closeConnection();
                return result;
            case Kind::Journal:
                result.fileVersion = found.version;
                if (found.version > kSchemaVersion) {
                    result.state = JournalState::ReadOnly;
                    result.fault = JournalFault::NewerSchema;
                    closeConnection();
                    return result;
                }
                break;
            case Kind::Empty:
                break;
        }
        if (auto failure = bringUpToDate()) {
            if (failure->busy() && attempt + 1 < kOpenAttempts) {
                continue;
            }
            result.fault = faultOf(*failure);
            result.detail = failure->text;
            closeConnection();
            return result;
        }
        result.state = JournalState::Writable;
        result.fault = JournalFault::None;
        result.fileVersion = kSchemaVersion;
        return result;
    }
    closeConnection();
    if (result.fault == JournalFault::None) {
        result.fault = JournalFault::WriteFailed;
    }
    return result;
}

void JournalWriter::createIfMissing() {
    std::error_code error;
    if (fs::exists(fsPath(path_), error)) {
        return;
    }
    removeStaleDrafts();
    // A new journal is made whole under a name of its own and then linked into place, so the file
    // at the journal's path is never a half-made one (switching a new file to WAL goes through a
    // rollback journal, which a reader could not recover): a program killed meanwhile leaves only
    // its draft, which a later start removes.
    const QString draft = path_ + QStringLiteral(".draft-%1").arg(::getpid());
    removeDatabaseFiles(draft);
    connection_ =
        std::make_unique<SqlConnection>(draft, SqlConnection::Mode::ReadWriteCreate, busyTimeout_);
    const bool made = !connection_->open() && !bringUpToDate();
    // Closing the last connection folds the WAL back into the file.
    closeConnection();
    if (made && ::link(fsPath(draft).c_str(), fsPath(path_).c_str()) != 0 && errno != EEXIST) {
        // A file system without hard links: a rename, which cannot tell a journal made meanwhile.
        if (!fs::exists(fsPath(path_), error)) {
            fs::rename(fsPath(draft), fsPath(path_), error);
        }
    }
    // Another program's journal linked first is kept; the draft goes either way. A draft that
    // could not be made leaves the journal to be made in place below.
    removeDatabaseFiles(draft);
}

void JournalWriter::removeStaleDrafts() const {
    const QFileInfo journal(path_);
    const QString prefix = journal.fileName() + QStringLiteral(".draft-");
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fsPath(journal.absolutePath()), error)) {
        const QString name = QString::fromStdString(entry.path().filename().string());
        if (!name.startsWith(prefix)) {
            continue;
        }
        bool isNumber = false;
        // "<journal>.draft-<pid>", and its "-wal" and "-shm" files.
        const qint64 pid =
            name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
        // A draft whose program still runs may be in the making.
        if (isNumber && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) {
            continue;
        }
        std::error_code ignored;
        fs::remove(entry.path(), ignored);
    }
}

void JournalWriter::removeDatabaseFiles(const QString& file) {
    std::error_code ignored;
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        fs::remove(fsPath(file + suffix), ignored);
    }
}

JournalWriter::Inspection JournalWriter::inspect() {
    Inspection found;
    // One statement, so one snapshot: another program creating the journal at this moment is
    // seen either before it began or after it finished, never with tables but no marks.
    QSqlQuery query(connection_->database());
    if (!query.exec(QStringLiteral("SELECT (SELECT application_id FROM pragma_application_id), "
                                   "(SELECT user_version FROM pragma_user_version), "
                                   "(SELECT count(*) FROM sqlite_master)")) ||
        !query.next()) {
        const SqlFailure failure = failureOf(query.lastError());
        found.kind = failure.damaged() ? Kind::Damaged : Kind::Failed;
        found.failure = failure;
        return found;
    }
    const qint64 applicationId = query.value(0).toLongLong();
    const qint64 version = query.value(1).toLongLong();
    const qint64 objects = query.value(2).toLongLong();
    found.version = static_cast<int>(version);
    if (applicationId == kApplicationId) {
        found.kind = Kind::Journal;
    } else if (applicationId == 0 && version == 0 && objects == 0) {
        found.kind = Kind::Empty;
    } else {
        found.kind = Kind::NotJournal;
    }
    return found;
}

std::optional<SqlFailure> JournalWriter::checkIntegrity(bool* damaged) {
    QSqlQuery query(connection_->database());
    if (!query.exec(QStringLiteral("PRAGMA integrity_check"))) {
        const SqlFailure failure = failureOf(query.lastError());
        *damaged = failure.damaged();
        return failure;
    }
    // A sound file answers with the single row "ok"; a damaged one lists what is wrong.
    *damaged = !query.next() || query.value(0).toString() != QStringLiteral("ok") || query.next();
    return std::nullopt;
}

std::optional<SqlFailure> JournalWriter::bringUpToDate() {
    // WAL: a reader never waits for the writer, and a crash loses no committed transaction.
    // FULL: each commit also survives a power cut.
    if (auto failure = connection_->run(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        return failure;
    }
    if (auto failure = connection_->run(QStringLiteral("PRAGMA synchronous = FULL"))) {
        return failure;
    }
    // Two programs starting together both find an empty file; the version read inside the write
    // transaction tells the second that the first has already made the tables.
    const WriteResult done = inTransaction([this]() -> std::optional<SqlFailure> {
        std::optional<SqlFailure> failure;
        const auto version = connection_->integer(QStringLiteral("PRAGMA user_version"), &failure);
        if (!version) {
            return failure ? failure : SqlFailure{};
        }
        if (*version >= kSchemaVersion) {
            return std::nullopt;
        }
        return migrate(*connection_, static_cast<int>(*version));
    });
    if (!done.ok) {
        return SqlFailure{done.busy ? kSqliteBusy : 0, done.detail};
    }
    return std::nullopt;
}

bool JournalWriter::moveAside(OpenResult& result) {
    closeConnection();
    const QString base = corruptJournalName(path_, QDateTime::currentDateTimeUtc());
    QString target = base;
    for (int n = 2; fs::exists(fsPath(target)); ++n) {
        target = base + QStringLiteral("-%1").arg(n);
    }
    std::error_code error;
    fs::rename(fsPath(path_), fsPath(target), error);
    if (error) {
        result.state = JournalState::Off;
        result.fault = JournalFault::FolderUnwritable;
        result.detail = words(error);
        return false;
    }
    // The log files belong to the damaged file; a new journal must not pick them up.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        if (fs::exists(fsPath(path_ + suffix))) {
            fs::rename(fsPath(path_ + suffix), fsPath(target + suffix), error);
        }
    }
    fs::remove(fsPath(path_ + QStringLiteral("-shm")), error);
    result.movedAsideTo = target;
    return true;
}

JournalWriter::WriteResult JournalWriter::failed(const SqlFailure& failure) {
    WriteResult result;
    result.busy = failure.busy();
    result.fault = result.busy ? JournalFault::None : faultOf(failure);
    result.detail = failure.text;
    return result;
}

JournalWriter::WriteResult JournalWriter::inTransaction(
    const std::function<std::optional<SqlFailure>()>& work) {
    if (!connection_) {
        return WriteResult{false, false, JournalFault::WriteFailed, QStringLiteral("not open"), 0};
    }
    // IMMEDIATE takes the write lock at once, so two writers queue up under the busy time-out
    // instead of one failing when it tries to upgrade a read.
    if (auto failure = connection_->run(QStringLiteral("BEGIN IMMEDIATE"))) {
        return failed(*failure);
    }
    std::optional<SqlFailure> failure = work();
    if (!failure) {
        failure = connection_->run(QStringLiteral("COMMIT"));
    }
    if (failure) {
        (void)connection_->run(QStringLiteral("ROLLBACK"));
        return failed(*failure);
    }
    return WriteResult{true, false, JournalFault::None, QString(), 0};
}

JournalWriter::WriteResult JournalWriter::startRun(const RunInfo& run) {
    qint64 id = 0;
    WriteResult result = inTransaction([&]() -> std::optional<SqlFailure> {
        QSqlQuery query(connection_->database());
        query.prepare(QStringLiteral(
            "INSERT INTO runs (started_at_ms, program_version) VALUES (:started, :version)"));
        query.bindValue(QStringLiteral(":started"), millisecondsOf(run.startedAt));
        query.bindValue(QStringLiteral(":version"), QString::fromStdString(run.programVersion));
        if (auto failure = execute(query)) {
            return failure;
        }
        id = query.lastInsertId().toLongLong();
        return std::nullopt;
    });
    if (result.ok) {
        runId_ = id;
    }
    return result;
}

std::optional<SqlFailure> JournalWriter::insert(const JudgedAnswer& answer) {
    if (!insert_) {
        insert_ = std::make_unique<QSqlQuery>(connection_->database());
        if (!insert_->prepare(QStringLiteral(
                "INSERT INTO answers (run_id, answered_at_ms, local_day, char_mode, reverse_mode, "
                "digit_count, requested_display_us, measured_display_us, shown, typed, verdict, "
                "answer_time_ms, series_position, series_length, wrong_mask) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
            const SqlFailure failure = failureOf(insert_->lastError());
            insert_.reset();
            return failure;
        }
    }
    QSqlQuery& query = *insert_;
    const std::string expected = expectedAnswer(answer.shown, answer.reverseMode);
    query.bindValue(0, optionalInteger(runId_));
    query.bindValue(1, millisecondsOf(answer.answeredAt));
    query.bindValue(2, localDayOf(answer.answeredAt));
    query.bindValue(3, charModeCode(answer.charMode));
    query.bindValue(4, answer.reverseMode ? 1 : 0);
    query.bindValue(5, answer.digitCount);
    query.bindValue(6, static_cast<qint64>(answer.requestedDisplay.count()));
    query.bindValue(7, optionalInteger(answer.measuredDisplay
                                           ? std::optional<qint64>(answer.measuredDisplay->count())
                                           : std::nullopt));
    query.bindValue(8, QString::fromStdString(answer.shown));
    query.bindValue(9, QString::fromStdString(answer.typed));
    query.bindValue(10, verdictCode(answer.verdict));
    query.bindValue(11, static_cast<qint64>(answer.answerTime.count()));
    query.bindValue(12,
                    optionalInteger(answer.series ? std::optional<qint64>(answer.series->position)
                                                  : std::nullopt));
    query.bindValue(13, optionalInteger(answer.series ? std::optional<qint64>(answer.series->length)
                                                      : std::nullopt));
    query.bindValue(14, static_cast<qint64>(wrongMask(expected, answer.typed)));
    return execute(query);
}

JournalWriter::WriteResult JournalWriter::append(const JudgedAnswer& answer) {
    WriteResult result = inTransaction([&] { return insert(answer); });
    if (result.ok) {
        result.rowId = insert_->lastInsertId().toLongLong();
    }
    return result;
}

JournalWriter::WriteResult JournalWriter::appendAll(std::span<const JudgedAnswer> answers) {
    return inTransaction([&]() -> std::optional<SqlFailure> {
        for (const JudgedAnswer& answer : answers) {
            if (auto failure = insert(answer)) {
                return failure;
            }
        }
        return std::nullopt;
    });
}

JournalWriter::WriteResult JournalWriter::clear() {
    // Deleted rows are overwritten with zeros, and the file and its log are rewritten without
    // them, so nothing of the old answers can be read back from the file.
    if (auto failure = connection_ ? connection_->run(QStringLiteral("PRAGMA secure_delete = ON"))
                                   : std::optional<SqlFailure>(SqlFailure{0, QString()})) {
        return failed(*failure);
    }
    WriteResult result = inTransaction([this]() -> std::optional<SqlFailure> {
        if (auto failure = connection_->run(QStringLiteral("DELETE FROM answers"))) {
            return failure;
        }
        QSqlQuery query(connection_->database());
        query.prepare(QStringLiteral("DELETE FROM runs WHERE id IS NOT ?"));
        query.bindValue(0, optionalInteger(runId_));
        return execute(query);
    });
    if (result.ok) {
        // Both only tidy the file; a program reading it at the same moment may make them wait.
        (void)connection_->run(QStringLiteral("VACUUM"));
        (void)connection_->run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return result;
}

std::optional<bool> JournalWriter::recordingPreference() {
    if (!connection_) {
        return std::nullopt;
    }
    QSqlQuery query(connection_->database());
    if (!query.exec(QStringLiteral("SELECT value FROM settings WHERE key = 'recording'")) ||
        !query.next()) {
        return std::nullopt;
    }
    return query.value(0).toString() != QStringLiteral("off");
}

JournalWriter::WriteResult JournalWriter::setRecordingPreference(bool on) {
    return inTransaction([&]() -> std::optional<SqlFailure> {
        QSqlQuery query(connection_->database());
        query.prepare(
            QStringLiteral("INSERT INTO settings (key, value) VALUES ('recording', ?) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value"));
        query.bindValue(0, on ? QStringLiteral("on") : QStringLiteral("off"));
        return execute(query);
    });
}

}  // namespace rp::journal
