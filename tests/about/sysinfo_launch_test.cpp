// The system-information lookup against real processes: small scripts stand in for the tool.

#include "about/sysinfo.h"

#include "platform/qt/qt_process_launcher.h"
#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_dialogs.h"
#include "tests/doubles/temp_folder.h"

#include <QTest>

#include <gtest/gtest.h>

namespace rp::test {
namespace {

// Runs startSysInfo with the real Qt launcher; each tool is a shell script that leaves a marker
// file, so a successful start can be seen on disk.
class SysInfoLaunch : public ::testing::Test {
  protected:
    // A tool that leaves a mark when it runs.
    std::filesystem::path tool(const std::string& relative) {
        // The trailing true makes the script executable; the failure test writes a file without it
        // to get one that is not.
        return folder_.write(relative, "#!/bin/sh\ntouch '" + marker().string() + "'\n", true);
    }
    [[nodiscard]] std::filesystem::path marker() const { return folder_.path() / "ran"; }
    [[nodiscard]] bool toolRan() const {
        // Starting a process is asynchronous, so this polls for up to 10 seconds while still
        // processing events.
        return QTest::qWaitFor([this] { return std::filesystem::exists(marker()); }, 10000);
    }
    SysInfoResult press(const std::string& store, const std::string& searchPath) {
        // An empty store means a path to a file that does not exist, so only the search path can
        // supply a tool.
        const auto file =
            store.empty() ? folder_.path() / "none.conf" : folder_.write("sysinfo.conf", store);
        return startSysInfo({file, searchPath}, launcher_, dialogs_);
    }

    test::TempFolder folder_;
    QtProcessLauncher launcher_;
    ScriptedDialogs dialogs_;
};

TEST_F(SysInfoLaunch, ToolNamedInTheKeyFileIsStarted) {
    const auto file = tool("opt/msinfo");
    EXPECT_EQ(press("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=" +
                        file.string() + "\n",
                    ""),
              SysInfoResult::Started);
    EXPECT_TRUE(toolRan());
    EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(SysInfoLaunch, ToolFoundOnThePathIsStarted) {
    tool("bin/hardinfo");
    // There is no key store here, so the tool can only come from the bin folder on the search
    // path.
    EXPECT_EQ(press("", (folder_.path() / "bin").string()), SysInfoResult::Started);
    EXPECT_TRUE(toolRan());
    EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(SysInfoLaunch, ToolThatCannotStartGivesTheMessage) {
    // Found in the key file, but missing; and a file that is there but not executable.
    const auto plain = folder_.write("opt/plain", "#!/bin/sh\n");
    // Both a path that does not exist and a file that is not executable must give Unavailable with
    // one message; clearAsked resets the record for each case.
    for (const std::string& program : {(folder_.path() / "opt/absent").string(), plain.string()}) {
        dialogs_.clearAsked();
        EXPECT_EQ(press("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=" +
                            program + "\n",
                        ""),
                  SysInfoResult::Unavailable)
            << program;
        ASSERT_EQ(dialogs_.asked().size(), 1U);
        EXPECT_EQ(dialogs_.asked()[0].text, "System Information Is Unavailable At This Time");
    }
}

TEST_F(SysInfoLaunch, NoToolAnywhereGivesTheMessage) {
    // The only file on the search path is not executable, so no tool is found at all.
    folder_.write("bin/readme", "");
    EXPECT_EQ(press("", (folder_.path() / "bin").string()), SysInfoResult::Unavailable);
    ASSERT_EQ(dialogs_.asked().size(), 1U);
    EXPECT_EQ(dialogs_.asked()[0].text, "System Information Is Unavailable At This Time");
}

}  // namespace
}  // namespace rp::test
