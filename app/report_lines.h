#pragma once
// The two lines a run writes to the log box. Both end with CR LF.

#include <string>

namespace morivane {

// "%lf秒かかりました。\r\n": the run's duration with six decimals, whatever the process's
// locale (always a full stop as the decimal mark).
std::u16string FormatTimingLine(double seconds);

// "%d 個抽出しました。\r\n": the number of rows, a blank, then the rest.
std::u16string FormatCountLine(int rows);

}  // namespace morivane
