#pragma once
// Result rows as text for other programs: tab-separated, comma-separated (RFC 4180) and JSON,
// always UTF-8. The command-line tool writes its output through this exporter and the desktop
// window's File ▸ Save rows as… (app/rows_file.h) too, so a row saved from either reads the same.
//
// Rows are UTF-16 and may hold half of a surrogate pair where a context window cut one apart;
// such a lone half is written as U+FFFD (the text module's AppendUtf8), since UTF-8 cannot carry
// it. Only id, left, phrase and right are written: phrase2 and right2 are always empty from this
// engine.

#include <span>
#include <string>
#include <string_view>

#include "kwic_row.h"

namespace morivane {

enum class RowFormat {
  kTsv,   // id TAB left TAB phrase TAB right, LF line ends, no header; \ TAB LF CR as \\ \t \n \r
  kCsv,   // header id,left,phrase,right; CRLF line ends; quoted where a field needs it
  kJson,  // an array of {"id":n,"left":"…","phrase":"…","right":"…"}, one object per line
};

struct RowExportOptions {
  RowFormat format = RowFormat::kTsv;
  // A file column before the id: TSV file TAB id TAB …, CSV header file,id,left,phrase,right,
  // JSON {"file":"…","id":n,…}. The name is escaped as the other text fields are.
  bool withFileName = false;
  // The output starts with a UTF-8 byte-order mark (EF BB BF), which spreadsheet programs in
  // Japan need to read a CSV file as UTF-8.
  bool byteOrderMark = false;
};

// Writes rows piece by piece into a caller's buffer, so a large result can be flushed in
// chunks rather than built whole: Begin once, Row per row in display order, End once.
// The buffer is only appended to; flushing it between calls is the caller's business.
class CRowExporter {
 public:
  explicit CRowExporter(RowFormat format) : m_options{format} {}
  explicit CRowExporter(const RowExportOptions& options) : m_options(options) {}

  void Begin(std::string& out);
  // fileName is the name of the file the row comes from, written only with withFileName
  // (so callers without a file column may leave it out).
  void Row(std::string& out, const KwicRow& row, std::u16string_view fileName = {});
  // The same with the file's name looked up by the row's document in the names of a run's
  // documents (no name when the list does not reach it, as for a single text without one).
  void Row(std::string& out, const KwicRow& row, std::span<const std::u16string> documentNames) {
    const auto document = static_cast<std::size_t>(row.document);
    Row(out, row, document < documentNames.size() ? std::u16string_view(documentNames[document])
                                                  : std::u16string_view());
  }
  void End(std::string& out);

 private:
  RowExportOptions m_options;
  bool m_anyRow = false;
};

}  // namespace morivane
