/*
 * Finds the system information tool and starts it. locateSysInfoTool tries three sources in turn:
 * the key store's PATH value, then the folder named by its location value, then the search path.
 * startSysInfo starts whatever was found through the launcher and shows one message through the
 * dialogs for both "none found" and "start failed". systemSysInfoSources supplies the fixed key
 * store file and this process's PATH.
 */
#include "about/sysinfo.h"

#include "about/sysinfo_key_store.h"

#include <cstdlib>
#include <system_error>

namespace rp {

namespace {

// The error_code overload makes a missing or unreadable path give false instead of throwing.
bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        return false;
    }
    using std::filesystem::perms;
    // Any one of the three execute bits is enough; whether this process may run the file is left
    // to the launcher.
    return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) !=
           perms::none;
}

std::string findOnSearchPath(std::string_view searchPath) {
    // Programs form the outer loop, so list order beats folder order: with PATH
    // "/usr/bin:/opt/bin", hardinfo in /usr/bin and hardinfo2 in /opt/bin, the result is
    // /opt/bin/hardinfo2.
    for (const std::string_view program : kSysInfoPrograms) {
        std::size_t start = 0;
        // The "<=" lets the text after the last ':' be read; find then gives npos, min clamps it
        // to size, and start becomes size + 1 to end the loop.
        while (start <= searchPath.size()) {
            const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
            const std::filesystem::path folder(searchPath.substr(start, end - start));
            if (folder.is_absolute()) {
                const std::filesystem::path candidate = folder / program;
                if (isExecutableFile(candidate)) {
                    return candidate.string();
                }
            }
            start = end + 1;
        }
    }
    return {};
}

}  // namespace

SysInfoSources systemSysInfoSources() {
    const char* path = std::getenv("PATH");
    return {std::filesystem::path(kSystemKeyStorePath), path != nullptr ? path : ""};
}

SysInfoTool locateSysInfoTool(const SysInfoSources& sources) {
    // The PATH value is returned without checking that the file exists.
    const KeyValue direct = getKeyValue(sources.keyStore, kLocalMachine, kSysInfoKey, "PATH");
    if (direct.found) {
        return {SysInfoOrigin::KeyStorePath, direct.value};
    }
    const KeyValue location =
        getKeyValue(sources.keyStore, kLocalMachine, kSysInfoLocationKey, "MSINFO");
    if (location.found) {
        std::string file = location.value;
        file += '/';
        file += kSysInfoFileName;
        if (isRegularFile(file)) {
            return {SysInfoOrigin::KeyStoreLocation, file};
        }
    }
    std::string onPath = findOnSearchPath(sources.searchPath);
    if (!onPath.empty()) {
        return {SysInfoOrigin::SearchPath, std::move(onPath)};
    }
    return {};
}

SysInfoResult startSysInfo(const SysInfoSources& sources, ProcessLauncher& launcher,
                           Dialogs& dialogs) {
    const SysInfoTool tool = locateSysInfoTool(sources);
    // A NotFound tool never reaches the launcher.
    if (tool.origin != SysInfoOrigin::NotFound && launcher.startDetached(tool.program)) {
        return SysInfoResult::Started;
    }
    dialogs.message(kSysInfoUnavailableMessage, {}, Buttons::Ok);
    return SysInfoResult::Unavailable;
}

}  // namespace rp
