#pragma once

// What the error report tells support about the machine: the last processor listed, the memory
// status and the platform version. Each query returns nothing when it fails.

#include <cstdint>
#include <optional>
#include <string>

namespace rp {

struct ProcessorInfo {
    std::string manufacturer;
    std::string name;
    std::int64_t clockMhz = 0;  // current clock speed, whole MHz
};

struct MemoryStatus {
    int loadPercent = 0;  // physical memory in use, 0..100
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// The platform families the report knows: one that cannot send the mail itself (the report then
// goes by hand), one that sends it, and any other (refused with a message).
enum class PlatformFamily { WithoutAutoMail, WithAutoMail, Other };

struct PlatformVersion {
    PlatformFamily family = PlatformFamily::Other;
    std::string familyText;  // "Linux"; empty for Other
    int major = 0;
    int minor = 0;
    int build = 0;  // low 16 bits are reported
};

class MachineInfo {
  public:
    virtual ~MachineInfo() = default;
    // Returns the processor listed last (on a machine with several, the last one enumerated).
    [[nodiscard]] virtual std::optional<ProcessorInfo> lastProcessor() = 0;
    [[nodiscard]] virtual std::optional<MemoryStatus> memoryStatus() = 0;
    [[nodiscard]] virtual std::optional<PlatformVersion> platformVersion() = 0;
};

}  // namespace rp
