#pragma once

#include <QString>

namespace rp {

// Returns the program's installed data folder, <prefix>/share/recallpad beside the folder of the
// executable (in the build tree build/share/recallpad), as a canonical path; the empty text when
// that folder does not exist.
[[nodiscard]] QString systemFolderPath();

}  // namespace rp
