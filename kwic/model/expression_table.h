#pragma once
// What a front end does with an expression list besides filtering it: orders it by a column,
// finds the expression of each keyword-in-context row, and picks the rows that a filter or a
// choice of expressions lets through. Plain logic over indices, shared by every front end.
//
// Every "index" is a position in ExpressionList::expressions; every function takes the list it
// indexes and leaves it unchanged.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "expression_list.h"
#include "kwic_row.h"
#include "model/expression_scores.h"

namespace morivane {

// The columns of the expression table and of the expression export, in their order: the list's
// own four, then the ranking measures (expression_scores.h).
enum class ExpressionColumn {
  kExpression = 0,
  kFrequency = 1,
  kRange = 2,
  kLength = 3,
  kCValue = 4,
  kArf = 5,
  kDpNorm = 6,
  kReferenceCount = 7,
  kLogLikelihood = 8,
  kLogRatio = 9,
};
inline constexpr int kExpressionColumnCount = 10;
inline constexpr int kListColumnCount = 4;  // the columns without the measures

// All indices ordered by the column (expressions by code units), ascending or descending; ties
// keep the list order in both directions. Sorts integers only; a measure's column keeps the
// list order here (see the overload with scores).
std::vector<std::int32_t> SortedExpressions(const ExpressionList& list, ExpressionColumn column,
                                            bool ascending);
// The same for any column, the measures read from scores (of the same list). An expression
// whose measure does not apply (NaN) comes last in both directions, in the list order.
std::vector<std::int32_t> SortedExpressions(const ExpressionList& list,
                                            const ExpressionScores& scores,
                                            ExpressionColumn column, bool ascending);

// The values of a measure's column held as doubles (C-value, ARF, DP, LL, LR) in scores; null
// for every other column (the reference count is an integer column of its own).
const std::vector<double>* MeasureValues(const ExpressionScores& scores, ExpressionColumn column);

// The indices of order whose flag in passing is set, in the order of order.
std::vector<std::int32_t> PassingExpressions(std::span<const std::int32_t> order,
                                             std::span<const std::uint8_t> passing);

// For each row, the index of the expression it shows, or -1 for a row that belongs to no
// expression of list. Rows of the run the list was read from are matched by their group
// number; any other row by its phrase. Rows must be non-null.
std::vector<std::int32_t> ExpressionsOfRows(const ExpressionList& list,
                                            std::span<const KwicRow* const> rows);

// The rows, in their order, whose expression (rowExpressions, as ExpressionsOfRows gives it)
// passes. A row of no expression never passes.
std::vector<KwicRow*> PassingRows(std::span<KwicRow* const> rows,
                                  std::span<const std::int32_t> rowExpressions,
                                  std::span<const std::uint8_t> passing);

// The texts of the given expressions in the order given, joined by a single U+000A with none
// after the last: what a copy of the table's selection puts on the clipboard.
std::u16string ExpressionsText(const ExpressionList& list, std::span<const std::int32_t> indices);

// The index of each of texts that names an expression of list, in the order of texts; a text
// that names none is left out (so is a repeat). What brings a saved selection back to a new
// run's list, where the indices may differ. Linear in the list's size and the texts'.
std::vector<std::int32_t> FindExpressions(const ExpressionList& list,
                                          std::span<const std::u16string> texts);

}  // namespace morivane
