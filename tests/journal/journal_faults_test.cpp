// Files and folders the journal cannot use as they are: damaged files moved aside, a newer
// schema read but never written, a folder that cannot be written, a full disk. Training goes on
// in every case; the store only reports.

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>

#include <sys/mount.h>
#include <chrono>

#include "journal/journal_store.h"
#include "journal/sqlite/journal_reader.h"
#include "journal/sqlite/journal_writer.h"
#include "journal/sqlite/sql_connection.h"
#include "tests/journal/journal_test_support.h"

namespace rp::test {

using namespace rp::journal;
namespace {

using namespace std::chrono_literals;
using test::numberedAnswer;

// Upper bound on every wait for the store's background work in this file.
constexpr auto kWait = 30s;

// Opens a store on path, records answers numbered 1 to answers, waits until they are handled and
// returns the status; with 0 answers it only opens, which is enough to see whether a file was
// moved aside. The store is destroyed on return.
JournalStatus openAndRecord(const QString& path, int answers, const std::string& tag = "x") {
    JournalStore::Options options = test::storeOptions(path);
    JournalStore store(options);
    store.open();
    for (int i = 1; i <= answers; ++i) {
        store.record(numberedAnswer(i, tag));
    }
    EXPECT_TRUE(store.waitUntilIdle(kWait));
    return store.status();
}

// Row count as the reader sees it, or -1 when it cannot count.
qint64 answersIn(const QString& path) {
    JournalReader reader(path);
    EXPECT_EQ(reader.open(), JournalReader::Opened::Journal) << reader.error().toStdString();
    return reader.answerCount().value_or(-1);
}

// Same check as in the child tests but with a one-second wait: a true result from open() counts as
// failure, and only a single "ok" row passes.
bool passesIntegrityCheck(const QString& path) {
    SqlConnection connection(path, SqlConnection::Mode::ReadOnly, 1s);
    if (connection.open()) {
        return false;
    }
    QSqlQuery query(connection.database());
    return query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
           query.value(0).toString() == QStringLiteral("ok") && !query.next();
}

// A journal of 300 answers whose pages after the first few are overwritten: SQLite still opens
// it, and the integrity check finds the damage.
QByteArray damagedJournal(const QString& path) {
    {
        JournalWriter writer(path, 1s);
        EXPECT_EQ(writer.open().state, JournalState::Writable);
        std::vector<JudgedAnswer> answers;
        for (int i = 0; i < 300; ++i) {
            answers.push_back(numberedAnswer(i, "damaged"));
        }
        EXPECT_TRUE(writer.appendAll(answers).ok);
    }  // the last connection closing moves everything from the log into the file
    QByteArray bytes = test::readAll(path);
    // Treating the file as 4096-byte pages, at least 12 pages are required so the overwritten
    // range lies inside the file with pages after it; bytes 24576 to 40959, pages 6 to 9 counting
    // from 0, become the fill byte.
    EXPECT_GT(bytes.size(), 12 * 4096);
    bytes.replace(6 * 4096, 4 * 4096, QByteArray(4 * 4096, '\x5a'));
    return bytes;
}

// A valid SQLite database holding only a notes table, built at the scratch path; open() and run()
// give a false result on success, and the bytes are read once the connection has closed.
QByteArray otherProgramsDatabase(const QString& path) {
    {
        SqlConnection connection(path, SqlConnection::Mode::ReadWriteCreate, 1s);
        EXPECT_FALSE(connection.open());
        EXPECT_FALSE(connection.run(QStringLiteral("CREATE TABLE notes (body TEXT)")));
        EXPECT_FALSE(connection.run(QStringLiteral("INSERT INTO notes VALUES ('mine')")));
    }
    return test::readAll(path);
}

// One kind of unusable file: name labels the test and its folder, and make builds the file's
// bytes, using the scratch path when it needs a real database.
struct DamageCase {
    const char* name;
    QByteArray (*make)(const QString& scratch);
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideAndANewJournalStarted) {
    test::TempDir dir(std::string("damaged-") + GetParam().name);
    const QString path = dir.file(QStringLiteral("journal.sqlite"));
    const QByteArray original = GetParam().make(dir.file(QStringLiteral("scratch.sqlite")));
    // The damaged bytes go to the journal path with a stale -wal file beside them, to check that
    // the old log is not carried into the new journal.
    ASSERT_TRUE(test::writeAll(path, original));
    ASSERT_TRUE(test::writeAll(path + QStringLiteral("-wal"), QByteArray("stale log")));

    const JournalStatus status = openAndRecord(path, 3);
    EXPECT_EQ(status.state, JournalState::Writable);
    EXPECT_EQ(status.written, 3);
    // Expected name: the journal path, ".corrupt-", eight digits, "T", six digits and "Z", with
    // the path escaped since it may hold regex characters.
    const QRegularExpression name(
        QStringLiteral("^%1\\.corrupt-\\d{8}T\\d{6}Z$").arg(QRegularExpression::escape(path)));
    EXPECT_TRUE(name.match(status.movedAsideTo).hasMatch()) << status.movedAsideTo.toStdString();
    // The moved file must hold the original bytes unchanged.
    EXPECT_EQ(test::readAll(status.movedAsideTo), original);
    // The old log is not taken for the new journal's (SQLite drops an unusable one itself).
    EXPECT_FALSE(test::readAll(path + QStringLiteral("-wal")).contains("stale log"));
    EXPECT_EQ(answersIn(path), 3);
    EXPECT_TRUE(passesIntegrityCheck(path));

    // The new journal is sound: the next start moves nothing.
    EXPECT_TRUE(openAndRecord(path, 1).movedAsideTo.isEmpty());
}

// The last argument names each instance after its case; gtest accepts only letters, digits and
// underscores there, hence the underscores in the names.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(DamageCase{"text_file",
                                 [](const QString&) {
                                     return QByteArray("not a database at all\n").repeated(300);
                                 }},
                      DamageCase{"other_programs_database", otherProgramsDatabase},
                      DamageCase{"journal_failing_the_integrity_check", damagedJournal}),
    [](const auto& row) { return std::string(row.param.name); });

// Two files moved aside one right after the other must get different names; neither may overwrite
// the other, and each keeps its own content.
TEST(JournalFaults, TwoDamagedFilesInOneSecondKeepBoth) {
    test::TempDir dir("damaged-twice");
    const QString path = dir.file(QStringLiteral("journal.sqlite"));
    ASSERT_TRUE(test::writeAll(path, QByteArray("first").repeated(1000)));
    const QString first = openAndRecord(path, 0).movedAsideTo;
    ASSERT_TRUE(test::writeAll(path, QByteArray("second").repeated(1000)));
    const QString second = openAndRecord(path, 0).movedAsideTo;
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(test::readAll(first).startsWith("first"));
    EXPECT_TRUE(test::readAll(second).startsWith("second"));
}

TEST(JournalFaults, NewerSchemaIsReadButNeverWritten) {
    test::TempDir dir("newer");
    const QString path = dir.file(QStringLiteral("journal.sqlite"));
    // Four answers are written normally, then user_version is set to 7 by hand so the file reports
    // a newer schema.
    ASSERT_EQ(openAndRecord(path, 4).written, 4);
    {
        SqlConnection connection(path, SqlConnection::Mode::ReadWriteCreate, 1s);
        ASSERT_FALSE(connection.open());
        ASSERT_FALSE(connection.run(QStringLiteral("PRAGMA user_version = 7")));
    }
    // Snapshot taken after that connection closes; everything below must leave these bytes
    // unchanged.
    const QByteArray before = test::readAll(path);

    JournalStore::Options options = test::storeOptions(path);
    JournalStore store(options);
    store.open();
    ASSERT_TRUE(store.waitUntilIdle(kWait));
    // A record, a recording toggle and a clear: none may write to the file. The one record counts
    // as dropped, so dropped is 1 and written 0.
    store.record(numberedAnswer(5, "x"));
    store.setRecording(false);
    store.setRecording(true);
    store.clear();
    ASSERT_TRUE(store.waitUntilIdle(kWait));
    const JournalStatus status = store.status();
    EXPECT_EQ(status.state, JournalState::ReadOnly);
    EXPECT_EQ(status.fault, JournalFault::NewerSchema);
    EXPECT_EQ(status.fileVersion, 7);
    EXPECT_EQ(status.written, 0);
    EXPECT_EQ(status.dropped, 1);
    EXPECT_TRUE(status.movedAsideTo.isEmpty());

    // The reader still reads the file: version 7 and the 4 original answers.
    JournalReader reader(path);
    ASSERT_EQ(reader.open(), JournalReader::Opened::Journal);
    EXPECT_EQ(reader.fileVersion(), 7);
    EXPECT_EQ(reader.answerCount(), 4);
    EXPECT_EQ(test::readAll(path), before);
}

TEST(JournalFaults, FolderThatCannotBeMadeStopsRecording) {
    test::TempDir dir("no-folder");
    // A file stands where the folder would go.
    ASSERT_TRUE(test::writeAll(dir.file(QStringLiteral("recallpad")), QByteArray("a file")));
    // Recording 2 answers with no folder available drops both, and nothing is moved aside since no
    // file existed.
    const JournalStatus status =
        openAndRecord(dir.file(QStringLiteral("recallpad/journal.sqlite")), 2);
    EXPECT_EQ(status.state, JournalState::Off);
    EXPECT_EQ(status.fault, JournalFault::FolderUnwritable);
    EXPECT_FALSE(status.detail.isEmpty());
    EXPECT_EQ(status.dropped, 2);
    EXPECT_TRUE(status.movedAsideTo.isEmpty());
}

// A real full disk: a tiny memory file system, where the system allows mounting one.
class FullDisk : public ::testing::Test {
  protected:
    // Mounts a 160 KiB tmpfs over the test folder; mounting needs privileges, so without them the
    // test is skipped.
    void SetUp() override {
        if (::mount("tmpfs", mountPoint_.toUtf8().constData(), "tmpfs", 0, "size=160k") != 0) {
            GTEST_SKIP() << "cannot mount a small file system here (needs root); the test with a "
                            "file-size limit covers a refused write";
        }
        mounted_ = true;
    }
    void TearDown() override {
        // MNT_DETACH unmounts even while a file is still open, and this runs before dir_ is
        // destroyed, so the TempDir then removes its own folder.
        if (mounted_) {
            ::umount2(mountPoint_.toUtf8().constData(), MNT_DETACH);
        }
    }

    test::TempDir dir_{"full-disk"};
    // dir_ is declared first, so its path exists when mountPoint_ copies it.
    QString mountPoint_ = dir_.path();
    bool mounted_ = false;
};

TEST_F(FullDisk, StopsRecordingForTheRestOfTheRun) {
    const QString path = mountPoint_ + QStringLiteral("/journal.sqlite");
    JournalStore::Options options = test::storeOptions(path);
    JournalStore store(options);
    store.open();
    int recorded = 0;
    // One answer at a time, waiting after each, so the loop stops at the first answer the full
    // disk refused; 2000 caps it in case the disk never fills.
    while (store.status().state != JournalState::Off && recorded < 2000) {
        store.record(numberedAnswer(++recorded, "full"));
        ASSERT_TRUE(store.waitUntilIdle(kWait));
    }
    const JournalStatus status = store.status();
    ASSERT_EQ(status.state, JournalState::Off);
    EXPECT_EQ(status.fault, JournalFault::DiskFull) << status.detail.toStdString();
    // Only that last answer was dropped and all before it were written, so written = recorded - 1.
    EXPECT_EQ(status.dropped, 1);
    EXPECT_EQ(status.written, recorded - 1);

    // Recording stays off for the rest of the run.
    store.record(numberedAnswer(++recorded, "full"));
    ASSERT_TRUE(store.waitUntilIdle(kWait));
    // After the fault the store stays Off, so the next answer is dropped too, making 2.
    EXPECT_EQ(store.status().dropped, 2);

    EXPECT_TRUE(passesIntegrityCheck(path));
    // The file stays sound and holds exactly the answers reported written.
    EXPECT_EQ(answersIn(path), status.written);
}

}  // namespace
}  // namespace rp::test
