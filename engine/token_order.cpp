#include "token_order.h"

#include <algorithm>
#include <limits>

#include "char_classes.h"

namespace morivane::detail {

TokenOrder OrderTokens(std::u16string_view text, const SuffixOrder& order,
                       const CTokenStarts& starts) {
  constexpr std::int32_t kNoCut = std::numeric_limits<std::int32_t>::max();
  const std::size_t n = text.size();
  const std::size_t tokens = starts.Count();
  TokenOrder result;
  result.lcpByRank.resize(tokens);
  result.rankOf.resize(tokens);
  if (tokens == 0) return result;
  const std::int32_t* sa = order.sa.data();
  const std::int32_t* plcp = order.plcp.data();

  // Ranks and the uncut common prefixes, in suffix order. The common prefix of sa[k - 1] and
  // sa[k] is plcp[sa[k]], one random read ahead of its use.
  constexpr std::size_t kAhead = 16;
  std::int32_t rank = 0;
  std::int32_t shared = kNoCut;
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kAhead < n) {
      __builtin_prefetch(plcp + sa[k + kAhead]);
      starts.Prefetch(static_cast<std::size_t>(sa[k + kAhead]));
    }
    const auto p = static_cast<std::size_t>(sa[k]);
    shared = std::min(shared, plcp[p]);
    if (!starts.Contains(p)) continue;
    if (rank > 0) result.lcpByRank[static_cast<std::size_t>(rank - 1)] = shared;
    result.rankOf[starts.IndexOf(p)] = rank++;
    shared = kNoCut;
  }
  result.lcpByRank[tokens - 1] = 0;

  // The cut: no common prefix reaches past the first stop character after its start. Walked
  // backwards so the next stop is at hand.
  std::size_t nextStop = n;
  std::size_t index = tokens;
  for (std::size_t q = n; q-- > 0;) {
    if (IsRepeatStop(text[q])) nextStop = q;
    if (!starts.Contains(q)) continue;
    if (index > kAhead) __builtin_prefetch(&result.lcpByRank[static_cast<std::size_t>(result.rankOf[index - 1 - kAhead])]);
    std::int32_t& lcp = result.lcpByRank[static_cast<std::size_t>(result.rankOf[--index])];
    if (nextStop != n) lcp = std::min(lcp, static_cast<std::int32_t>(nextStop - q));
  }
  return result;
}

}  // namespace morivane::detail
