#pragma once
// The lines a run reports, formatted once for every front end: the desktop dialog appends
// them to its log box as they are; morivane-cli writes them to stderr without the CR LF, with
// its own line end. All end with kReportLineEnd.

#include <string>
#include <string_view>

namespace morivane {

inline constexpr std::u16string_view kReportLineEnd = u"\r\n";

// "%lf秒かかりました。\r\n": the run's duration with six decimals, whatever the process's
// locale (always a full stop as the decimal mark).
std::u16string FormatTimingLine(double seconds);

// "%d 個抽出しました。\r\n": the number of rows, a blank, then the rest.
std::u16string FormatCountLine(int rows);

// "キャンセルしました。\r\n": the one line of a run the user stopped (Cancel, Esc, Ctrl+C).
std::u16string FormatCancelLine();

}  // namespace morivane
