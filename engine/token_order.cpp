#include "token_order.h"

#include <algorithm>
#include <limits>

#include "char_classes.h"
#include "release_memory.h"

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

// One walk down the suffix array. The lcp of rank r - 1 is written, in rank order, once the
// walk has passed sa[r], and the rank of the token at p right after plcp[p] was read for the
// last time, so rankOut may be plcp itself.
void WalkSuffixOrder(const std::int32_t* sa, const std::int32_t* plcp, std::size_t n,
                     const CTokenStarts& starts, CByteLengths& lcpOut, std::int32_t* rankOut) {
  lcpOut.Assign(starts.Count());
  constexpr std::int32_t kNoCut = std::numeric_limits<std::int32_t>::max();
  // The common prefix of sa[k - 1] and sa[k] is plcp[sa[k]], one random read ahead of its use.
  constexpr std::size_t kAhead = 16;
  std::int32_t rank = 0;
  std::int32_t shared = kNoCut;
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kAhead < n) {
      __builtin_prefetch(plcp + sa[k + kAhead], 1);
      starts.Prefetch(static_cast<std::size_t>(sa[k + kAhead]));
    }
    const auto p = static_cast<std::size_t>(sa[k]);
    shared = std::min(shared, plcp[p]);
    if (!starts.Contains(p)) continue;
    if (rank > 0) lcpOut.Set(static_cast<std::size_t>(rank - 1), shared);
    rankOut[p] = rank++;
    shared = kNoCut;
  }
  lcpOut.Set(starts.Count() - 1, 0);
  lcpOut.Seal();
}

}  // namespace

TokenOrder OrderTokens(const SuffixOrder& order, const CTokenStarts& starts) {
  TokenOrder result;
  result.rankAt.resize(order.sa.size());
  if (starts.Count() == 0) return result;
  WalkSuffixOrder(order.sa.data(), order.plcp.data(), order.sa.size(), starts,
                  result.lcpByRank, result.rankAt.data());
  return result;
}

TokenOrder OrderTokens(SuffixOrder&& order, const CTokenStarts& starts) {
  TokenOrder result;
  if (starts.Count() == 0) return result;
  WalkSuffixOrder(order.sa.data(), order.plcp.data(), order.sa.size(), starts, result.lcpByRank,
                  order.plcp.data());
  ReleaseMemory(order.sa);
  result.rankAt = std::move(order.plcp);
  return result;
}

CByteLengths JoiningPrefixesByRank(const SuffixOrder& order) {
  const std::size_t n = order.sa.size();
  CByteLengths joining;
  joining.Assign(n);
  constexpr std::size_t kAhead = 16;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (k + 1 + kAhead < n) {
      __builtin_prefetch(&order.plcp[static_cast<std::size_t>(order.sa[k + 1 + kAhead])]);
    }
    joining.Set(k, order.plcp[static_cast<std::size_t>(order.sa[k + 1])]);
  }
  joining.Seal();
  return joining;
}

}  // namespace morivane::detail
