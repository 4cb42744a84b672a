#include "row_export.h"

#include <charconv>

#include "utf_codec.h"
#include "export_fields.h"

namespace morivane {
namespace {

// Writes text as UTF-8 (lone surrogates as U+FFFD), with each ASCII unit for which escape
// returns a non-empty replacement written as that replacement. Escapes only ever concern ASCII,
// so the runs between them go to the text module whole and no surrogate pair is split.
template <typename Escape>
void AppendEscaped(std::string& out, std::u16string_view text, Escape escape) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0x80) continue;
    const std::string_view replacement = escape(static_cast<char>(text[i]));
    if (replacement.empty()) continue;
    AppendUtf8(out, text.substr(from, i - from));
    out += replacement;
    from = i + 1;
  }
  AppendUtf8(out, text.substr(from));
}

void AppendId(std::string& out, std::int32_t id) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, id);
  out.append(digits, result.ptr);
}

std::string_view EscapeTsv(char c) {
  switch (c) {
    case '\\': return "\\\\";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: return {};
  }
}

// "\u0000" to "\u001f", for the control characters JSON has no short escape for.
struct ControlEscapes {
  char text[0x20][6];
};

constexpr ControlEscapes MakeControlEscapes() {
  constexpr char kHex[] = "0123456789abcdef";
  ControlEscapes escapes{};
  for (int c = 0; c < 0x20; ++c) {
    char* e = escapes.text[c];
    e[0] = '\\', e[1] = 'u', e[2] = '0', e[3] = '0', e[4] = kHex[c >> 4], e[5] = kHex[c & 0xF];
  }
  return escapes;
}

constexpr ControlEscapes kControlEscapes = MakeControlEscapes();

std::string_view EscapeJson(char c) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20) return {kControlEscapes.text[byte], 6};
  return {};
}

std::string_view EscapeCsvQuote(char c) { return c == '"' ? "\"\"" : std::string_view(); }

void AppendTsvField(std::string& out, std::u16string_view field) {
  AppendEscaped(out, field, EscapeTsv);
}

void AppendCsvField(std::string& out, std::u16string_view field) {
  const bool quoted = field.find_first_of(u"\",\r\n") != std::u16string_view::npos;
  if (!quoted) {
    AppendUtf8(out, field);
    return;
  }
  out.push_back('"');
  AppendEscaped(out, field, EscapeCsvQuote);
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

}  // namespace morivane
