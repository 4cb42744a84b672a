#pragma once
// The token starts of a text in suffix order, with the common prefixes of neighbours, taken
// from the suffix order of the whole text. Internal to the engine.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "byte_lengths.h"
#include "suffix_order.h"
#include "token_starts.h"

namespace morivane::detail {

struct TokenOrder {
  // Per rank among the token starts in suffix order: the common prefix of that token's suffix
  // and the next token's, cut before the first stop character (when both share it, as they do
  // inside a common prefix); 0 for the last. A byte per rank (byte_lengths.h), sealed.
  CByteLengths lcpByRank;
  // Per text position: at a token start, its rank among the token starts in suffix order;
  // elsewhere unspecified.
  std::vector<std::int32_t> rankAt;

  // The longest repeated prefix of the token at this rank: the larger of its lcp and the lcp
  // of the rank before.
  std::int32_t RepeatLength(std::int32_t rank) const {
    const auto r = static_cast<std::size_t>(rank);
    return r == 0 ? lcpByRank[0] : std::max(lcpByRank[r - 1], lcpByRank[r]);
  }
};

// Cuts every common prefix of order.plcp before the first stop character of its suffix (a
// shared prefix holds its stops at the same places in both suffixes, so either one's will do).
// The common prefix of two token starts that are neighbours among them is then the minimum of
// the cut prefixes between them, already cut itself.
void CutPrefixesAtStops(std::u16string_view text, SuffixOrder& order);

// The whole text's suffix array keeps the token starts in their relative order, and the common
// prefix of two token starts that are neighbours among them is the minimum of the whole text's
// common prefixes between them. order.plcp must be cut (CutPrefixesAtStops).
TokenOrder OrderTokens(const SuffixOrder& order, const CTokenStarts& starts);
// The same, using up order: rankAt takes the place of the common prefixes, which it overwrites
// as the walk reads them, and the suffix array goes once the walk is over, so the only new
// array of the text's length is lcpByRank's byte per token start.
TokenOrder OrderTokens(SuffixOrder&& order, const CTokenStarts& starts);

// The common prefix that joins each rank k of the whole text's suffix order to rank k + 1
// (plcp[sa[k + 1]]; 0 after the last), a byte a rank: what the inclusion filter reads in rank
// order, so that the prefixes by text position (four bytes a unit) need not outlive the sort.
CByteLengths JoiningPrefixesByRank(const SuffixOrder& order);

}  // namespace morivane::detail
