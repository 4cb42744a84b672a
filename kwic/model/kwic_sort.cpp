#include "kwic_sort.h"

#include "kwic_sort_internal.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace morivane {

int CompareReversed(std::u16string_view a, std::u16string_view b) {
  std::size_t i = a.size();
  std::size_t j = b.size();
  while (i > 0 && j > 0) {
    --i;
    --j;
    if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;  // char16_t is unsigned
  }
  if (i == 0 && j == 0) return 0;
  return i == 0 ? -1 : 1;  // the one that ran out first is a proper suffix: it is less
}

namespace {

int CompareUnits(std::u16string_view a, std::u16string_view b) { return a.compare(b); }

// One comparator per order so that std::sort gets a branch-free call in its inner loop.
template <KwicOrder Order>
struct Before {
  bool operator()(const KwicRow* a, const KwicRow* b) const {
    if constexpr (Order == KwicOrder::kIdAscending) {
      return a->id < b->id;
    } else if constexpr (Order == KwicOrder::kIdDescending) {
      return a->id > b->id;
    } else if constexpr (Order == KwicOrder::kLeftReversedAscending) {
      return CompareReversed(a->left, b->left) < 0;
    } else if constexpr (Order == KwicOrder::kLeftReversedDescending) {
      return CompareReversed(b->left, a->left) < 0;
    } else if constexpr (Order == KwicOrder::kPhraseAscending) {
      return CompareUnits(a->phrase, b->phrase) < 0;
    } else {
      if (a->phrase.size() != b->phrase.size()) return a->phrase.size() > b->phrase.size();
      return CompareUnits(b->phrase, a->phrase) < 0;
    }
  }
};

// Four code units from position `from` on, packed so that comparing the numbers compares the
// units in order; missing units count as 0, below every unit a string can hold, so a proper
// prefix stays first.
std::uint64_t LeadingUnitsKey(std::u16string_view s, std::size_t from) {
  std::uint64_t key = 0;
  for (std::size_t k = from; k < from + 4; ++k) key = (key << 16) | (k < s.size() ? s[k] : 0u);
  return key;
}

// The same, counting from the end: unit `from` is the one `from` places before the last.
std::uint64_t TrailingUnitsKey(std::u16string_view s, std::size_t from) {
  std::uint64_t key = 0;
  for (std::size_t k = from; k < from + 4; ++k) {
    key = (key << 16) | (k < s.size() ? s[s.size() - 1 - k] : 0u);
  }
  return key;
}

// A row with the start of its sort key copied beside its pointer. Sorting these touches the rows'
// strings only where the copied keys tie, instead of chasing two pointers on every comparison
// of a million-row sort; the keys agree with the full order wherever they differ.
struct KeyedRow {
  std::uint64_t major;
  std::uint64_t minor;
  KwicRow* row;
};

template <KwicOrder Order>
KeyedRow MakeKeyed(KwicRow* row) {
  if constexpr (Order == KwicOrder::kIdAscending || Order == KwicOrder::kIdDescending) {
    const auto biased = static_cast<std::uint64_t>(std::int64_t{row->id} - INT32_MIN);
    return {Order == KwicOrder::kIdAscending ? biased : ~biased, 0, row};
  } else if constexpr (Order == KwicOrder::kLeftReversedAscending) {
    return {TrailingUnitsKey(row->left, 0), TrailingUnitsKey(row->left, 4), row};
  } else if constexpr (Order == KwicOrder::kLeftReversedDescending) {
    return {~TrailingUnitsKey(row->left, 0), ~TrailingUnitsKey(row->left, 4), row};
  } else if constexpr (Order == KwicOrder::kPhraseAscending) {
    return {LeadingUnitsKey(row->phrase, 0), LeadingUnitsKey(row->phrase, 4), row};
  } else {
    // Length (texts stay far below 2^32 units) above the first two units, all inverted.
    const std::uint64_t head = LeadingUnitsKey(row->phrase, 0) >> 32;
    const auto length = static_cast<std::uint32_t>(row->phrase.size());
    return {~((std::uint64_t{length} << 32) | head), ~LeadingUnitsKey(row->phrase, 2), row};
  }
}

template <KwicOrder Order>
void SortBy(std::vector<KwicRow*>& rows) {
  std::vector<KeyedRow> keyed;  // one allocation per sort, none per comparison
  keyed.reserve(rows.size());
  for (KwicRow* row : rows) keyed.push_back(MakeKeyed<Order>(row));
  std::sort(keyed.begin(), keyed.end(), [](const KeyedRow& a, const KeyedRow& b) {
    if (a.major != b.major) return a.major < b.major;
    if (a.minor != b.minor) return a.minor < b.minor;
    if constexpr (Order == KwicOrder::kIdAscending || Order == KwicOrder::kIdDescending) {
      return false;  // the id is the whole key
    } else {
      return Before<Order>{}(a.row, b.row);
    }
  });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].row;
}

// The column whose state and orders a column number uses.
int SortSlotForColumn(int column) { return column == 0 || column == 1 ? column : 2; }

}  // namespace

bool KwicSortInternal::RowBefore(const KwicRow& a, const KwicRow& b, KwicOrder order) {
  switch (order) {
    case KwicOrder::kIdAscending: return Before<KwicOrder::kIdAscending>{}(&a, &b);
    case KwicOrder::kIdDescending: return Before<KwicOrder::kIdDescending>{}(&a, &b);
    case KwicOrder::kLeftReversedAscending:
      return Before<KwicOrder::kLeftReversedAscending>{}(&a, &b);
    case KwicOrder::kLeftReversedDescending:
      return Before<KwicOrder::kLeftReversedDescending>{}(&a, &b);
    case KwicOrder::kPhraseAscending: return Before<KwicOrder::kPhraseAscending>{}(&a, &b);
    case KwicOrder::kLongestPhraseFirst: return Before<KwicOrder::kLongestPhraseFirst>{}(&a, &b);
  }
  return false;
}

void SortRows(std::vector<KwicRow*>& rows, KwicOrder order) {
  switch (order) {
    case KwicOrder::kIdAscending: SortBy<KwicOrder::kIdAscending>(rows); break;
    case KwicOrder::kIdDescending: SortBy<KwicOrder::kIdDescending>(rows); break;
    case KwicOrder::kLeftReversedAscending: SortBy<KwicOrder::kLeftReversedAscending>(rows); break;
    case KwicOrder::kLeftReversedDescending:
      SortBy<KwicOrder::kLeftReversedDescending>(rows);
      break;
    case KwicOrder::kPhraseAscending: SortBy<KwicOrder::kPhraseAscending>(rows); break;
    case KwicOrder::kLongestPhraseFirst: SortBy<KwicOrder::kLongestPhraseFirst>(rows); break;
  }
}

std::optional<KwicOrder> SortRowsByColumn(std::vector<KwicRow*>& rows, KwicSortState& state,
                                          int column) {
  static constexpr KwicOrder kStateOneOrder[3] = {KwicOrder::kIdAscending,
                                                  KwicOrder::kLeftReversedAscending,
                                                  KwicOrder::kPhraseAscending};
  static constexpr KwicOrder kStateZeroOrder[3] = {KwicOrder::kIdDescending,
                                                   KwicOrder::kLeftReversedDescending,
                                                   KwicOrder::kLongestPhraseFirst};
  const int slot = SortSlotForColumn(column);
  int& current = state[slot];
  if (current == -1) current = 1;
  std::optional<KwicOrder> applied;
  if (current == 1) {
    applied = kStateOneOrder[slot];
  } else if (current == 0) {
    applied = kStateZeroOrder[slot];
  }
  if (applied) SortRows(rows, *applied);
  // Widened so that a state written as INT_MAX by a caller wraps to 0 instead of overflowing.
  const std::int64_t next = std::int64_t{current} + 1;
  current = next >= 2 ? 0 : static_cast<int>(next);
  return applied;
}

}  // namespace morivane
