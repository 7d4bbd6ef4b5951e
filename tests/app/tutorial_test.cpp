/*
 * Checks the tutorial item against real files. A fixture makes a fresh folder for each test under
 * the system temporary directory, with an empty vlthlp subfolder, and may write index.htm there.
 * It then calls openTutorial or runTutorialItem with canOpenForReading as the presence check.
 * RecordingShell keeps the paths the item asked to open and ScriptedDialogs keeps the message
 * boxes it showed, so each test reads back what its clicks did. The TutorialPath tests need no
 * fixture, since they only join names or pass their own check.
 */
#include "app/tutorial.h"

#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rp::test {
namespace {

namespace fs = std::filesystem;

class TutorialItem : public ::testing::Test {
  protected:
    void SetUp() override {
        // The seed and the test name give each test, and each seeded run of the suite, a folder of
        // its own.
        folder_ =
            fs::temp_directory_path() /
            ("rp-tutorial-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever a run that stopped before TearDown left under the same name.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "vlthlp");
    }
    void TearDown() override { fs::remove_all(folder_); }

    [[nodiscard]] std::string page() const { return (folder_ / "vlthlp" / "index.htm").string(); }
    void writePage(const std::string& content) const { std::ofstream(page()) << content; }
    // Unlike runTutorialItem, openTutorial takes no dialogs, so a missing page shows only in the
    // returned outcome.
    [[nodiscard]] TutorialOutcome click() {
        return openTutorial(folder_.string(), canOpenForReading, shell_);
    }

    fs::path folder_;
    RecordingShell shell_;
    ScriptedDialogs dialogs_;
};

TEST_F(TutorialItem, PresentPageIsOpenedWithItsExactPathOnEveryClick) {
    writePage("<html></html>");
    EXPECT_EQ(click(), TutorialOutcome::Opened);
    EXPECT_EQ(click(), TutorialOutcome::Opened);
    EXPECT_EQ(shell_.opened(), (std::vector<std::string>{page(), page()}));
}

TEST_F(TutorialItem, EmptyPageStillCountsAsPresent) {
    writePage("");
    EXPECT_EQ(click(), TutorialOutcome::Opened);
    EXPECT_EQ(shell_.opened(), std::vector<std::string>{page()});
}

TEST_F(TutorialItem, MissingPageShowsTheMessageOncePerClickAndOpensNothing) {
    runTutorialItem(folder_.string(), canOpenForReading, shell_, dialogs_);
    runTutorialItem(folder_.string(), canOpenForReading, shell_, dialogs_);
    EXPECT_TRUE(shell_.opened().empty());
    ASSERT_EQ(dialogs_.asked().size(), 2U);
    EXPECT_EQ(dialogs_.asked()[0].text, "Helpview error (no html)");
    EXPECT_EQ(dialogs_.asked()[0].title, "");
    EXPECT_EQ(dialogs_.asked()[0].buttons, Buttons::Ok);
}

// The page's path is made a folder, so the name exists, yet the test expects canOpenForReading to
// turn it down and nothing to reach the shell.
TEST_F(TutorialItem, FolderInThePagesPlaceIsNoPage) {
    fs::create_directories(page());
    EXPECT_EQ(click(), TutorialOutcome::PageMissing);
    EXPECT_TRUE(shell_.opened().empty());
}

TEST_F(TutorialItem, ShellResultIsNotWaitedForAndNoMessageFollowsAnOpen) {
    writePage("x");
    runTutorialItem(folder_.string(), canOpenForReading, shell_, dialogs_);
    EXPECT_EQ(shell_.opened().size(), 1U);
    EXPECT_TRUE(dialogs_.asked().empty());
}

TEST(TutorialPath, JoinsTheFixedNamesAndCutsTheFolderAtItsFirstNul) {
    using namespace std::string_literals;
    EXPECT_EQ(tutorialPagePath("/usr/share/recallpad"), "/usr/share/recallpad/vlthlp/index.htm");
    // The s suffix keeps the NUL and the bytes after it inside the std::string; a plain literal
    // would already end at the NUL and leave the cut unchecked.
    EXPECT_EQ(tutorialPagePath("/opt/rp\0garbage"s), "/opt/rp/vlthlp/index.htm");
}

TEST(TutorialPath, TheCheckIsAskedAboutThePagePathOnly) {
    std::vector<std::string> asked;
    RecordingShell shell;
    // The check records every path it is given and answers false, so the page counts as missing
    // and exactly one path must have been asked about.
    const auto outcome = openTutorial(
        "/sys/folder",
        [&](const std::string& path) {
            asked.push_back(path);
            return false;
        },
        shell);
    EXPECT_EQ(outcome, TutorialOutcome::PageMissing);
    EXPECT_EQ(asked, std::vector<std::string>{"/sys/folder/vlthlp/index.htm"});
}

}  // namespace
}  // namespace rp::test
