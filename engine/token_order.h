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
  // Per token start in text order: its rank.
  std::vector<std::int32_t> rankOf;
};

// The whole text's suffix array keeps the token starts in their relative order, and the common
// prefix of two token starts that are neighbours among them is the minimum of the whole text's
// common prefixes between them. starts must be sealed.
TokenOrder OrderTokens(std::u16string_view text, const SuffixOrder& order,
                       const CTokenStarts& starts);

}  // namespace morivane::detail
