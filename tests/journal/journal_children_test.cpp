// Writers in processes of their own (journal_writer_child): killed at random moments, two at
// once on one file, in a folder they may not write, and with writes refused part way.

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <map>
#include <random>

#include "journal/journal_status.h"
#include "journal/sqlite/journal_reader.h"
#include "journal/sqlite/journal_writer.h"
#include "journal/sqlite/sql_connection.h"
#include "tests/journal/journal_test_support.h"

namespace rp::test {

using namespace rp::journal;
namespace {

using namespace std::chrono_literals;
using test::numberedAnswer;

// One "commit <row id> <seq>" line from a child: the row the answer went to and the sequence
// number it was made from, which expectCommitted turns back into numberedAnswer(seq, tag) to
// compare.
struct Commit {
    qint64 rowId = 0;
    qint64 seq = 0;
};

// Everything parse reads from a child's standard output; the -1 defaults stay when no status line
// was printed, as after a kill, so a missing status never looks like a real one.
struct ChildRun {
    std::vector<Commit> commits;
    int state = -1;
    int fault = -1;
    qint64 written = -1;
    qint64 dropped = -1;
    std::string detail;
    std::string output;
};

// Arguments every child takes: the journal path, the tag its answers are made under and how many
// answers to write; callers append further flags.
QStringList childArgs(const QString& path, const QString& tag, int count) {
    return {QStringLiteral("--path"), path, QStringLiteral("--tag"), tag, QStringLiteral("--count"),
            QString::number(count)};
}

// Reads the output line by line: a "commit" line of exactly three words adds a Commit, and a
// "status" line of exactly five words fills the counters and takes the whole next line as detail,
// since that text may hold spaces. Lines of other shapes are skipped, and if several status lines
// appear the last one wins.
ChildRun parse(const QByteArray& output) {
    ChildRun run;
    run.output = output.toStdString();
    const QList<QByteArray> lines = output.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> words = lines[i].split(' ');
        if (words.value(0) == "commit" && words.size() == 3) {
            run.commits.push_back({words[1].toLongLong(), words[2].toLongLong()});
        } else if (words.value(0) == "status" && words.size() == 5) {
            run.state = words[1].toInt();
            run.fault = words[2].toInt();
            run.written = words[3].toLongLong();
            run.dropped = words[4].toLongLong();
            run.detail = lines.value(i + 1).toStdString();
        }
    }
    return run;
}

// Runs a child to its end, two minutes at most, and parses its output. Non-fatal EXPECTs are used
// because gtest's ASSERT macros only work in functions returning void; a failed run is reported
// and still parsed, so the caller's own checks see it too.
ChildRun runChild(const QStringList& args) {
    QProcess child;
    child.start(QStringLiteral(JOURNAL_CHILD), args);
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    return parse(child.readAllStandardOutput());
}

// Every answer a child reported committed is in the file under its row id, exactly.
void expectCommitted(const QString& path, const std::vector<Commit>& commits, const QString& tag) {
    JournalReader reader(path);
    ASSERT_EQ(reader.open(), JournalReader::Opened::Journal) << reader.error().toStdString();
    // The limit is far above the rows any test here writes, so every stored answer is read;
    // indexing by row id lets each commit be found whatever order the reader returns. A failed
    // ASSERT below ends only this helper, not the calling test.
    const auto all = reader.latest(1'000'000);
    ASSERT_TRUE(all);
    std::map<qint64, JudgedAnswer> byRow;
    for (const StoredAnswer& stored : *all) {
        byRow.emplace(stored.id, stored.answer);
    }
    for (const Commit& commit : commits) {
        const auto found = byRow.find(commit.rowId);
        ASSERT_NE(found, byRow.end()) << "row " << commit.rowId << " was committed and is gone";
        EXPECT_EQ(found->second, numberedAnswer(commit.seq, tag.toStdString()));
    }
}

// Opens read-only with a five-second wait and runs SQLite's integrity check; a true result from
// open() is treated as failure, and only a single row reading "ok" passes, so any further error
// row fails.
bool passesIntegrityCheck(const QString& path) {
    SqlConnection connection(path, SqlConnection::Mode::ReadOnly, 5s);
    if (connection.open()) {
        return false;
    }
    QSqlQuery query(connection.database());
    return query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
           query.value(0).toString() == QStringLiteral("ok") && !query.next();
}

// Names of files moved aside as damaged; finding any after these runs means a kill, a race or a
// refused write was taken for damage.
QStringList corruptCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files);
}

TEST(JournalChildren, KilledWritersLoseNothingThatWasCommitted) {
    test::TempDir dir("killed");
    const QString path = dir.file(QStringLiteral("journal.sqlite"));
    std::mt19937 random(20261216);  // fixed, so a failing run can be repeated
    int roundsWithCommits = 0;
    // All 50 rounds reuse one file, so each child opens whatever the previous kill left behind;
    // the per-round tag keeps each round's check to its own answers.
    for (int round = 0; round < 50; ++round) {
        const QString tag = QStringLiteral("k%1").arg(round);
        QProcess child;
        child.start(QStringLiteral(JOURNAL_CHILD), childArgs(path, tag, 0));
        ASSERT_TRUE(child.waitForStarted(10000));
        // Every other round the kill falls anywhere from the start on (opening, creating,
        // checking the file); the others while answers are being written.
        const bool whileWriting = round % 2 == 1;
        QByteArray output;
        // In writing rounds, output is collected until a "commit" appears; waitForReadyRead
        // returns false after 30 s of silence or when the child ends, which also stops the loop.
        while (whileWriting && !output.contains("commit") && child.waitForReadyRead(30000)) {
            output += child.readAllStandardOutput();
        }
        // The random delay after that point is 0 to 100 ms in writing rounds and 0 to 250 ms in
        // the others.
        const int delay = std::uniform_int_distribution<int>(0, whileWriting ? 100 : 250)(random);
        QThread::msleep(static_cast<unsigned long>(delay));
        child.kill();  // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));
        // Output still buffered at the kill is read afterwards, so commits reported just before
        // the kill are checked as well.
        output += child.readAllStandardOutput();
        const ChildRun run = parse(output);
        roundsWithCommits += run.commits.empty() ? 0 : 1;

        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(delay) +
                     " ms after " + (whileWriting ? "its first commit" : "its start"));
        // A kill before the first commit may leave no file, or one without tables yet.
        if (QFileInfo::exists(path)) {
            ASSERT_TRUE(passesIntegrityCheck(path));
        }
        if (!run.commits.empty()) {
            expectCommitted(path, run.commits, tag);
        }
        ASSERT_TRUE(corruptCopies(dir.path()).isEmpty());
    }
    // Each of the 25 odd rounds waits for a commit before killing, so all of them should count
    // here; fewer means children stopped committing.
    EXPECT_GE(roundsWithCommits, 25);
}

TEST(JournalChildren, TwoWritersAtOnceBothAppendEverything) {
    test::TempDir dir("two-writers");
    // Several pairs that start together on a file that does not exist yet (both may find it
    // empty), and the last pair long enough to wait for each other many times.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const QString path = dir.file(QStringLiteral("journal-%1.sqlite").arg(round));
        // Round 7 writes 300 answers per child and the others 30, so the file must end with 600 or
        // 60 answers.
        const int each = round == 7 ? 300 : 30;
        QProcess first;
        QProcess second;
        // Both children are started back to back without waiting for either to run, so they may
        // open and create the file at the same moment.
        first.start(QStringLiteral(JOURNAL_CHILD), childArgs(path, QStringLiteral("first"), each));
        second.start(QStringLiteral(JOURNAL_CHILD),
                     childArgs(path, QStringLiteral("second"), each));
        ASSERT_TRUE(first.waitForFinished(120000));
        ASSERT_TRUE(second.waitForFinished(120000));
        const ChildRun one = parse(first.readAllStandardOutput());
        const ChildRun two = parse(second.readAllStandardOutput());
        // Each child must have stayed writable and written all its answers; none may be dropped
        // because the other held the file.
        for (const ChildRun* run : {&one, &two}) {
            EXPECT_EQ(run->state, static_cast<int>(JournalState::Writable)) << run->output;
            EXPECT_EQ(run->written, each);
            EXPECT_EQ(run->dropped, 0);
            EXPECT_EQ(run->commits.size(), static_cast<std::size_t>(each));
        }
        // Nothing moved aside, each child's commits found, and the total exactly both children's
        // answers together, so neither overwrote the other.
        ASSERT_TRUE(corruptCopies(dir.path()).isEmpty());
        expectCommitted(path, one.commits, QStringLiteral("first"));
        expectCommitted(path, two.commits, QStringLiteral("second"));
        JournalReader reader(path);
        ASSERT_EQ(reader.open(), JournalReader::Opened::Journal);
        EXPECT_EQ(reader.answerCount(), 2 * each);
        EXPECT_TRUE(passesIntegrityCheck(path));
    }
}

// A folder the writer may not change: root ignores permissions, so a root test runs the writer
// as the unprivileged user nobody.
class ReadOnlyFolder : public ::testing::Test {
  protected:
    // Gives the folder its write bit back; gtest calls TearDown before the members are destroyed,
    // so the TempDir can still delete its contents.
    void TearDown() override { ::chmod(dir_.path().toUtf8().constData(), 0755); }

    // Write permission is removed for everyone (0555) just before the child starts.
    ChildRun runInReadOnlyFolder(int count) {
        ::chmod(dir_.path().toUtf8().constData(), 0555);
        QStringList args = childArgs(path_, QStringLiteral("ro"), count);
        args << QStringLiteral("--as-nobody");
        return runChild(args);
    }

    // dir_ is declared before path_, so path_ is built from a folder that already exists.
    test::TempDir dir_{"read-only"};
    QString path_ = dir_.file(QStringLiteral("journal.sqlite"));
};

TEST_F(ReadOnlyFolder, NewJournalCannotBeMadeSoRecordingIsOff) {
    // With 3 answers and no way to create the file, all 3 count as dropped and none as written,
    // and the file must not appear.
    const ChildRun run = runInReadOnlyFolder(3);
    EXPECT_EQ(run.state, static_cast<int>(JournalState::Off)) << run.output;
    EXPECT_EQ(run.fault, static_cast<int>(JournalFault::FolderUnwritable));
    EXPECT_FALSE(run.detail.empty());
    EXPECT_EQ(run.written, 0);
    EXPECT_EQ(run.dropped, 3);
    EXPECT_FALSE(QFileInfo::exists(path_));
}

TEST_F(ReadOnlyFolder, ExistingJournalIsLeftAsItIs) {
    {
        JournalWriter writer(path_, 1s);
        ASSERT_EQ(writer.open().state, JournalState::Writable);
        ASSERT_TRUE(writer.append(numberedAnswer(1, "kept")).ok);
    }
    ::chmod(path_.toUtf8().constData(), 0444);
    // Byte snapshot taken before the child runs; comparing it afterwards shows the child changed
    // nothing in the file.
    const QByteArray before = test::readAll(path_);
    const ChildRun run = runInReadOnlyFolder(2);
    EXPECT_EQ(run.state, static_cast<int>(JournalState::Off)) << run.output;
    EXPECT_EQ(run.fault, static_cast<int>(JournalFault::FolderUnwritable));
    EXPECT_EQ(run.dropped, 2);
    EXPECT_EQ(test::readAll(path_), before);
    EXPECT_TRUE(corruptCopies(dir_.path()).isEmpty());
}

TEST(JournalChildren, RefusedWriteStopsRecordingAndKeepsWhatWasWritten) {
    test::TempDir dir("size-limit");
    const QString path = dir.file(QStringLiteral("journal.sqlite"));
    QStringList args = childArgs(path, QStringLiteral("limit"), 200);
    // 160 * 1024 = 163840 bytes, which 200 answers are meant to pass, so early writes succeed and
    // a later one is refused.
    args << QStringLiteral("--file-size-limit") << QString::number(160 * 1024);
    const ChildRun run = runChild(args);
    EXPECT_EQ(run.state, static_cast<int>(JournalState::Off)) << run.output;
    // Either fault is accepted, as the refusal may surface as a full disk or as a general write
    // failure.
    EXPECT_TRUE(run.fault == static_cast<int>(JournalFault::DiskFull) ||
                run.fault == static_cast<int>(JournalFault::WriteFailed))
        << run.output;
    EXPECT_GT(run.written, 0);
    // written + dropped = 200 checks that each answer was counted exactly once, whichever side it
    // fell on.
    EXPECT_EQ(run.written + run.dropped, 200);
    EXPECT_TRUE(passesIntegrityCheck(path));
    expectCommitted(path, run.commits, QStringLiteral("limit"));
}

}  // namespace
}  // namespace rp::test
