/*
 * Fixed object names for the journal window's pages, charts, summaries, choosers and bottom-row
 * controls, given to each widget by the window's builder through designed::named or
 * designed::label. Every name here differs from the others, and a chart notice takes its chart's
 * name with kChartMissingSuffix appended, so a lookup by object name finds one widget.
 */
#pragma once

// Object names of the journal window's controls: the builder sets them, tests and the chart
// module find the controls by them.

namespace rp::names::journal_window {

inline constexpr char kWindow[] = "JournalWindow";
inline constexpr char kStatusLine[] = "journalStatus";
inline constexpr char kTabs[] = "journalTabs";
inline constexpr char kProgressPage[] = "journalProgressPage";
inline constexpr char kSerialPage[] = "journalSerialPage";
inline constexpr char kDisplayPage[] = "journalDisplayPage";
inline constexpr char kLatestPage[] = "journalLatestPage";

// A chart keeps this name only when the module supplied it; otherwise its notice label is named
// this plus kChartMissingSuffix.
inline constexpr char kProgressChart[] = "journalProgressChart";
inline constexpr char kLongestChart[] = "journalLongestChart";
inline constexpr char kProgressSummary[] = "journalProgressSummary";

// Captions have names apart from the choosers they label, so the label and the box can be told
// apart.
inline constexpr char kSerialModeCaption[] = "journalSerialModeCaption";
inline constexpr char kSerialMode[] = "journalSerialMode";
inline constexpr char kSerialDigitsCaption[] = "journalSerialDigitsCaption";
inline constexpr char kSerialDigits[] = "journalSerialDigits";
inline constexpr char kSerialDirectionCaption[] = "journalSerialDirectionCaption";
inline constexpr char kSerialDirection[] = "journalSerialDirection";
inline constexpr char kSerialChart[] = "journalSerialChart";
inline constexpr char kSerialSummary[] = "journalSerialSummary";

inline constexpr char kDisplayChart[] = "journalDisplayChart";
inline constexpr char kDisplaySummary[] = "journalDisplaySummary";

inline constexpr char kLatestTable[] = "journalLatestTable";
inline constexpr char kLatestSummary[] = "journalLatestSummary";

inline constexpr char kRecordingBox[] = "journalRecording";
inline constexpr char kClearButton[] = "journalClear";
inline constexpr char kRangeBox[] = "journalRange";
inline constexpr char kRangeFrom[] = "journalRangeFrom";
// The dash between the two dates gets a name but is not kept in Controls.
inline constexpr char kRangeDash[] = "journalRangeDash";
inline constexpr char kRangeTo[] = "journalRangeTo";
inline constexpr char kExportButton[] = "journalExport";
inline constexpr char kCloseButton[] = "journalClose";

// Shown in a chart's place when the chart module cannot be loaded.
inline constexpr char kChartMissingSuffix[] = "Missing";

}  // namespace rp::names::journal_window
