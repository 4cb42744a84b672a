#include "expression_table.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace morivane {

std::vector<std::int32_t> SortedExpressions(const ExpressionList& list, ExpressionColumn column,
                                            bool ascending) {
  // One 64-bit key per expression: the column's value (flipped for descending) above the list
  // position, which makes every key distinct and ties fall back to the list order.
  std::vector<std::uint64_t> keys(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Expression& e = list.expressions[i];
    std::int32_t value = 0;
    switch (column) {
      case ExpressionColumn::kExpression: value = e.group; break;
      case ExpressionColumn::kFrequency: value = e.frequency; break;
      case ExpressionColumn::kRange: value = e.range; break;
      case ExpressionColumn::kLength: value = e.length; break;
    }
    auto key = static_cast<std::uint32_t>(value);  // every value is non-negative
    if (!ascending) key = ~key;
    keys[i] = std::uint64_t{key} << 32 | i;
  }
  std::sort(keys.begin(), keys.end());
  std::vector<std::int32_t> order(list.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    order[i] = static_cast<std::int32_t>(keys[i] & 0xFFFFFFFFu);
  }
  return order;
}

std::vector<std::int32_t> PassingExpressions(std::span<const std::int32_t> order,
                                             std::span<const std::uint8_t> passing) {
  std::vector<std::int32_t> shown;
  shown.reserve(order.size());
  for (std::int32_t i : order) {
    if (passing[static_cast<std::size_t>(i)]) shown.push_back(i);
  }
  return shown;
}

std::vector<std::int32_t> ExpressionsOfRows(const ExpressionList& list,
                                            std::span<const KwicRow* const> rows) {
  std::unordered_map<std::u16string_view, std::int32_t> indexOf;
  indexOf.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    indexOf.emplace(list.Text(i), static_cast<std::int32_t>(i));
  }
  std::vector<std::int32_t> result(rows.size(), -1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto found = indexOf.find(std::u16string_view(rows[r]->phrase));
    if (found != indexOf.end()) result[r] = found->second;
  }
  return result;
}

std::vector<KwicRow*> PassingRows(std::span<KwicRow* const> rows,
                                  std::span<const std::int32_t> rowExpressions,
                                  std::span<const std::uint8_t> passing) {
  std::vector<KwicRow*> shown;
  shown.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::int32_t e = rowExpressions[r];
    if (e >= 0 && passing[static_cast<std::size_t>(e)]) shown.push_back(rows[r]);
  }
  return shown;
}

}  // namespace morivane
