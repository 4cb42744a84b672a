#include "kwic_sort.h"

#include <algorithm>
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

template <KwicOrder Order>
void SortBy(std::vector<KwicRow*>& rows) {
  std::sort(rows.begin(), rows.end(), Before<Order>{});
}

}  // namespace

bool RowBefore(const KwicRow& a, const KwicRow& b, KwicOrder order) {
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

int SortSlotForColumn(int column) { return column == 0 || column == 1 ? column : 2; }

void SortRowsByColumn(std::vector<KwicRow*>& rows, KwicSortState& state, int column) {
  static constexpr KwicOrder kStateOneOrder[3] = {KwicOrder::kIdAscending,
                                                  KwicOrder::kLeftReversedAscending,
                                                  KwicOrder::kPhraseAscending};
  static constexpr KwicOrder kStateZeroOrder[3] = {KwicOrder::kIdDescending,
                                                   KwicOrder::kLeftReversedDescending,
                                                   KwicOrder::kLongestPhraseFirst};
  const int slot = SortSlotForColumn(column);
  int& current = state[slot];
  if (current == -1) current = 1;
  if (current == 1) {
    SortRows(rows, kStateOneOrder[slot]);
  } else if (current == 0) {
    SortRows(rows, kStateZeroOrder[slot]);
  }
  // Widened so that a state written as INT_MAX by a caller wraps to 0 instead of overflowing.
  const std::int64_t next = std::int64_t{current} + 1;
  current = next >= 2 ? 0 : static_cast<int>(next);
}

}  // namespace morivane
