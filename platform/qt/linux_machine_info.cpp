/*
 * Reads processor, memory and kernel facts from text files and uname() for the MachineInfo
 * interface. Each query reads its source again through readFile and splits /proc-style text into
 * maps of key to value with keyValueBlocks. It then picks the fields it needs. A missing or
 * unparsable field makes the whole query return nothing rather than a partial answer. The paths
 * and an optional kernel release come from the Sources given at construction, so they can point at
 * prepared files instead of the live system.
 */
#include "platform/qt/linux_machine_info.h"

#include <sys/utsname.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace rp {
namespace {

// Returns the file's whole content, or nothing when it cannot be opened; an empty file gives empty
// text, not nothing.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Strips only spaces and tabs from both ends; an all-blank line becomes empty, which
// keyValueBlocks takes as a block separator.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Splits "key : value" lines into blocks separated by blank lines.
std::vector<std::map<std::string, std::string>> keyValueBlocks(const std::string& text) {
    // Starts with one empty map so the first line always has a block to land in; a trailing empty
    // block is dropped at the end.
    std::vector<std::map<std::string, std::string>> blocks(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        // A blank line opens a new block only when the current one has entries, so runs of blank
        // lines never make empty blocks. Lines without a colon are skipped, and a repeated key
        // keeps its last value.
        if (trim(line).empty()) {
            if (!blocks.back().empty()) {
                blocks.emplace_back();
            }
        } else if (colon != std::string::npos) {
            // Splits at the first colon, so a value may hold colons itself: "model name : A: B"
            // gives key "model name" and value "A: B".
            blocks.back()[trim(line.substr(0, colon))] = trim(line.substr(colon + 1));
        }
    }
    if (blocks.back().empty()) {
        blocks.pop_back();
    }
    return blocks;
}

// Parses a leading decimal number and ignores what follows: "2400.000" gives 2400 and "12abc"
// gives 12, while text starting with a non-digit gives nothing.
std::optional<double> toNumber(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

// Reads "<number> kB" from a meminfo value.
std::optional<std::uint64_t> kilobytes(const std::map<std::string, std::string>& block,
                                       const std::string& key) {
    const auto it = block.find(key);
    if (it == block.end()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const std::string& text = it->second;
    // Parses the leading digits and ignores the unit, so "16318412 kB" gives 16318412 × 1024 =
    // 16710053888 bytes.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    return value * 1024;
}

}  // namespace

LinuxMachineInfo::LinuxMachineInfo(Sources sources) : sources_(std::move(sources)) {}

std::optional<ProcessorInfo> LinuxMachineInfo::lastProcessor() {
    const auto text = readFile(sources_.cpuinfoPath);
    if (!text) {
        return std::nullopt;
    }
    // Keeps the last block that has a processor key, so the answer describes the last CPU listed;
    // blocks without that key are ignored.
    std::map<std::string, std::string> last;
    for (auto& block : keyValueBlocks(*text)) {
        if (block.count("processor") != 0) {
            last = std::move(block);
        }
    }
    const auto vendor = last.find("vendor_id");
    const auto model = last.find("model name");
    if (vendor == last.end() || model == last.end()) {
        return std::nullopt;
    }
    std::optional<double> mhz;
    // A "cpu MHz" entry that fails to parse gives no clock; the sysfs fallback is tried only when
    // the entry is absent.
    if (const auto clock = last.find("cpu MHz"); clock != last.end()) {
        mhz = toNumber(clock->second);
    } else if (const auto freq = readFile(sources_.cpuSysfsFolder + "/cpu" + last["processor"] +
                                          "/cpufreq/scaling_cur_freq")) {
        // The sysfs value is in kHz, so 2400000 becomes 2400 MHz.
        if (const auto khz = toNumber(trim(*freq))) {
            mhz = *khz / 1000.0;
        }
    }
    // A clock that neither source gives, or a negative one, makes the whole answer nothing.
    if (!mhz || *mhz < 0) {
        return std::nullopt;
    }
    // Rounds to the nearest MHz, so 2399.998 becomes 2400.
    return ProcessorInfo{vendor->second, model->second, std::llround(*mhz)};
}

std::optional<MemoryStatus> LinuxMachineInfo::memoryStatus() {
    const auto text = readFile(sources_.meminfoPath);
    if (!text) {
        return std::nullopt;
    }
    const auto blocks = keyValueBlocks(*text);
    if (blocks.empty()) {
        return std::nullopt;
    }
    // meminfo has no blank lines, so all of its entries are in the first block.
    const auto total = kilobytes(blocks.front(), "MemTotal");
    const auto available = kilobytes(blocks.front(), "MemAvailable");
    // Refuses a zero total because the ratio below divides by it. It also refuses an available
    // figure above the total because the subtraction is unsigned.
    if (!total || !available || *total == 0 || *available > *total) {
        return std::nullopt;
    }
    // With total 16000000 kB and available 4000000 kB, used is 0.75, reported as 75 percent.
    const double used = static_cast<double>(*total - *available) / static_cast<double>(*total);
    return MemoryStatus{static_cast<int>(std::lround(used * 100.0)), *total, *available};
}

std::optional<PlatformVersion> LinuxMachineInfo::platformVersion() {
    std::string release;
    if (sources_.kernelRelease) {
        release = *sources_.kernelRelease;
    } else {
        utsname names{};
        if (uname(&names) != 0) {
            return std::nullopt;
        }
        release = names.release;
    }
    // "6.1.0-18-amd64": up to three numbers joined by dots, then anything.
    int numbers[3] = {0, 0, 0};
    const char* pos = release.data();
    const char* const end = release.data() + release.size();
    // count ends as the number of parts read. "6.1.0-18" reads 6, 1 and 0 and stops at '-' with
    // count 3. "6.1" reaches the end with count 2 and patch 0. "6" gives count 1. An out-of-range
    // number also stops the loop.
    int count = 0;
    for (; count < 3; ++count) {
        const auto [next, ec] = std::from_chars(pos, end, numbers[count]);
        if (ec != std::errc()) {
            break;
        }
        pos = next;
        if (pos == end || *pos != '.') {
            ++count;
            break;
        }
        ++pos;
    }
    // Major and minor are required; a missing patch level stays 0.
    if (count < 2) {
        return std::nullopt;
    }
    return PlatformVersion{PlatformFamily::WithAutoMail, "Linux", numbers[0], numbers[1],
                           numbers[2]};
}

}  // namespace rp
