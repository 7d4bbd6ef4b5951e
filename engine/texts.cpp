/*
 * Maps each mode, the reverse flag, the series mode and the verdict onto caption texts and label
 * colour pairs from one table.
 */
#include "engine/texts.h"

namespace rp::texts::training {

namespace {
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 128, 0};
}  // namespace

// Digits, and any value not listed, falls out of the switch to the digits caption.
std::string_view charModeCaption(CharMode mode) {
    switch (mode) {
        case CharMode::Letters:
            return kLettersMode;
        case CharMode::Mixed:
            return kMixedMode;
        case CharMode::Digits:
            break;
    }
    return kDigitsMode;
}

std::string_view reverseModeCaption(bool on) { return on ? kReverseOn : kReverseOff; }

std::string_view seriesModeCaption(SeriesMode mode) {
    return mode == SeriesMode::Automatic ? kSeriesAutomatic : kSeriesManual;
}

// Verdict::None returns an empty view, so the verdict label shows no text.
std::string_view verdictCaption(Verdict verdict) {
    switch (verdict) {
        case Verdict::Correct:
            return kCorrect;
        case Verdict::Wrong:
            return kWrong;
        case Verdict::TimedOut:
            return kTimedOut;
        case Verdict::None:
            break;
    }
    return {};
}

// Each pair is background first, then text, in LabelColours order.
LabelColours charModeColours(CharMode mode) {
    switch (mode) {
        case CharMode::Letters:
            return {kRed, kWhite};
        case CharMode::Mixed:
            return {kGreen, kWhite};
        case CharMode::Digits:
            break;
    }
    return {kBlue, kWhite};
}

// The off state of the reverse and series labels is a white background with black text; the on
// state is red with white text.
LabelColours reverseModeColours(bool on) {
    return on ? LabelColours{kRed, kWhite} : LabelColours{kWhite, kBlack};
}

LabelColours seriesModeColours(SeriesMode mode) {
    return mode == SeriesMode::Automatic ? LabelColours{kRed, kWhite}
                                         : LabelColours{kWhite, kBlack};
}

}  // namespace rp::texts::training
