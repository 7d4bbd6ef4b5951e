// Stands in for the help text table until the help window's table joins the build: the tests
// compare what the windows write against helpText() itself, so any distinct texts will do.
// Built only while shell/help_texts.cpp is missing from the tree.

#include <array>
#include <string>

#include "shell/help_texts.h"

namespace rp {

std::string_view helpText(HelpId id) {
    static const std::array<std::string, 31> texts = [] {
        std::array<std::string, 31> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = "help text H" + std::to_string(i);
        }
        return all;
    }();
    return texts.at(static_cast<std::size_t>(id));
}

std::string_view makerHelpLine() { return "maker"; }

}  // namespace rp
