#pragma once
// The expression list as text for other programs, in the formats and with the escaping of the
// row export (see row_export.h): TSV expression TAB frequency TAB range TAB length without a
// header, CSV with the header expression,frequency,range,length, JSON an array of objects with
// those keys. There is no file column: the range says in how many files an expression occurs.

#include <span>
#include <string>

#include "expression_list.h"
#include "model/row_export.h"

namespace morivane {

// Begin once, Expression per listed expression in display order, End once; the buffer is only
// appended to, so the caller may flush it between calls.
class CExpressionExporter {
 public:
  explicit CExpressionExporter(RowFormat format) : m_format(format) {}

  void Begin(std::string& out);
  // index is into list.expressions.
  void Expression(std::string& out, const ExpressionList& list, std::size_t index);
  void End(std::string& out);

 private:
  RowFormat m_format;
  bool m_any = false;
};

// The whole export of the listed expressions (indices into list) in the order given.
std::string ExportExpressions(RowFormat format, const ExpressionList& list,
                              std::span<const std::int32_t> indices);

}  // namespace morivane
