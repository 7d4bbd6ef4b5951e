// The real recallpad program on the command line: --export-journal, --version, --help and the
// errors, with the journal in a private data folder.

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>

#include "journal/answer_csv.h"
#include "journal/sqlite/journal_writer.h"
#include "platform/program_identity.h"
#include "tests/journal/journal_test_support.h"

namespace rp::test {

using namespace rp::journal;
namespace {

using namespace std::chrono_literals;

// Result of one program run; exitCode stays -1 when the program crashed or was killed instead of
// exiting normally.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class JournalCommandLine : public ::testing::Test {
  protected:
    // Points XDG_DATA_HOME into this test's folder, where the tests expect the program to keep its
    // journal at journal_, and uses Qt's offscreen platform so no display is needed.
    Outcome run(const QStringList& args, int waitMs = 30000) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir_.file(QStringLiteral("data")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(RECALLPAD_PROGRAM), args);
        EXPECT_TRUE(program.waitForFinished(waitMs));
        return Outcome{program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                       program.readAllStandardOutput(), program.readAllStandardError()};
    }

    // Fills journal_ directly through the writer before the program runs; the writer's scope
    // closes its connection first.
    void writeJournal(const std::vector<JudgedAnswer>& answers) {
        JournalWriter writer(journal_, 1s);
        ASSERT_EQ(writer.open().state, JournalState::Writable);
        ASSERT_TRUE(writer.appendAll(answers).ok);
    }

    // The expected CSV: the same answers passed through AnswerCsvWriter, whose blocks are gathered
    // into one string, so each test compares the program's output with it byte for byte.
    static QByteArray csvOf(const std::vector<JudgedAnswer>& answers) {
        std::string all;
        AnswerCsvWriter writer([&all](std::string_view block) {
            all += block;
            return true;
        });
        for (const JudgedAnswer& answer : answers) {
            writer.add(answer);
        }
        EXPECT_TRUE(writer.finish());
        return QByteArray::fromStdString(all);
    }

    // Named after the running test, so each test has a folder of its own.
    test::TempDir dir_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // Where the program is expected to keep its journal under the data folder set in run().
    QString journal_ = dir_.file(QStringLiteral("data/recallpad/journal.sqlite"));
};

// 25 answers with sequence numbers 0 to 24 and tag "cli"; called once to write and once to build
// the expected CSV, so both calls must give equal answers.
std::vector<JudgedAnswer> someAnswers() {
    std::vector<JudgedAnswer> answers;
    for (int i = 0; i < 25; ++i) {
        answers.push_back(test::numberedAnswer(i, "cli"));
    }
    return answers;
}

TEST_F(JournalCommandLine, ExportsEveryAnswerToTheFile) {
    writeJournal(someAnswers());
    const QString out = dir_.file(QStringLiteral("answers.csv"));
    const Outcome result = run({QStringLiteral("--export-journal"), out});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty());
    EXPECT_EQ(test::readAll(out), csvOf(someAnswers()));
}

TEST_F(JournalCommandLine, ExportsToStandardOutput) {
    writeJournal(someAnswers());
    const Outcome result = run({QStringLiteral("--export-journal"), QStringLiteral("-")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, csvOf(someAnswers()));
}

TEST_F(JournalCommandLine, NoJournalYetGivesTheHeaderAlone) {
    const QString out = dir_.file(QStringLiteral("answers.csv"));
    // Uses the --export-journal=FILE form; with no journal the output is only the header that
    // csvOf gives for no answers.
    const Outcome result = run({QStringLiteral("--export-journal=") + out});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(test::readAll(out), csvOf({}));
    EXPECT_FALSE(QFileInfo::exists(journal_));  // exporting makes no journal
}

TEST_F(JournalCommandLine, UnwritableFileFailsWithAMessage) {
    writeJournal(someAnswers());
    // The folders no/folder do not exist, so the file cannot be created.
    const Outcome result =
        run({QStringLiteral("--export-journal"), dir_.file(QStringLiteral("no/folder/a.csv"))});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.startsWith("recallpad: cannot write ")) << result.err.toStdString();
}

TEST_F(JournalCommandLine, OtherFileInThePlaceOfTheJournalFailsAndIsLeftAlone) {
    ASSERT_TRUE(QDir().mkpath(dir_.file(QStringLiteral("data/recallpad"))));
    // 300 copies of one text line; the file must come through byte for byte, and no CSV file may
    // be made.
    const QByteArray text = QByteArray("not a journal\n").repeated(300);
    ASSERT_TRUE(test::writeAll(journal_, text));
    const QString out = dir_.file(QStringLiteral("answers.csv"));
    const Outcome result = run({QStringLiteral("--export-journal"), out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.startsWith("recallpad: cannot read the journal "))
        << result.err.toStdString();
    EXPECT_EQ(test::readAll(journal_), text);
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(JournalCommandLine, VersionIsTheProgramsVersion) {
    const Outcome result = run({QStringLiteral("--version")});
    EXPECT_EQ(result.exitCode, 0);
    // The version the splash and About windows show, "Version 2.81.1000".
    const std::string shown(kVersionText.substr(kVersionText.find(' ') + 1));
    EXPECT_EQ(result.out.toStdString(), "recallpad " + shown + "\n");
}

TEST_F(JournalCommandLine, HelpNamesTheOptions) {
    const Outcome result = run({QStringLiteral("--help")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.contains("--export-journal <FILE>")) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains("--version"));
}

TEST_F(JournalCommandLine, WrongArgumentsFail) {
    // An unknown option, --export-journal without its FILE, and a bare word: each must end with
    // exit code 1 and a message on standard error.
    for (const QStringList& args : {QStringList{QStringLiteral("--no-such-option")},
                                    QStringList{QStringLiteral("--export-journal")},
                                    QStringList{QStringLiteral("somefile")}}) {
        const Outcome result = run(args);
        EXPECT_EQ(result.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
}

TEST_F(JournalCommandLine, WithoutArgumentsTheTrainerStarts) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(RECALLPAD_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    // A command would have ended by now; the trainer waits for its user.
    EXPECT_FALSE(program.waitForFinished(1500));
    // waitForFinished returned false after 1.5 s, so the program was still running; kill and a
    // last wait end and reap it.
    program.kill();
    program.waitForFinished();
}

}  // namespace
}  // namespace rp::test
