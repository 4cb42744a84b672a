#pragma once
// Result rows as text for other programs: tab-separated, comma-separated (RFC 4180) and JSON,
// always UTF-8. The command-line tool writes its output through this exporter; the desktop
// window's Save rows as… is to use it too, so that a row saved from either reads the same. (The
// window does not save rows yet; today its rows leave it only through the clipboard, one column
// at a time, as kwic_text.h describes.)
//
// Rows are UTF-16 and may hold half of a surrogate pair where a context window cut one apart;
// such a lone half is written as U+FFFD (the text module's AppendUtf8), since UTF-8 cannot carry
// it. Only id, left, phrase and right are written: phrase2 and right2 are always empty from this
// engine.

#include <string>
#include <string_view>

#include "kwic_row.h"

namespace morivane {

enum class RowFormat {
  kTsv,   // id TAB left TAB phrase TAB right, LF line ends, no header; \ TAB LF CR as \\ \t \n \r
  kCsv,   // header id,left,phrase,right; CRLF line ends; quoted where a field needs it
  kJson,  // an array of {"id":n,"left":"…","phrase":"…","right":"…"}, one object per line
};

// Writes rows piece by piece into a caller's buffer, so a large result can be flushed in
// chunks rather than built whole: Begin once, Row per row in display order, End once.
// The buffer is only appended to; flushing it between calls is the caller's business.
class CRowExporter {
 public:
  explicit CRowExporter(RowFormat format) : m_format(format) {}

  void Begin(std::string& out);
  void Row(std::string& out, const KwicRow& row);
  void End(std::string& out);

 private:
  RowFormat m_format;
  bool m_anyRow = false;
};

}  // namespace morivane
