#include "expression_export.h"

#include <charconv>
#include <cmath>

#include "export_fields.h"

namespace morivane {

// to_chars knows no locale.
void AppendExactNumber(std::string& out, double value) {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value == 0 ? 0.0 : value);
  out.append(digits, error == std::errc() ? end : digits);
}

namespace {

void WriteNumber(std::string& out, double value) { AppendExactNumber(out, value); }

void WriteNumber(std::string& out, std::int64_t value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, error == std::errc() ? end : digits);
}

const std::vector<double>* MeasureOf(const ExpressionScores& scores, ExpressionColumn column) {
  switch (column) {
    case ExpressionColumn::kCValue: return &scores.cValue;
    case ExpressionColumn::kArf: return &scores.arf;
    case ExpressionColumn::kDpNorm: return &scores.dpNorm;
    case ExpressionColumn::kLogLikelihood: return &scores.logLikelihood;
    case ExpressionColumn::kLogRatio: return &scores.logRatio;
    default: return nullptr;
  }
}

}  // namespace

std::string_view ExpressionFieldName(ExpressionColumn column) {
  switch (column) {
    case ExpressionColumn::kExpression: return "expression";
    case ExpressionColumn::kFrequency: return "frequency";
    case ExpressionColumn::kRange: return "range";
    case ExpressionColumn::kLength: return "length";
    case ExpressionColumn::kCValue: return "c_value";
    case ExpressionColumn::kArf: return "arf";
    case ExpressionColumn::kDpNorm: return "dp_norm";
    case ExpressionColumn::kReferenceCount: return "ref_count";
    case ExpressionColumn::kLogLikelihood: return "log_likelihood";
    case ExpressionColumn::kLogRatio: return "log_ratio";
  }
  return {};
}

std::vector<ExpressionColumn> ListColumns() {
  return {ExpressionColumn::kExpression, ExpressionColumn::kFrequency, ExpressionColumn::kRange,
          ExpressionColumn::kLength};
}

std::vector<ExpressionColumn> AllExpressionColumns() {
  std::vector<ExpressionColumn> columns;
  for (int c = 0; c < kExpressionColumnCount; ++c) columns.push_back(static_cast<ExpressionColumn>(c));
  return columns;
}

CExpressionExporter::CExpressionExporter(RowFormat format, std::vector<ExpressionColumn> columns,
                                         const ExpressionScores* scores)
    : m_format(format), m_columns(std::move(columns)), m_scores(scores) {}

void CExpressionExporter::Begin(std::string& out) {
  m_any = false;
  switch (m_format) {
    case RowFormat::kTsv: break;
    case RowFormat::kCsv:
      for (std::size_t c = 0; c < m_columns.size(); ++c) {
        if (c > 0) out.push_back(',');
        out += ExpressionFieldName(m_columns[c]);
      }
      out += "\r\n";
      break;
    case RowFormat::kJson: out.push_back('['); break;
  }
}

void CExpressionExporter::Expression(std::string& out, const ExpressionList& list,
                                     std::size_t index) {
  const morivane::Expression& e = list.expressions[index];
  const bool json = m_format == RowFormat::kJson;
  if (json) out += m_any ? ",\n{" : "\n{";
  for (std::size_t c = 0; c < m_columns.size(); ++c) {
    const ExpressionColumn column = m_columns[c];
    if (json) {
      if (c > 0) out.push_back(',');
      out.push_back('"');
      out += ExpressionFieldName(column);
      out += "\":";
    } else if (c > 0) {
      out.push_back(m_format == RowFormat::kTsv ? '\t' : ',');
    }
    const std::vector<double>* measure = m_scores ? MeasureOf(*m_scores, column) : nullptr;
    switch (column) {
      case ExpressionColumn::kExpression:
        if (m_format == RowFormat::kTsv) detail::WriteTsvField(out, list.Text(index));
        if (m_format == RowFormat::kCsv) detail::WriteCsvField(out, list.Text(index));
        if (json) detail::WriteJsonString(out, list.Text(index));
        continue;
      case ExpressionColumn::kFrequency: detail::WriteDecimal(out, e.frequency); continue;
      case ExpressionColumn::kRange: detail::WriteDecimal(out, e.range); continue;
      case ExpressionColumn::kLength: detail::WriteDecimal(out, e.length); continue;
      case ExpressionColumn::kReferenceCount:
        if (m_scores && m_scores->referenceCount.size() > index) {
          WriteNumber(out, m_scores->referenceCount[index]);
          continue;
        }
        break;
      default:
        if (measure && measure->size() > index && std::isfinite((*measure)[index])) {
          WriteNumber(out, (*measure)[index]);
          continue;
        }
        break;
    }
    if (json) out += "null";  // a measure that does not apply
  }
  if (json) {
    out.push_back('}');
  } else {
    out += m_format == RowFormat::kTsv ? "\n" : "\r\n";
  }
  m_any = true;
}

void CExpressionExporter::End(std::string& out) {
  if (m_format == RowFormat::kJson) out += m_any ? "\n]\n" : "]\n";
}

std::string ExportExpressions(RowFormat format, const ExpressionList& list,
                              std::span<const std::int32_t> indices) {
  return ExportExpressions(format, list, indices, ListColumns(), nullptr);
}

std::string ExportExpressions(RowFormat format, const ExpressionList& list,
                              std::span<const std::int32_t> indices,
                              std::vector<ExpressionColumn> columns, const ExpressionScores* scores) {
  std::string out;
  CExpressionExporter exporter(format, std::move(columns), scores);
  exporter.Begin(out);
  for (std::int32_t i : indices) exporter.Expression(out, list, static_cast<std::size_t>(i));
  exporter.End(out);
  return out;
}

}  // namespace morivane
