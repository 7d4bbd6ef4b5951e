/*
 * Checks how locateSysInfoTool picks a tool and how startSysInfo acts on the result. The key
 * store's PATH value wins first, taken as written. Next comes the location key's folder, but only
 * when msinfo32 exists in it. The search path comes last, using only absolute folders and
 * executable files. startSysInfo launches what was found; when nothing is found or the launch
 * fails, it shows one untitled OK message instead.
 */
#include "about/sysinfo.h"

#include "tests/doubles/fake_process_launcher.h"
#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_dialogs.h"
#include "tests/doubles/temp_folder.h"

#include <gtest/gtest.h>

namespace rp::test {
namespace {

// Section header for the PATH value consulted first.
constexpr const char* kPathKey =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n";
// Section header whose MSINFO value names a folder to look in.
constexpr const char* kLocationKey =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n";

class SysInfoLookup : public ::testing::Test {
  protected:
    // An empty store yields a path to a file that does not exist, so the key store contributes
    // nothing.
    [[nodiscard]] SysInfoSources sources(const std::string& store,
                                         const std::string& searchPath) const {
        const auto file =
            store.empty() ? folder_.path() / "no-store.conf" : folder_.write("sysinfo.conf", store);
        return {file, searchPath};
    }
    [[nodiscard]] std::string bin() const { return (folder_.path() / "bin").string(); }
    // Writes an executable script that exits at once, enough for the executable check and for the
    // fake launcher.
    std::filesystem::path tool(const std::string& relative) const {
        return folder_.write(relative, "#!/bin/sh\nexit 0\n", true);
    }

    test::TempFolder folder_;
};

// The PATH value is taken even though /nowhere/msinfo does not exist and an executable tool sits
// on the search path.
TEST_F(SysInfoLookup, FirstKeyValueIsTakenEvenWhenItsFileIsMissing) {
    tool("bin/hardinfo");
    const SysInfoTool found =
        locateSysInfoTool(sources(std::string(kPathKey) + "PATH=/nowhere/msinfo\n", bin()));
    EXPECT_EQ(found.origin, SysInfoOrigin::KeyStorePath);
    EXPECT_EQ(found.program, "/nowhere/msinfo");
}

TEST_F(SysInfoLookup, LocationKeyCountsOnlyWhenTheToolFileExists) {
    const std::string store =
        std::string(kLocationKey) + "MSINFO=" + (folder_.path() / "tools").string() + "\n";
    // The folder named by the key has no msinfo32 yet, so the result is NotFound; once the file is
    // created, that file is the program.
    EXPECT_EQ(locateSysInfoTool(sources(store, "")).origin, SysInfoOrigin::NotFound);
    const auto file = tool("tools/msinfo32");
    const SysInfoTool found = locateSysInfoTool(sources(store, ""));
    EXPECT_EQ(found.origin, SysInfoOrigin::KeyStoreLocation);
    EXPECT_EQ(found.program, file.string());
}

TEST_F(SysInfoLookup, SearchPathIsTheLastResortAndSkipsRelativeAndPlainFiles) {
    folder_.write("bin/hardinfo2", "not executable");
    const auto executable = tool("bin/hardinfo");
    const auto later = tool("later/kinfocenter");
    // The empty entry, "." and "relative/bin" are skipped as not absolute; hardinfo2 in bin is
    // skipped as not executable; bin's executable wins over the tool in the later folder.
    const std::string path = ":.:relative/bin:" + bin() + ":" + (folder_.path() / "later").string();
    const SysInfoTool found = locateSysInfoTool(sources("", path));
    EXPECT_EQ(found.origin, SysInfoOrigin::SearchPath);
    EXPECT_EQ(found.program, executable.string());
}

TEST_F(SysInfoLookup, StartsTheToolThatWasFound) {
    const auto file = tool("bin/gnome-system-monitor");
    FakeProcessLauncher launcher;
    ScriptedDialogs dialogs;
    EXPECT_EQ(startSysInfo(sources("", bin()), launcher, dialogs), SysInfoResult::Started);
    // The fake launcher records the path it was asked to start, here the tool found on the search
    // path.
    EXPECT_EQ(launcher.started(), std::vector<std::string>{file.string()});
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SysInfoLookup, FailedStartAndNoToolGiveTheSameMessage) {
    struct Case {
        const char* name;
        std::string store;
        bool launchSucceeds;
        std::size_t starts;
    };
    // A failed start still makes one launch attempt; the other two cases find nothing and never
    // call the launcher, yet every case shows the same message.
    const Case cases[] = {
        {"found, start fails", std::string(kPathKey) + "PATH=/nowhere/msinfo\n", false, 1},
        {"nothing anywhere", "", true, 0},
        {"location without the file",
         std::string(kLocationKey) + "MSINFO=" + (folder_.path() / "empty").string() + "\n", true,
         0},
    };
    for (const Case& c : cases) {
        // The constructor argument decides whether the fake launch reports success.
        FakeProcessLauncher launcher(c.launchSucceeds);
        ScriptedDialogs dialogs;
        EXPECT_EQ(startSysInfo(sources(c.store, bin()), launcher, dialogs),
                  SysInfoResult::Unavailable)
            << c.name;
        EXPECT_EQ(launcher.started().size(), c.starts) << c.name;
        ASSERT_EQ(dialogs.asked().size(), 1U) << c.name;
        EXPECT_EQ(dialogs.asked()[0].text, "System Information Is Unavailable At This Time");
        EXPECT_EQ(dialogs.asked()[0].title, "");
        EXPECT_EQ(dialogs.asked()[0].buttons, Buttons::Ok);
    }
}

}  // namespace
}  // namespace rp::test
