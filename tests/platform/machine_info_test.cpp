// The Linux machine facts: parsed from fixture files, and read from this machine.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/qt/linux_machine_info.h"

namespace rp::test {
namespace {

// Fixture that writes cpuinfo, meminfo and cpu folder files into its own temporary folder;
// sources() points LinuxMachineInfo at them, so these tests do not depend on the machine they run
// on.
class LinuxMachineFacts : public testing::Test {
  protected:
    // Parent folders are made first, so nested names such as "cpu/cpu3/cpufreq/scaling_cur_freq"
    // can be written in one call; a failed open is reported but the test goes on.
    std::string write(const QString& name, const QByteArray& content) {
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path.toStdString();
    }
    LinuxMachineInfo::Sources sources() {
        LinuxMachineInfo::Sources s;
        s.cpuinfoPath = dir_.filePath(QStringLiteral("cpuinfo")).toStdString();
        s.meminfoPath = dir_.filePath(QStringLiteral("meminfo")).toStdString();
        s.cpuSysfsFolder = dir_.filePath(QStringLiteral("cpu")).toStdString();
        s.kernelRelease = "6.1.0-18-amd64";
        return s;
    }
    QTemporaryDir dir_;
};

TEST_F(LinuxMachineFacts, UsesTheLastProcessorListed) {
    write(
        QStringLiteral("cpuinfo"),
        "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: First CPU\ncpu MHz\t\t: 800.000\n"
        "flags\t\t: fpu vme\n\n"
        "processor\t: 1\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD EPYC 7B13\n"
        "cpu MHz\t\t: 2899.998\n\n");
    LinuxMachineInfo info(sources());
    const auto cpu = info.lastProcessor();
    ASSERT_TRUE(cpu);
    EXPECT_EQ(cpu->manufacturer, "AuthenticAMD");
    EXPECT_EQ(cpu->name, "AMD EPYC 7B13");
    EXPECT_EQ(cpu->clockMhz, 2900);  // rounded to whole MHz
}

// With no MHz line, the clock is read from the sysfs folder of the listed processor number (3,
// though it is only the second block), given in kHz: 2400499 kHz becomes 2400 MHz.
TEST_F(LinuxMachineFacts, ClockFromCpufreqWhenCpuinfoHasNone) {
    write(QStringLiteral("cpuinfo"),
          "processor\t: 0\nvendor_id\t: V\nmodel name\t: M0\n\nprocessor\t: 3\nvendor_id\t: V\n"
          "model name\t: M3\n");
    write(QStringLiteral("cpu/cpu3/cpufreq/scaling_cur_freq"), "2400499\n");
    const auto cpu = LinuxMachineInfo(sources()).lastProcessor();
    ASSERT_TRUE(cpu);
    EXPECT_EQ(cpu->name, "M3");
    EXPECT_EQ(cpu->clockMhz, 2400);
}

// The same object is asked again after each write, so the files are read on every call, not once
// when it is built.
TEST_F(LinuxMachineFacts, MissingProcessorFactsFail) {
    LinuxMachineInfo info(sources());
    EXPECT_FALSE(info.lastProcessor()) << "no cpuinfo file";
    write(QStringLiteral("cpuinfo"), "processor\t: 0\nmodel name\t: M\ncpu MHz\t: 1000\n");
    EXPECT_FALSE(info.lastProcessor()) << "no vendor";
    write(QStringLiteral("cpuinfo"), "processor\t: 0\nvendor_id\t: V\nmodel name\t: M\n");
    EXPECT_FALSE(info.lastProcessor()) << "no clock anywhere";
}

// Load is the share of memory not available: (16000000 - 4000000) / 16000000 = 75%; the kB values
// are multiplied by 1024 to give bytes.
TEST_F(LinuxMachineFacts, MemoryFromMeminfo) {
    write(
        QStringLiteral("meminfo"),
        "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    4000000 kB\n");
    LinuxMachineInfo info(sources());
    const auto memory = info.memoryStatus();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->loadPercent, 75);
    EXPECT_EQ(memory->totalBytes, 16'000'000ULL * 1024);
    EXPECT_EQ(memory->availableBytes, 4'000'000ULL * 1024);

    write(QStringLiteral("meminfo"), "MemTotal:       16000000 kB\nMemFree:  1000 kB\n");
    // Without MemAvailable the result fails, even though MemFree is present.
    EXPECT_FALSE(info.memoryStatus()) << "no MemAvailable";
}

// The version comes from the leading numbers of the kernel release: a missing third number counts
// as 0, and fewer than two numbers fail.
TEST_F(LinuxMachineFacts, VersionFromKernelRelease) {
    const struct {
        const char* release;
        bool ok;
        int major, minor, build;
    } cases[] = {
        {"6.1.0-18-amd64", true, 6, 1, 0},
        {"5.15.167.4-microsoft-standard-WSL2", true, 5, 15, 167},
        {"6.8", true, 6, 8, 0},
        {"4.19.325", true, 4, 19, 325},
        {"6", false, 0, 0, 0},
        {"linux", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto s = sources();
        s.kernelRelease = c.release;
        const auto version = LinuxMachineInfo(s).platformVersion();
        ASSERT_EQ(version.has_value(), c.ok) << c.release;
        if (version) {
            EXPECT_EQ(version->family, PlatformFamily::WithAutoMail);
            EXPECT_EQ(version->familyText, "Linux");
            EXPECT_EQ(version->major, c.major) << c.release;
            EXPECT_EQ(version->minor, c.minor) << c.release;
            EXPECT_EQ(version->build, c.build) << c.release;
        }
    }
}

// Runs against this machine's real files, so only ranges that any host should meet are checked.
TEST(LinuxMachineFactsHere, ThisMachineAnswers) {
    LinuxMachineInfo info;
    const auto cpu = info.lastProcessor();
    ASSERT_TRUE(cpu) << "this machine's /proc/cpuinfo should describe its processors";
    EXPECT_FALSE(cpu->manufacturer.empty());
    EXPECT_FALSE(cpu->name.empty());
    EXPECT_GT(cpu->clockMhz, 0);
    const auto memory = info.memoryStatus();
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->totalBytes, memory->availableBytes);
    EXPECT_GE(memory->loadPercent, 0);
    EXPECT_LE(memory->loadPercent, 100);
    const auto version = info.platformVersion();
    ASSERT_TRUE(version);
    EXPECT_GE(version->major, 3);
}

}  // namespace
}  // namespace rp::test
