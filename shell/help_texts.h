#pragma once

// The explanations shown in the help window, in one table (shell/help_texts.cpp).

#include <string_view>

namespace rp {

enum class HelpId {
    H1 = 1,
    H2,
    H3,
    H4,
    H5,
    H6,
    H7,
    H8,
    H9,
    H10,
    H11,
    H12,
    H13,
    H14,
    H15,
    H16,
    H17,
    H18,
    H19,
    H20,
    H21,
    H22,
    H23,
    H24,
    H25,
    H26,
    H27,
    H28,
    H29,
    H30,
    // The training journal window.
    JournalStatus,
    JournalRecording,
    JournalClear,
    JournalExport,
    JournalExportRange,
    JournalClose,
    JournalTabs,
    JournalProgress,
    JournalSerialPosition,
    JournalSerialMode,
    JournalSerialDigits,
    JournalSerialDirection,
    JournalDisplayTime,
    JournalLatest,
};

// Returns the exact text of an explanation (UTF-8).
[[nodiscard]] std::string_view helpText(HelpId id);

// The maker line that the About window's maker box writes into the help window.
[[nodiscard]] std::string_view makerHelpLine();

}  // namespace rp
