#pragma once

#include <optional>
#include <string>

#include "platform/machine_info.h"

namespace rp {

// Machine facts on Linux: /proc/cpuinfo (the last "processor" block: vendor_id, model name,
// cpu MHz rounded to whole MHz), /proc/meminfo (MemTotal, MemAvailable) and the kernel release of
// uname(), read as "major.minor.patch" with the patch level standing for the build number.
class LinuxMachineInfo final : public MachineInfo {
  public:
    struct Sources {
        std::string cpuinfoPath = "/proc/cpuinfo";
        std::string meminfoPath = "/proc/meminfo";
        // The folder with cpu<N>/cpufreq/scaling_cur_freq, read when cpuinfo has no clock.
        std::string cpuSysfsFolder = "/sys/devices/system/cpu";
        // The kernel release; nothing means uname().
        std::optional<std::string> kernelRelease;
    };

    LinuxMachineInfo() = default;
    explicit LinuxMachineInfo(Sources sources);

    [[nodiscard]] std::optional<ProcessorInfo> lastProcessor() override;
    [[nodiscard]] std::optional<MemoryStatus> memoryStatus() override;
    [[nodiscard]] std::optional<PlatformVersion> platformVersion() override;

  private:
    Sources sources_;
};

}  // namespace rp
