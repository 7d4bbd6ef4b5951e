// libFuzzer target for composing the error report's body: composeUserPart,
// composeMachineSummary, groupThousands and platformVersionText with any field texts and facts.
// Fields are separated by NUL bytes so that typed line breaks stay inside a field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/report_body.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::isUtf8;
using rp::fuzz::require;

namespace {

// The labels must match composeUserPart's output byte for byte and in its order; index i pairs
// with boxes[i] below.
constexpr std::array<std::string_view, 8> kLabels = {
    "Name: ", "E-mal: ", "Japanese?: ", "PC model: ", "CPU: ", "Memory: ", "OS: ", "Error: "};

// A worked case: 1234567 with "," gives "1,234,567". At the first "," plain is "1" and 7 - 1 = 6
// is divisible by 3; at the second plain is "1234" and 7 - 4 = 3. That is two groups, which equals
// (7 - 1) / 3.
void checkGrouping(std::uint64_t value, std::string_view separator) {
    const std::string grouped = rp::groupThousands(value, separator);
    if (separator.find_first_of("0123456789") != std::string_view::npos) {
        return;  // digits in the separator cannot be told from the number's
    }
    const std::string digits = std::to_string(value);
    // Taking the separators out again gives the plain digits, in groups of three from the right.
    std::string plain;
    std::size_t at = 0;
    std::size_t groups = 0;
    while (at < grouped.size()) {
        // A separator counts only after at least one digit, so a grouped text starting with one
        // would put it into plain and fail the digit comparison.
        if (!separator.empty() && grouped.compare(at, separator.size(), separator) == 0 &&
            plain.size() > 0) {
            require((digits.size() - plain.size()) % 3 == 0, "separators sit between threes");
            ++groups;
            at += separator.size();
            continue;
        }
        plain += grouped[at++];
    }
    require(plain == digits, "the grouped digits are the number's digits");
    // With an empty separator nothing is ever counted as one, so only the digits are checked.
    if (!separator.empty()) {
        require(groups == (digits.size() - 1) / 3, "one separator per group of three");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fixed-width facts are read first, then NUL-separated texts, and the folder takes the rest;
    // reordering these reads would change the meaning of every kept input.
    rp::fuzz::FuzzInput in(data, size);
    rp::MachineFacts facts;
    facts.processor.clockMhz = static_cast<std::int64_t>(in.bits(8));
    facts.memory.loadPercent = in.rawInt();
    facts.memory.totalBytes = in.bits(8);
    facts.memory.availableBytes = in.bits(8);
    // The byte modulo 3 gives 0, 1 or 2, so only those PlatformFamily values are reached.
    facts.platform.family = static_cast<rp::PlatformFamily>(in.byte() % 3);
    facts.platform.major = in.rawInt();
    facts.platform.minor = in.rawInt();
    facts.platform.build = in.rawInt();

    rp::ReportFields fields;
    // The boxes list follows kLabels' order; the user-part walk below relies on this pairing.
    std::array<std::string*, 8> boxes = {&fields.name,    &fields.mail, &fields.evaluation,
                                         &fields.pcModel, &fields.cpu,  &fields.memory,
                                         &fields.os,      &fields.error};
    for (auto* box : boxes) {
        *box = std::string(in.field('\0'));
    }
    facts.processor.manufacturer = std::string(in.field('\0'));
    facts.processor.name = std::string(in.field('\0'));
    facts.platform.familyText = std::string(in.field('\0'));
    const std::string separator(in.field('\0'));
    const std::string caption(in.field('\0'));
    const std::string folder(in.rest());

    // The user part: each label and box text, intact and in order, each followed by the separator.
    const std::string user = rp::composeUserPart(fields);
    // The cursor at advances through the user part: label, then box text, then kReportSeparator
    // for each box. Any extra or missing byte shifts every later compare.
    std::size_t at = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        require(user.compare(at, kLabels[i].size(), kLabels[i]) == 0, "a box's label");
        at += kLabels[i].size();
        require(user.compare(at, boxes[i]->size(), *boxes[i]) == 0, "a box's text, intact");
        at += boxes[i]->size();
        require(user.compare(at, rp::kReportSeparator.size(), rp::kReportSeparator) == 0,
                "a separator after each box");
        at += rp::kReportSeparator.size();
    }
    require(at == user.size(), "the user part holds nothing else");

    // Only the summary's start and end are pinned; the middle is checked through its "*" count.
    const std::string summary = rp::composeMachineSummary(facts, separator, caption, folder);
    require(summary.starts_with("company: \t" + facts.processor.manufacturer +
                                std::string(rp::kReportSeparator) + "name: \t"),
            "the summary starts with the processor");
    require(summary.ends_with(std::string(rp::kReportSeparator) + "version: " + caption +
                              std::string(rp::kReportSeparator) + "directory: " + folder),
            "the summary ends with the caption and the system folder");

    // UTF-8 output is required only when every input text is UTF-8; invalid bytes in an input are
    // allowed to show up in the output.
    bool allUtf8 = isUtf8(separator) && isUtf8(caption) && isUtf8(folder) &&
                   isUtf8(facts.processor.manufacturer) && isUtf8(facts.processor.name) &&
                   isUtf8(facts.platform.familyText);
    for (auto* box : boxes) {
        allUtf8 = allUtf8 && isUtf8(*box);
    }
    if (allUtf8) {
        require(isUtf8(user) && isUtf8(summary), "UTF-8 in gives UTF-8 out");
    }

    // Ten pieces: when no text carries a "*", each "*" is one separator's.
    bool starFree = true;
    for (const std::string_view text :
         {std::string_view(facts.processor.manufacturer), std::string_view(facts.processor.name),
          std::string_view(facts.platform.familyText), std::string_view(separator),
          std::string_view(caption), std::string_view(folder)}) {
        starFree = starFree && text.find('*') == std::string_view::npos;
    }
    // Pieces are one more than the count of "*", so ten pieces means exactly nine "*" in the
    // summary.
    if (starFree) {
        std::size_t pieces = 1;
        for (const char c : summary) {
            pieces += c == '*' ? 1 : 0;
        }
        require(pieces == 10, "the machine summary has ten pieces");
    }

    // The total uses the fuzzed separator and the available bytes use ",", so both a fixed and an
    // arbitrary separator are tried.
    checkGrouping(facts.memory.totalBytes, separator);
    checkGrouping(facts.memory.availableBytes, ",");
    const std::string version = rp::platformVersionText(facts.platform);
    // Only the low 16 bits of build are shown, so a build of 65537 appears as "(1)".
    require(version == std::to_string(facts.platform.major) + "." +
                           std::to_string(facts.platform.minor) + " (" +
                           std::to_string(facts.platform.build & 0xFFFF) + ")",
            "the version reads major.minor (build)");
    return 0;
}
