#pragma once

// The About window's "システム情報" button: finds the platform's system information tool and
// starts it (StartSysInfo).
//
// Where the tool is looked for, in this order:
//  1. the key store's HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO value PATH: the
//     tool itself, started even when the file is missing (then the start fails);
//  2. its ...\Shared Tools Location value MSINFO: a folder, used only when the file
//     <folder>/msinfo32 exists;
//  3. the platform's own system information programs (kSysInfoPrograms) in the folders of the
//     search path, as the first existing executable file.
// A tool that is found but cannot be started gives the same message as no tool at all.

#include "platform/dialogs.h"
#include "platform/process_launcher.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace rp {

inline constexpr std::string_view kSysInfoUnavailableMessage =
    "System Information Is Unavailable At This Time";
// The system-wide key store, read where a registry would be (format: about/sysinfo_key_store.h).
inline constexpr std::string_view kSystemKeyStorePath = "/etc/recallpad/sysinfo.conf";
inline constexpr std::string_view kSysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr std::string_view kSysInfoLocationKey =
    "SOFTWARE\\Microsoft\\Shared Tools Location";
// The tool's file name inside the folder named by the location value.
inline constexpr std::string_view kSysInfoFileName = "msinfo32";
// System information programs of Linux desktops, most informative first.
inline constexpr std::array<std::string_view, 6> kSysInfoPrograms = {
    "hardinfo2",          "hardinfo", "kinfocenter", "lshw-gtk", "gnome-system-monitor",
    "mate-system-monitor"};

struct SysInfoSources {
    std::filesystem::path keyStore;  // the key store file
    std::string searchPath;          // folders separated by ':', as in PATH
};

// The system key store and the PATH of this process.
[[nodiscard]] SysInfoSources systemSysInfoSources();

enum class SysInfoOrigin { KeyStorePath, KeyStoreLocation, SearchPath, NotFound };

struct SysInfoTool {
    SysInfoOrigin origin = SysInfoOrigin::NotFound;
    std::string program;  // empty when not found
};

// Finds the tool as described above. Relative and empty search-path entries are skipped, so a
// program is never picked up from the current folder.
[[nodiscard]] SysInfoTool locateSysInfoTool(const SysInfoSources& sources);

enum class SysInfoResult { Started, Unavailable };

// StartSysInfo: locates the tool and starts it; when there is none or it cannot be started,
// shows kSysInfoUnavailableMessage (OK button, default title).
SysInfoResult startSysInfo(const SysInfoSources& sources, ProcessLauncher& launcher,
                           Dialogs& dialogs);

}  // namespace rp
