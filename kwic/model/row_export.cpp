#include "row_export.h"

#include <charconv>

#include "export_fields.h"

namespace morivane {
namespace {

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Encodes text as UTF-8, handing every ASCII unit to escapeAscii first; it returns true when it
// wrote the unit itself. Escaping only ever concerns ASCII, so the rest needs no look.
template <typename EscapeAscii>
void AppendEscaped(std::string& out, std::u16string_view text, EscapeAscii escapeAscii) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      if (!escapeAscii(out, static_cast<char>(c))) out.push_back(static_cast<char>(c));
    } else if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
      AppendCodePoint(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendCodePoint(out, 0xFFFD);
    } else {
      AppendCodePoint(out, c);
    }
  }
}

void AppendId(std::string& out, std::int32_t id) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, id);
  out.append(digits, result.ptr);
}

bool EscapeTsv(std::string& out, char c) {
  switch (c) {
    case '\\': out += "\\\\"; return true;
    case '\t': out += "\\t"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    default: return false;
  }
}

bool EscapeJson(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; return true;
    case '\\': out += "\\\\"; return true;
    case '\b': out += "\\b"; return true;
    case '\f': out += "\\f"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    case '\t': out += "\\t"; return true;
    default: break;
  }
  if (static_cast<unsigned char>(c) < 0x20) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out.push_back(kHex[(c >> 4) & 0xF]);
    out.push_back(kHex[c & 0xF]);
    return true;
  }
  return false;
}

bool NoEscape(std::string&, char) { return false; }

void AppendTsvField(std::string& out, std::u16string_view field) {
  AppendEscaped(out, field, EscapeTsv);
}

void AppendCsvField(std::string& out, std::u16string_view field) {
  const bool quoted = field.find_first_of(u"\",\r\n") != std::u16string_view::npos;
  if (!quoted) {
    AppendEscaped(out, field, NoEscape);
    return;
  }
  out.push_back('"');
  AppendEscaped(out, field, [](std::string& o, char c) {
    if (c != '"') return false;
    o += "\"\"";
    return true;
  });
  out.push_back('"');
}

void AppendJsonString(std::string& out, std::u16string_view field) {
  out.push_back('"');
  AppendEscaped(out, field, EscapeJson);
  out.push_back('"');
}

}  // namespace

namespace detail {
void WriteTsvField(std::string& out, std::u16string_view field) { AppendTsvField(out, field); }
void WriteCsvField(std::string& out, std::u16string_view field) { AppendCsvField(out, field); }
void WriteJsonString(std::string& out, std::u16string_view field) { AppendJsonString(out, field); }
void WriteDecimal(std::string& out, std::int32_t number) { AppendId(out, number); }
}  // namespace detail

void AppendUtf8(std::string& out, std::u16string_view text) { AppendEscaped(out, text, NoEscape); }

void CRowExporter::Begin(std::string& out) {
  m_anyRow = false;
  switch (m_format) {
    case RowFormat::kTsv: break;
    case RowFormat::kCsv: out += "id,left,phrase,right\r\n"; break;
    case RowFormat::kJson: out.push_back('['); break;
  }
}

void CRowExporter::Row(std::string& out, const KwicRow& row) {
  switch (m_format) {
    case RowFormat::kTsv:
      AppendId(out, row.id);
      out.push_back('\t');
      AppendTsvField(out, row.left);
      out.push_back('\t');
      AppendTsvField(out, row.phrase);
      out.push_back('\t');
      AppendTsvField(out, row.right);
      out.push_back('\n');
      break;
    case RowFormat::kCsv:
      AppendId(out, row.id);
      out.push_back(',');
      AppendCsvField(out, row.left);
      out.push_back(',');
      AppendCsvField(out, row.phrase);
      out.push_back(',');
      AppendCsvField(out, row.right);
      out += "\r\n";
      break;
    case RowFormat::kJson:
      out += m_anyRow ? ",\n{\"id\":" : "\n{\"id\":";
      AppendId(out, row.id);
      out += ",\"left\":";
      AppendJsonString(out, row.left);
      out += ",\"phrase\":";
      AppendJsonString(out, row.phrase);
      out += ",\"right\":";
      AppendJsonString(out, row.right);
      out.push_back('}');
      break;
  }
  m_anyRow = true;
}

void CRowExporter::End(std::string& out) {
  if (m_format == RowFormat::kJson) out += m_anyRow ? "\n]\n" : "]\n";
}

std::string ExportRows(RowFormat format, std::span<const KwicRow* const> rows) {
  std::string out;
  CRowExporter exporter(format);
  exporter.Begin(out);
  for (const KwicRow* row : rows) exporter.Row(out, *row);
  exporter.End(out);
  return out;
}

}  // namespace morivane
