#pragma once
// The token starts of a text in suffix order, with the common prefixes of neighbours, taken
// from the suffix order of the whole text. Internal to the engine.

#include <cstdint>
#include <string_view>
#include <vector>

#include "suffix_order.h"
#include "token_starts.h"

namespace morivane::detail {

struct TokenOrder {
  // Per rank among the token starts in suffix order: the common prefix of that token's suffix
  // and the next token's, cut before the first stop character (when both share it, as they do
  // inside a common prefix); 0 for the last.
  std::vector<std::int32_t> lcpByRank;
  // Per token start in text order: its rank among the token starts in suffix order, and its
  // repeat length, the larger of lcpByRank at that rank and at the rank before (0 before the
  // first). Two arrays, so that each can go when its last reader is done.
  std::vector<std::int32_t> rankOf;
  std::vector<std::int32_t> repeatLenOf;
};

// Cuts every common prefix of order.plcp before the first stop character of its suffix (a
// shared prefix holds its stops at the same places in both suffixes, so either one's will do).
// The common prefix of two token starts that are neighbours among them is then the minimum of
// the cut prefixes between them, already cut itself.
void CutPrefixesAtStops(std::u16string_view text, SuffixOrder& order);

// The whole text's suffix array keeps the token starts in their relative order, and the common
// prefix of two token starts that are neighbours among them is the minimum of the whole text's
// common prefixes between them. order.plcp must be cut (CutPrefixesAtStops) and starts sealed.
TokenOrder OrderTokens(const SuffixOrder& order, const CTokenStarts& starts);
// The same, using up order: lcpByRank takes the place of order.sa, so that no third array of
// the text's length is ever live.
TokenOrder OrderTokens(SuffixOrder&& order, const CTokenStarts& starts);

}  // namespace morivane::detail
