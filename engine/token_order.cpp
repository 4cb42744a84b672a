#include "token_order.h"

#include <algorithm>
#include <limits>

#include "char_classes.h"

namespace morivane::detail {

void CutPrefixesAtStops(std::u16string_view text, SuffixOrder& order) {
  std::size_t nextStop = text.size();
  for (std::size_t q = text.size(); q-- > 0;) {
    if (IsRepeatStop(text[q])) nextStop = q;
    std::int32_t& lcp = order.plcp[q];
    lcp = std::min(lcp, static_cast<std::int32_t>(nextStop - q));
  }
}

namespace {

// One walk down the suffix array. A token's repeat length is known once the next token in
// suffix order is met, and is written then, while its place is likely still cached.
// lcpOut has room for one value per token start; it may be sa itself, since the lcp of rank
// r - 1 is written only once the walk has passed sa[r].
void WalkSuffixOrder(const std::int32_t* sa, const std::int32_t* plcp, std::size_t n,
                     const CTokenStarts& starts, std::int32_t* lcpOut, TokenOrder& result) {
  constexpr std::int32_t kNoCut = std::numeric_limits<std::int32_t>::max();
  const std::size_t tokens = starts.Count();
  // The common prefix of sa[k - 1] and sa[k] is plcp[sa[k]], one random read ahead of its use.
  constexpr std::size_t kAhead = 16;
  std::int32_t rank = 0;
  std::int32_t shared = kNoCut;
  std::int32_t lcpBefore = 0;  // joins the rank before the previous token's to it
  std::int32_t* rankOf = result.rankOf.data();
  std::int32_t* repeatLenOf = result.repeatLenOf.data();
  std::size_t previous = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kAhead < n) {
      __builtin_prefetch(plcp + sa[k + kAhead]);
      starts.Prefetch(static_cast<std::size_t>(sa[k + kAhead]));
    }
    const auto p = static_cast<std::size_t>(sa[k]);
    shared = std::min(shared, plcp[p]);
    if (!starts.Contains(p)) continue;
    const std::size_t token = starts.IndexOf(p);
    if (rank > 0) {
      lcpOut[rank - 1] = shared;
      repeatLenOf[previous] = std::max(lcpBefore, shared);
      lcpBefore = shared;
    }
    rankOf[token] = rank++;
    previous = token;
    shared = kNoCut;
  }
  lcpOut[tokens - 1] = 0;
  repeatLenOf[previous] = lcpBefore;
}

}  // namespace

TokenOrder OrderTokens(const SuffixOrder& order, const CTokenStarts& starts) {
  TokenOrder result;
  result.lcpByRank.resize(starts.Count());
  result.rankOf.resize(starts.Count());
  result.repeatLenOf.resize(starts.Count());
  if (starts.Count() == 0) return result;
  WalkSuffixOrder(order.sa.data(), order.plcp.data(), order.sa.size(), starts,
                  result.lcpByRank.data(), result);
  return result;
}

TokenOrder OrderTokens(SuffixOrder&& order, const CTokenStarts& starts) {
  TokenOrder result;
  result.rankOf.resize(starts.Count());
  result.repeatLenOf.resize(starts.Count());
  if (starts.Count() == 0) return result;
  WalkSuffixOrder(order.sa.data(), order.plcp.data(), order.sa.size(), starts, order.sa.data(),
                  result);
  order.plcp = {};
  result.lcpByRank = std::move(order.sa);
  result.lcpByRank.resize(starts.Count());
  // Few token starts (words, say): not worth keeping the text's length of room.
  if (2 * result.lcpByRank.size() < result.lcpByRank.capacity()) result.lcpByRank.shrink_to_fit();
  return result;
}

}  // namespace morivane::detail
