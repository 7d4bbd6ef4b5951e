#pragma once
// The registration store: a text file with one registered class a line, fields separated by a tab:
//   class id, program id, type library, default interface, absolute library path.
// Lines of other classes and comment lines ("#") are kept as they are. Changes are written to a
// new file that replaces the old one, under an advisory lock, so readers never see half a file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "keeperpage/component.h"

namespace keeper {

struct Registration {
    std::string classId;  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", lower case
    std::string progId;
    std::string typeLibrary;
    std::string defaultInterface;
    std::string libraryPath;
};

enum class StoreResult { Ok, InvalidEntry, IoError };

// The class id in its registry form, e.g. "{fb689972-04f1-4476-97ab-077f34522599}".
[[nodiscard]] std::string guidText(const com::Guid& guid);

// Adds the entry, replacing any line with the same class id.
[[nodiscard]] StoreResult registerClass(const std::filesystem::path& store,
                                        const Registration& entry);
// Removes every line with the class id; a store without it (or no store at all) is fine.
[[nodiscard]] StoreResult unregisterClass(const std::filesystem::path& store,
                                          std::string_view classId);
// The entry of the class id, if the store has a well-formed one.
[[nodiscard]] std::optional<Registration> findClass(const std::filesystem::path& store,
                                                    std::string_view classId);

}  // namespace keeper
