#pragma once

// The short texts under each chart of the journal window; a screen reader reads them as the
// charts' descriptions.

#include <QString>
#include <vector>

#include "journal/display_time_histogram.h"
#include "journal/journal_views.h"
#include "journal/serial_position.h"

namespace rp::journal {

[[nodiscard]] QString modeName(CharMode mode);
[[nodiscard]] QString directionName(Direction direction);
// "2026年12月16日"
[[nodiscard]] QString longDayText(DayNumber day);
// "+0.4", "-1.2", "0.0": milliseconds with one decimal and a sign.
[[nodiscard]] QString signedMsText(double ms);
// Percent rounded to a whole number: 0.416 -> "42".
[[nodiscard]] QString percentText(double share);

[[nodiscard]] QString progressSummary(const std::vector<DayProgress>& days);
[[nodiscard]] QString serialSummary(CharMode mode, int digitCount, Direction direction,
                                    const SerialPositionCurve& curve);
[[nodiscard]] QString displaySummary(const DisplayTimeHistogram& histogram, qint64 unmeasured);
[[nodiscard]] QString latestSummary(int shown, qint64 total);
// What is wrong with a typed answer, for screen readers: "3文字目が誤り、5文字目から入力なし".
[[nodiscard]] QString marksDescription(const std::vector<MarkedCharacter>& marks);

}  // namespace rp::journal
