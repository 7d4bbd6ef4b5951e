#pragma once

#include <QString>
#include <string_view>

namespace rp {

// Returns the UTF-8 text as a QString.
[[nodiscard]] inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace rp
