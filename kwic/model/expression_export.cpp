#include "expression_export.h"

#include "export_fields.h"

namespace morivane {

void CExpressionExporter::Begin(std::string& out) {
  m_any = false;
  switch (m_format) {
    case RowFormat::kTsv: break;
    case RowFormat::kCsv: out += "expression,frequency,range,length\r\n"; break;
    case RowFormat::kJson: out.push_back('['); break;
  }
}

void CExpressionExporter::Expression(std::string& out, const ExpressionList& list,
                                     std::size_t index) {
  const morivane::Expression& e = list.expressions[index];
  const std::u16string_view text = list.Text(index);
  switch (m_format) {
    case RowFormat::kTsv:
    case RowFormat::kCsv: {
      const char separator = m_format == RowFormat::kTsv ? '\t' : ',';
      if (m_format == RowFormat::kTsv) {
        detail::WriteTsvField(out, text);
      } else {
        detail::WriteCsvField(out, text);
      }
      for (std::int32_t number : {e.frequency, e.range, e.length}) {
        out.push_back(separator);
        detail::WriteDecimal(out, number);
      }
      out += m_format == RowFormat::kTsv ? "\n" : "\r\n";
      break;
    }
    case RowFormat::kJson:
      out += m_any ? ",\n{\"expression\":" : "\n{\"expression\":";
      detail::WriteJsonString(out, text);
      out += ",\"frequency\":";
      detail::WriteDecimal(out, e.frequency);
      out += ",\"range\":";
      detail::WriteDecimal(out, e.range);
      out += ",\"length\":";
      detail::WriteDecimal(out, e.length);
      out.push_back('}');
      break;
  }
  m_any = true;
}

void CExpressionExporter::End(std::string& out) {
  if (m_format == RowFormat::kJson) out += m_any ? "\n]\n" : "]\n";
}

std::string ExportExpressions(RowFormat format, const ExpressionList& list,
                              std::span<const std::int32_t> indices) {
  std::string out;
  CExpressionExporter exporter(format);
  exporter.Begin(out);
  for (std::int32_t i : indices) exporter.Expression(out, list, static_cast<std::size_t>(i));
  exporter.End(out);
  return out;
}

}  // namespace morivane
