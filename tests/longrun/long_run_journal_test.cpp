// The long run of 10,000 problems with every judged answer written into a real SQLite training
// journal, at its usual place under a private XDG_DATA_HOME, as the running program writes it
// (one queued answer at a time, a transaction each, on the store's own thread). Read back after
// the store has closed, the file holds exactly the answers judged, in the order judged.

#include <unistd.h>
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "journal/answer_from_engine.h"
#include "journal/journal_backend.h"
#include "journal/journal_paths.h"
#include "journal/journal_store.h"
#include "journal/sqlite/sqlite_backend.h"
#include "tests/longrun/long_run.h"

namespace rp::test::longrun {
namespace {

using namespace std::chrono_literals;
using journal::JudgedAnswer;

// What the program does with each report: a journal row, queued in the store; the rows are also
// kept here to compare the file with.
class JournalFeed final : public AnswerListener {
  public:
    explicit JournalFeed(journal::AnswerRecorder& store) : store_(store) {}

    void answerJudged(const AnswerReport& report) override {
        judged.push_back(journal::judgedAnswerOf(report, std::chrono::system_clock::now()));
        store_.record(judged.back());
    }

    std::vector<JudgedAnswer> judged;

  private:
    journal::AnswerRecorder& store_;
};

// A private data folder for this process, removed afterwards.
class PrivateDataHome {
  public:
    PrivateDataHome()
        : path_(std::filesystem::temp_directory_path() /
                ("rp-longrun-journal-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
    }
    ~PrivateDataHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateDataHome(const PrivateDataHome&) = delete;
    PrivateDataHome& operator=(const PrivateDataHome&) = delete;

    [[nodiscard]] QString path() const { return QString::fromStdString(path_.string()); }

  private:
    std::filesystem::path path_;
};

std::vector<JudgedAnswer> readBack(const QString& path) {
    std::vector<JudgedAnswer> rows;
    const auto reader = journal::sqliteJournalBackend().reader(path);
    EXPECT_EQ(reader->open(), journal::JournalQueries::Opened::Journal)
        << reader->error().toStdString();
    EXPECT_TRUE(reader->forEachAnswer(std::nullopt, [&rows](const JudgedAnswer& row) {
        rows.push_back(row);
        return true;
    })) << reader->error().toStdString();
    return rows;
}

TEST(LongRunJournalTest, TenThousandProblemsAreReadBackFromTheJournalInOrder) {
    const PrivateDataHome home;
    const QString path = journal::defaultJournalPath();
    ASSERT_EQ(path, home.path() + QStringLiteral("/recallpad/journal.sqlite"));

    const auto started = std::chrono::steady_clock::now();
    std::vector<JudgedAnswer> judged;
    {
        journal::JournalStore::Options options;  // the default place
        options.backend = &journal::sqliteJournalBackend();
        options.programVersion = "long run";
        journal::JournalStore store(options);
        store.open();
        JournalFeed feed(store);
        LongRun run(seedFromEnvironment(), kLongSeries, &feed);
        ASSERT_EQ(run.run(), "");
        ASSERT_TRUE(store.waitUntilIdle(300s));
        const journal::JournalStatus status = store.status();
        EXPECT_EQ(status.state, journal::JournalState::Writable);
        EXPECT_EQ(status.written, static_cast<std::int64_t>(feed.judged.size()));
        EXPECT_EQ(status.dropped, 0);
        judged = std::move(feed.judged);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(judged.size(), static_cast<std::size_t>(kLongSeries.problems));

    const std::vector<JudgedAnswer> rows = readBack(path);
    ASSERT_EQ(rows.size(), judged.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        JudgedAnswer expected = judged[i];
        // The file keeps the moment to the millisecond.
        expected.answeredAt =
            std::chrono::time_point_cast<std::chrono::milliseconds>(expected.answeredAt);
        ASSERT_EQ(rows[i], expected)
            << "answer " << i + 1 << ": \"" << rows[i].typed << "\" to \"" << rows[i].shown << "\"";
    }

    // The run gave the file every kind of answer to keep.
    std::array<int, 3> verdicts{};
    std::array<int, 3> modes{};
    int reversed = 0;
    int inSeries = 0;
    int lastOfSeries = 0;
    for (const JudgedAnswer& row : rows) {
        ++verdicts.at(static_cast<std::size_t>(row.verdict));
        ++modes.at(static_cast<std::size_t>(row.charMode));
        reversed += row.reverseMode ? 1 : 0;
        inSeries += row.series ? 1 : 0;
        lastOfSeries += row.series && row.series->position == row.series->length ? 1 : 0;
        EXPECT_TRUE(row.measuredDisplay.has_value());
    }
    for (int count : verdicts) {
        EXPECT_GT(count, 0);
    }
    for (int count : modes) {
        EXPECT_GT(count, 0);
    }
    EXPECT_GT(reversed, 0);
    EXPECT_GT(inSeries, kLongSeries.problems / 2);
    EXPECT_GE(lastOfSeries, 3);
    std::printf("%zu answers judged, written and read back in %.1f s; the file is %.1f MB\n",
                rows.size(), seconds,
                static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0));
}

}  // namespace
}  // namespace rp::test::longrun
