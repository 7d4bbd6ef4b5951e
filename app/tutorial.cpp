/*
 * Builds the tutorial page's path, checks that it can be read, and then either hands it to the
 * shell or shows an OK message.
 */
#include "app/tutorial.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace rp {

std::string tutorialPagePath(std::string_view systemFolder) {
    // With no NUL, find gives npos and the whole folder is kept: "/opt/rp" becomes
    // "/opt/rp/vlthlp/index.htm".
    const std::size_t nul = systemFolder.find('\0');
    std::string path(systemFolder.substr(0, nul));
    path += "/vlthlp/index.htm";
    return path;
}

bool canOpenForReading(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw; a failed query counts as not a folder, and the open
    // below decides.
    if (std::filesystem::is_directory(path, error)) {
        return false;  // opening a folder succeeds on Linux, but it is no page
    }
    std::ifstream file(path, std::ios::in | std::ios::binary);
    return file.is_open();
}

TutorialOutcome openTutorial(std::string_view systemFolder, const ReadableCheck& canRead,
                             Shell& shell) {
    const std::string path = tutorialPagePath(systemFolder);
    if (!canRead(path)) {
        return TutorialOutcome::PageMissing;
    }
    shell.open(path);
    return TutorialOutcome::Opened;
}

void runTutorialItem(std::string_view systemFolder, const ReadableCheck& canRead, Shell& shell,
                     Dialogs& dialogs) {
    if (openTutorial(systemFolder, canRead, shell) == TutorialOutcome::PageMissing) {
        dialogs.message(kTutorialMissingMessage, {}, Buttons::Ok);
    }
}

}  // namespace rp
