#pragma once

// The desktop's "save as" dialog. Texts and paths are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace rp {

class SaveFileChooser {
  public:
    virtual ~SaveFileChooser() = default;
    // Asks where to save, starting from `suggestedPath`; `filter` names the file kinds offered
    // ("CSV (*.csv)"). Returns the chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseSaveFile(std::string_view title,
                                                      std::string_view suggestedPath,
                                                      std::string_view filter) = 0;
};

}  // namespace rp
