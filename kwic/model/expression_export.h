#pragma once
// The expression list as text for other programs, in the formats and with the escaping of the
// row export (see row_export.h). By default four columns: TSV expression TAB frequency TAB range
// TAB length without a header, CSV with the header expression,frequency,range,length, JSON an
// array of objects with those keys. There is no file column: the range says in how many files an
// expression occurs.
//
// Any choice of the table's columns can be written instead, in the order given, each under its
// field name (ExpressionFieldName); the measures come from scores. A number is written in the C
// locale as the shortest decimal that reads back to the same double; a measure that does not
// apply (NaN, or a reference count without a reference) is an empty field in TSV and CSV and
// null in JSON.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expression_list.h"
#include "model/expression_scores.h"
#include "model/expression_table.h"
#include "model/row_export.h"

namespace morivane {

// "expression", "frequency", "range", "length", "c_value", "arf", "dp_norm", "ref_count",
// "log_likelihood", "log_ratio".
std::string_view ExpressionFieldName(ExpressionColumn column);
// The four columns of the list, and all ten.
std::vector<ExpressionColumn> ListColumns();
std::vector<ExpressionColumn> AllExpressionColumns();

// A measure's exact value as every front end writes it (the export's fields, the table's
// tooltips): appends the shortest decimal that reads back to the same double, in the C locale
// whatever the process's locale, with -0 written as 0. value must be finite.
void AppendExactNumber(std::string& out, double value);

// Begin once, Expression per listed expression in display order, End once; the buffer is only
// appended to, so the caller may flush it between calls.
class CExpressionExporter {
 public:
  explicit CExpressionExporter(RowFormat format) : CExpressionExporter(format, ListColumns(), nullptr) {}
  // scores (of the list the expressions come from) may be null when no measure is among columns;
  // it must outlive the exporter.
  CExpressionExporter(RowFormat format, std::vector<ExpressionColumn> columns,
                      const ExpressionScores* scores);

  void Begin(std::string& out);
  // index is into list.expressions.
  void Expression(std::string& out, const ExpressionList& list, std::size_t index);
  void End(std::string& out);

 private:
  RowFormat m_format;
  std::vector<ExpressionColumn> m_columns;
  const ExpressionScores* m_scores;
  bool m_any = false;
};

// The whole export of the listed expressions (indices into list) in the order given.
std::string ExportExpressions(RowFormat format, const ExpressionList& list,
                              std::span<const std::int32_t> indices);
std::string ExportExpressions(RowFormat format, const ExpressionList& list,
                              std::span<const std::int32_t> indices,
                              std::vector<ExpressionColumn> columns, const ExpressionScores* scores);

}  // namespace morivane
