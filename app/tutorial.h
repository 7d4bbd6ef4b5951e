#pragma once

// The tutorial item of the Help menu: opens the tutorial page installed in the system folder
// with the desktop's default handler, after checking that the page can be read.

#include "platform/dialogs.h"
#include "platform/shell.h"

#include <functional>
#include <string>
#include <string_view>

namespace rp {

inline constexpr std::string_view kTutorialMissingMessage = "Helpview error (no html)";

// Returns the page's path: the system folder (cut at its first NUL, as the platform query hands
// it over) followed by "/vlthlp/index.htm".
[[nodiscard]] std::string tutorialPagePath(std::string_view systemFolder);

// Returns true when the path can be opened for reading: opens it and closes it again, reading
// nothing. A folder does not count, an empty file does.
[[nodiscard]] bool canOpenForReading(const std::string& path);

using ReadableCheck = std::function<bool(const std::string& path)>;

enum class TutorialOutcome {
    Opened,       // the page was handed to the shell
    PageMissing,  // the page could not be read: the caller shows kTutorialMissingMessage
};

// Runs the tutorial item: checks the page with canRead and, when it is readable, hands its path
// to the shell. The shell's result is not examined.
[[nodiscard]] TutorialOutcome openTutorial(std::string_view systemFolder,
                                           const ReadableCheck& canRead, Shell& shell);

// openTutorial, then the OK message box for a missing page (default title).
void runTutorialItem(std::string_view systemFolder, const ReadableCheck& canRead, Shell& shell,
                     Dialogs& dialogs);

}  // namespace rp
