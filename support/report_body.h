#pragma once

// The error report's body: one string, the user part (eight labelled boxes) followed by the
// machine summary (ten pieces), every piece separated by "  *  ". Line breaks typed into a box are
// kept; the composer adds none of its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine_info.h"

namespace rp {

inline constexpr std::string_view kReportSeparator = "  *  ";

// The eight report boxes of the report window, in report order.
struct ReportFields {
    std::string name;        // Text1
    std::string mail;        // Text11
    std::string evaluation;  // Text3
    std::string pcModel;     // Text2
    std::string cpu;         // Text5
    std::string memory;      // Text9
    std::string os;          // Text10
    std::string error;       // Text4
};

struct MachineFacts {
    ProcessorInfo processor;
    MemoryStatus memory;
    PlatformVersion platform;
};

// Returns each box's line label and text followed by the separator; it always ends with one.
[[nodiscard]] std::string composeUserPart(const ReportFields& fields);

// Returns the ten machine pieces joined by the separator, ending with the system folder.
// `groupSeparator` is the locale's thousands separator used for the memory figures.
[[nodiscard]] std::string composeMachineSummary(const MachineFacts& facts,
                                                std::string_view groupSeparator,
                                                std::string_view mainCaption,
                                                std::string_view systemFolder);

// Returns `value` in decimal with `separator` between groups of three digits ("#,##0").
[[nodiscard]] std::string groupThousands(std::uint64_t value, std::string_view separator);

// Returns "major.minor (build)" with the build's low 16 bits, as the report shows a version.
[[nodiscard]] std::string platformVersionText(const PlatformVersion& version);

}  // namespace rp
