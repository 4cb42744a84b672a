#pragma once
// The orders in which the result list shows its rows, and the per-column toggle that a click
// on a header advances. Plain logic over row pointers, shared by every front end.
//
// Strings compare by unsigned UTF-16 code units, lexicographically, a proper prefix first; no
// locale, case folding or normalisation. Sorting reorders the pointers only, never the rows,
// is not stable, and allocates nothing per comparison. Every pointer must be non-null.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kwic_row.h"

namespace morivane {

enum class KwicOrder {
  kIdAscending,             // column 0, state 1
  kIdDescending,            // column 0, state 0
  kLeftReversedAscending,   // column 1, state 1: nearest character to the phrase first
  kLeftReversedDescending,  // column 1, state 0
  kPhraseAscending,         // column 2, state 1
  kLongestPhraseFirst,      // column 2, state 0: length descending, then text descending
};

// Per-column sort states of the list: -1 not sorted since construction or the last reset,
// otherwise the state whose order the next click applies (1 or 0).
using KwicSortState = std::array<int, 3>;
inline constexpr KwicSortState kKwicSortStateInitial{-1, -1, -1};

// <0, 0, >0 as a compares to b read backwards (last code unit first), without copying.
int CompareReversed(std::u16string_view a, std::u16string_view b);

void SortRows(std::vector<KwicRow*>& rows, KwicOrder order);

// One header click: picks the column's state (-1 counts as 1; columns 0 and 1 are themselves,
// every other number, larger or negative, is column 2), sorts rows by that state's order when the state is 0 or 1 (any other value sorts nothing), then advances the state:
// state + 1, or 0 once that reaches 2. An empty rows vector still advances the state. Returns
// the order it sorted by, none when it sorted nothing.
std::optional<KwicOrder> SortRowsByColumn(std::vector<KwicRow*>& rows, KwicSortState& state,
                                          int column);

}  // namespace morivane
