#include "expression_table.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace morivane {

const std::vector<double>* MeasureValues(const ExpressionScores& scores, ExpressionColumn column) {
  switch (column) {
    case ExpressionColumn::kCValue: return &scores.cValue;
    case ExpressionColumn::kArf: return &scores.arf;
    case ExpressionColumn::kDpNorm: return &scores.dpNorm;
    case ExpressionColumn::kLogLikelihood: return &scores.logLikelihood;
    case ExpressionColumn::kLogRatio: return &scores.logRatio;
    default: return nullptr;
  }
}

std::vector<std::int32_t> SortedExpressions(const ExpressionList& list,
                                            const ExpressionScores& scores,
                                            ExpressionColumn column, bool ascending) {
  if (static_cast<int>(column) < kListColumnCount) return SortedExpressions(list, column, ascending);
  if (column == ExpressionColumn::kReferenceCount && scores.referenceCount.size() != list.size()) {
    return SortedExpressions(list, ExpressionColumn::kFrequency, false);  // the list order
  }
  const std::vector<double>* values = MeasureValues(scores, column);
  std::vector<std::int32_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  const auto value = [&](std::int32_t i) {
    const auto k = static_cast<std::size_t>(i);
    if (values) return values->size() == list.size() ? (*values)[k] : std::nan("");
    return static_cast<double>(scores.referenceCount[k]);
  };
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
    const double a = value(x), b = value(y);
    if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
    return ascending ? a < b : a > b;
  });
  return order;
}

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
      default: break;  // a measure: the list order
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

// A row's group number names its expression; only a row without one that the list knows (not
// made by the engine's last run) is looked up by its text.
std::vector<std::int32_t> ExpressionsOfRows(const ExpressionList& list,
                                            std::span<const KwicRow* const> rows) {
  std::vector<std::int32_t> result(rows.size(), -1);
  if (list.size() == 0) return result;
  std::int32_t lastGroup = 0;
  for (const Expression& e : list.expressions) lastGroup = std::max(lastGroup, e.group);
  std::vector<std::int32_t> byGroup(static_cast<std::size_t>(lastGroup) + 1, -1);
  for (std::size_t i = 0; i < list.size(); ++i) {
    byGroup[static_cast<std::size_t>(list.expressions[i].group)] = static_cast<std::int32_t>(i);
  }

  std::unordered_map<std::u16string_view, std::int32_t> byText;  // built on first use
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const KwicRow& row = *rows[r];
    const std::int32_t g = row.group;
    std::int32_t found = g > 0 && g <= lastGroup ? byGroup[static_cast<std::size_t>(g)] : -1;
    if (found >= 0 && list.expressions[static_cast<std::size_t>(found)].length ==
                          static_cast<std::int32_t>(row.phrase.size())) {
      result[r] = found;
      continue;
    }
    if (byText.empty()) {
      byText.reserve(list.size());
      for (std::size_t i = 0; i < list.size(); ++i) {
        byText.emplace(list.Text(i), static_cast<std::int32_t>(i));
      }
    }
    const auto it = byText.find(std::u16string_view(row.phrase));
    result[r] = it == byText.end() ? -1 : it->second;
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

std::u16string ExpressionsText(const ExpressionList& list, std::span<const std::int32_t> indices) {
  std::u16string text;
  for (std::size_t k = 0; k < indices.size(); ++k) {
    if (k > 0) text.push_back(u'\n');
    text += list.Text(static_cast<std::size_t>(indices[k]));
  }
  return text;
}

std::vector<std::int32_t> FindExpressions(const ExpressionList& list,
                                          std::span<const std::u16string> texts) {
  std::unordered_map<std::u16string_view, std::int32_t> index;
  index.reserve(texts.size());
  for (const std::u16string& text : texts) index.emplace(text, -1);
  // Only the wanted texts are hashed from the list's side too: a million expressions cost one
  // lookup each, no copy.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto found = index.find(list.Text(i));
    if (found != index.end() && found->second < 0) found->second = static_cast<std::int32_t>(i);
  }
  std::vector<std::int32_t> indices;
  for (const std::u16string& text : texts) {
    auto found = index.find(text);
    if (found->second < 0) continue;
    indices.push_back(found->second);
    found->second = -1;  // a repeated text selects once
  }
  return indices;
}

}  // namespace morivane
