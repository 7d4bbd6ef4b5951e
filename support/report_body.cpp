/*
 * Builds the two halves of the error report text, one from the report boxes and one from gathered
 * machine facts. Both join fixed labels and values with kReportSeparator; the user part ends with
 * a separator, so the machine summary can be appended directly after it.
 */
#include "support/report_body.h"

#include <array>
#include <utility>

namespace rp {

std::string composeUserPart(const ReportFields& fields) {
    // The labels appear in the report exactly as written here, in this order.
    const std::array<std::pair<std::string_view, const std::string*>, 8> lines{{
        {"Name: ", &fields.name},
        {"E-mal: ", &fields.mail},
        {"Japanese?: ", &fields.evaluation},
        {"PC model: ", &fields.pcModel},
        {"CPU: ", &fields.cpu},
        {"Memory: ", &fields.memory},
        {"OS: ", &fields.os},
        {"Error: ", &fields.error},
    }};
    std::string part;
    for (const auto& [label, text] : lines) {
        part.append(label).append(*text).append(kReportSeparator);
    }
    return part;
}

std::string groupThousands(std::uint64_t value, std::string_view separator) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that starts a group of three counted from the right:
        // 1234567 has seven digits, so separators go before index 1 and index 4, giving
        // "1,234,567"; 0 stays "0".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.append(separator);
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::string platformVersionText(const PlatformVersion& version) {
    // Only the build's low 16 bits are shown, so build 65537 appears as 1.
    return std::to_string(version.major) + "." + std::to_string(version.minor) + " (" +
           std::to_string(version.build & 0xFFFF) + ")";
}

std::string composeMachineSummary(const MachineFacts& facts, std::string_view groupSeparator,
                                  std::string_view mainCaption, std::string_view systemFolder) {
    const PlatformFamily family = facts.platform.family;
    // Empty pieces are still joined, so the summary always has ten pieces and every separator
    // stays in place.
    const std::string familyText =
        family == PlatformFamily::Other ? std::string() : facts.platform.familyText;
    const std::string versionText = family == PlatformFamily::WithAutoMail
                                        ? platformVersionText(facts.platform)
                                        : std::string();
    const std::array<std::string, 10> pieces{
        "company: \t" + facts.processor.manufacturer,
        "name: \t" + facts.processor.name,
        "Mhz: \t" + std::to_string(facts.processor.clockMhz),
        "usedmemory: \t" + std::to_string(facts.memory.loadPercent) + "/100",
        "totalmemory: \t\t" + groupThousands(facts.memory.totalBytes, groupSeparator),
        "restmemory: \t\t" + groupThousands(facts.memory.availableBytes, groupSeparator),
        familyText,
        versionText,
        "version: " + std::string(mainCaption),
        "directory: " + std::string(systemFolder),
    };
    std::string summary;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            summary.append(kReportSeparator);
        }
        summary.append(pieces[i]);
    }
    return summary;
}

}  // namespace rp
