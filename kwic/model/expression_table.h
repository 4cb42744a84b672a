#pragma once
// What a front end does with an expression list besides filtering it: orders it by a column,
// finds the expression of each keyword-in-context row, and picks the rows that a filter or a
// choice of expressions lets through. Plain logic over indices, shared by every front end.
//
// Every "index" is a position in ExpressionList::expressions; every function takes the list it
// indexes and leaves it unchanged.

#include <cstdint>
#include <span>
#include <vector>

#include "expression_list.h"
#include "kwic_row.h"

namespace morivane {

enum class ExpressionColumn { kExpression = 0, kFrequency = 1, kRange = 2, kLength = 3 };

// All indices ordered by the column (expressions by code units), ascending or descending; ties
// keep the list order in both directions. Sorts integers only.
std::vector<std::int32_t> SortedExpressions(const ExpressionList& list, ExpressionColumn column,
                                            bool ascending);

// The indices of order whose flag in passing is set, in the order of order.
std::vector<std::int32_t> PassingExpressions(std::span<const std::int32_t> order,
                                             std::span<const std::uint8_t> passing);

// For each row, the index of the expression it shows (matched by its phrase), or -1 for a row
// that belongs to no expression of list. Rows must be non-null.
std::vector<std::int32_t> ExpressionsOfRows(const ExpressionList& list,
                                            std::span<const KwicRow* const> rows);

// The rows, in their order, whose expression (rowExpressions, as ExpressionsOfRows gives it)
// passes. A row of no expression never passes.
std::vector<KwicRow*> PassingRows(std::span<KwicRow* const> rows,
                                  std::span<const std::int32_t> rowExpressions,
                                  std::span<const std::uint8_t> passing);

}  // namespace morivane
