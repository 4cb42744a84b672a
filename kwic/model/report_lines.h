#pragma once
// The lines a run reports, formatted once for every front end: the desktop dialog appends
// them to its log box as they are; morivane-cli writes them to stderr without the CR LF, with
// its own line end. All end with kReportLineEnd.
//
// The texts are the source language's (below); a front end that speaks another language passes
// its TranslateText (i18n/translatable.h), which gets each text under kReportLinesContext.

#include <string>
#include <string_view>

#include "translatable.h"

namespace morivane {

inline constexpr std::u16string_view kReportLineEnd = u"\r\n";

inline constexpr char kReportLinesContext[] = "ReportLines";
// %1 the seconds; %n the rows, which a translation may give plural forms for.
inline constexpr std::u16string_view kTimingText =
    MORIVANE_TR_NOOP("ReportLines", "%1秒かかりました。");
inline constexpr std::u16string_view kCountText =
    MORIVANE_TR_N_NOOP("ReportLines", "%n 個抽出しました。");
inline constexpr std::u16string_view kCancelText =
    MORIVANE_TR_NOOP("ReportLines", "キャンセルしました。");

// "%lf秒かかりました。\r\n": the run's duration with six decimals, whatever the process's
// locale (always a full stop as the decimal mark).
std::u16string FormatTimingLine(double seconds, TranslateText translate = nullptr);

// "%d 個抽出しました。\r\n": the number of rows, a blank, then the rest.
std::u16string FormatCountLine(int rows, TranslateText translate = nullptr);

// "キャンセルしました。\r\n": the one line of a run the user stopped (Cancel, Esc, Ctrl+C).
std::u16string FormatCancelLine(TranslateText translate = nullptr);

}  // namespace morivane
