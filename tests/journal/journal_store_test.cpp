// The journal store on real SQLite files: answers written on the worker thread and read back in
// order, the file's form, the recording switch kept across runs, and emptying.

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <chrono>
#include <vector>

#include "journal/journal_paths.h"
#include "journal/journal_store.h"
#include "journal/sqlite/journal_reader.h"
#include "journal/sqlite/journal_schema.h"
#include "journal/sqlite/sql_connection.h"
#include "tests/journal/journal_test_support.h"

namespace rp::test {

using namespace rp::journal;
namespace {

using namespace std::chrono_literals;
using test::numberedAnswer;

constexpr auto kWait = 30s;

// Fixes the program version and run start so the runs table can be checked exactly. 495000 hours
// after the clock's epoch is 495000 × 3600 × 1000 = 1,782,000,000,000 ms, which is the
// started_at_ms value the file-form test expects.
JournalStore::Options optionsFor(const QString& path) {
    JournalStore::Options options = test::storeOptions(path);
    options.programVersion = "2.81.1000";
    options.runStartedAt = std::chrono::system_clock::time_point{std::chrono::hours{495000}};
    return options;
}

// Reads the file back through JournalReader rather than through the store, so a test sees what
// reached disk. The callback returns true so that it goes on through every answer. EXPECT is used
// instead of ASSERT because this function returns a value.
std::vector<JudgedAnswer> everyAnswer(const QString& path) {
    JournalReader reader(path);
    EXPECT_EQ(reader.open(), JournalReader::Opened::Journal) << reader.error().toStdString();
    std::vector<JudgedAnswer> answers;
    EXPECT_TRUE(reader.forEachAnswer(std::nullopt, [&](const JudgedAnswer& answer) {
        answers.push_back(answer);
        return true;
    }));
    return answers;
}

// Runs one integer query on its own read-only connection, which waits up to 1 s. A query that
// yields no value gives -1, which no count checked here can equal.
qint64 integerIn(const QString& path, const QString& sql) {
    SqlConnection connection(path, SqlConnection::Mode::ReadOnly, 1s);
    EXPECT_FALSE(connection.open());
    return connection.integer(sql).value_or(-1);
}

class JournalStoreTest : public ::testing::Test {
  protected:
    // Each test gets a folder named after itself, so no two tests share a journal. The journal
    // sits two folders below it, and TempDir does not create those folders, so the store must
    // create them when it opens.
    test::TempDir dir_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    QString path_ = dir_.file(QStringLiteral("data/recallpad/journal.sqlite"));
};

// The inner scope destroys the store before the file is read back. Comparing whole vectors checks
// the order of the answers as well as every field.
TEST_F(JournalStoreTest, WritesEveryAnswerInOrderAndReadsItBack) {
    std::vector<JudgedAnswer> recorded;
    {
        JournalStore store(optionsFor(path_));
        store.open();
        for (int i = 1; i <= 40; ++i) {
            recorded.push_back(numberedAnswer(i, "run"));
            store.record(recorded.back());
        }
        // record() only queues an answer. Waiting until idle is what makes the written and dropped
        // counts below final.
        ASSERT_TRUE(store.waitUntilIdle(kWait));
        const JournalStatus status = store.status();
        EXPECT_EQ(status.state, JournalState::Writable);
        EXPECT_EQ(status.written, 40);
        EXPECT_EQ(status.dropped, 0);
    }
    EXPECT_EQ(everyAnswer(path_), recorded);
}

// Answers recorded before open() are kept in the queue, and open() then writes both of them.
TEST_F(JournalStoreTest, AnswersRecordedBeforeOpeningWaitInTheQueue) {
    JournalStore store(optionsFor(path_));
    store.record(numberedAnswer(1, "early"));
    store.record(numberedAnswer(2, "early"));
    store.open();
    ASSERT_TRUE(store.waitUntilIdle(kWait));
    EXPECT_EQ(everyAnswer(path_).size(), 2u);
}

// There is no waitUntilIdle here, so the destructor alone must write all 25 queued answers before
// the file is read.
TEST_F(JournalStoreTest, DestroyingTheStoreWritesWhatIsQueued) {
    {
        JournalStore store(optionsFor(path_));
        store.open();
        for (int i = 1; i <= 25; ++i) {
            store.record(numberedAnswer(i, "late"));
        }
    }
    EXPECT_EQ(everyAnswer(path_).size(), 25u);
}

// Two stores open the same file one after the other. Each adds its own row to runs with the same
// fixed start and version, and each writes one answer (v-0, then v-1).
TEST_F(JournalStoreTest, FileIsAWalJournalWithItsVersionAndOneRowPerRun) {
    for (int run = 0; run < 2; ++run) {
        JournalStore store(optionsFor(path_));
        store.open();
        store.record(numberedAnswer(run, "v"));
        ASSERT_TRUE(store.waitUntilIdle(kWait));
    }
    SqlConnection connection(path_, SqlConnection::Mode::ReadOnly, 1s);
    // As in integerIn, the test requires open() to return false here before it queries the file.
    ASSERT_FALSE(connection.open());
    QSqlQuery mode(connection.database());
    ASSERT_TRUE(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
    EXPECT_EQ(mode.value(0).toString(), QStringLiteral("wal"));
    EXPECT_EQ(connection.integer(QStringLiteral("PRAGMA user_version")), kSchemaVersion);
    EXPECT_EQ(connection.integer(QStringLiteral("PRAGMA application_id")), kApplicationId);
    QSqlQuery runs(connection.database());
    ASSERT_TRUE(runs.exec(QStringLiteral("SELECT started_at_ms, program_version FROM runs")));
    int rows = 0;
    while (runs.next()) {
        ++rows;
        // 495000 h × 3600 s × 1000 ms = 1,782,000,000,000 ms, taken from optionsFor's run start.
        EXPECT_EQ(runs.value(0).toLongLong(), 495000LL * 3600 * 1000);
        EXPECT_EQ(runs.value(1).toString(), QStringLiteral("2.81.1000"));
    }
    EXPECT_EQ(rows, 2);
    // Each answer belongs to the run that wrote it.
    EXPECT_EQ(connection.integer(QStringLiteral(
                  "SELECT count(DISTINCT run_id) FROM answers WHERE run_id IS NOT NULL")),
              2);
}

TEST_F(JournalStoreTest, DefaultPlaceIsTheProgramsDataFolder) {
    // The variable is redirected only around the defaultJournalPath call and is restored right
    // after it, so later code sees the old value again.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir_.file(QStringLiteral("xdg")).toUtf8());
    const QString path = defaultJournalPath();
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(path, dir_.file(QStringLiteral("xdg/recallpad/journal.sqlite")));
    {
        // A store given default options takes its path from defaultJournalPath, which is read here
        // with the restored environment.
        JournalStore store(JournalStore::Options{});
        EXPECT_EQ(store.path(), defaultJournalPath());
    }
}

TEST_F(JournalStoreTest, RecordingSwitchedOffStaysOffInLaterRuns) {
    {
        JournalStore store(optionsFor(path_));
        store.open();
        ASSERT_TRUE(store.waitUntilIdle(kWait));
        EXPECT_TRUE(store.recording());
        store.record(numberedAnswer(1, "on"));
        // Switching recording off applies to answers recorded after the call. Answer 1 is written
        // and answer 2 is not.
        store.setRecording(false);
        store.record(numberedAnswer(2, "off"));
        ASSERT_TRUE(store.waitUntilIdle(kWait));
    }
    {
        // The second store starts with recording off. The switch set in the first run must
        // therefore be kept with the journal file itself.
        JournalStore store(optionsFor(path_));
        store.open();
        ASSERT_TRUE(store.waitUntilIdle(kWait));
        EXPECT_FALSE(store.recording());
        store.record(numberedAnswer(3, "off"));
        store.setRecording(true);
        store.record(numberedAnswer(4, "on"));
        ASSERT_TRUE(store.waitUntilIdle(kWait));
        EXPECT_EQ(store.status().dropped, 0);  // not recording by choice is no fault
    }
    const std::vector<JudgedAnswer> answers = everyAnswer(path_);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].shown, "on-1");
    EXPECT_EQ(answers[1].shown, "on-4");
    // The second run wrote no row until recording was switched on again, then one.
    EXPECT_EQ(integerIn(path_, QStringLiteral("SELECT count(*) FROM runs")), 2);
}

TEST_F(JournalStoreTest, EmptyingLeavesNoTraceOfTheAnswers) {
    JournalStore store(optionsFor(path_));
    store.open();
    for (int i = 1; i <= 30; ++i) {
        // Each answer carries a marker that can be searched for as raw bytes in the files
        // afterwards.
        store.record(numberedAnswer(i, "secretmarker"));
    }
    // clear() runs behind the 30 queued records, so by the time the store is idle they have been
    // written and then removed.
    store.clear();
    ASSERT_TRUE(store.waitUntilIdle(kWait));
    EXPECT_TRUE(everyAnswer(path_).empty());
    // Emptying removes answers but keeps the row of the run that is still going.
    EXPECT_EQ(integerIn(path_, QStringLiteral("SELECT count(*) FROM runs")), 1);
    // An empty suffix checks the main file and "-wal" checks the write-ahead log. Neither may
    // still hold the marker's bytes.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        EXPECT_FALSE(test::readAll(path_ + suffix).contains("secretmarker"))
            << suffix.toStdString();
    }
    // Recording goes on after emptying.
    store.record(numberedAnswer(31, "after"));
    ASSERT_TRUE(store.waitUntilIdle(kWait));
    EXPECT_EQ(everyAnswer(path_).size(), 1u);
}

TEST_F(JournalStoreTest, WithoutItsModuleTheStoreStopsRecording) {
    // No backend given: the store looks for the installed module beside the program, and this
    // test program has none.
    JournalStore::Options options;
    options.path = path_;
    JournalStore store(options);
    // No backend is given in the options and no module is found, so backend() stays null.
    EXPECT_EQ(store.backend(), nullptr);
    store.open();
    store.record(numberedAnswer(1, "lost"));
    ASSERT_TRUE(store.waitUntilIdle(kWait));
    const JournalStatus status = store.status();
    EXPECT_EQ(status.state, JournalState::Off);
    EXPECT_EQ(status.fault, JournalFault::Unavailable);
    EXPECT_TRUE(status.detail.contains(QStringLiteral("librecallpad_journal_sqlite.so")))
        << status.detail.toStdString();
    // Here the answer counts as dropped, unlike answers skipped by switching recording off. No
    // file is created at the path.
    EXPECT_EQ(status.dropped, 1);
    EXPECT_FALSE(QFileInfo::exists(path_));
}

TEST_F(JournalStoreTest, CommitsAreReportedWithTheirRowIds) {
    std::vector<std::pair<qint64, std::string>> commits;
    // The callback may run on the store's worker thread, so the list is filled under a lock and
    // read under the same lock after idle.
    std::mutex mutex;
    JournalStore::Options options = optionsFor(path_);
    options.afterCommit = [&](qint64 rowId, const JudgedAnswer& answer) {
        std::lock_guard lock(mutex);
        commits.emplace_back(rowId, answer.shown);
    };
    JournalStore store(options);
    store.open();
    store.record(numberedAnswer(7, "c"));
    store.record(numberedAnswer(8, "c"));
    ASSERT_TRUE(store.waitUntilIdle(kWait));
    std::lock_guard lock(mutex);
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_EQ(commits[0].second, "c-7");
    // Row ids grow in commit order. Only the text of the first answer is checked.
    EXPECT_LT(commits[0].first, commits[1].first);
}

}  // namespace
}  // namespace rp::test
