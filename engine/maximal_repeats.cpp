#include "maximal_repeats.h"

#include <algorithm>

namespace morivane::detail {
namespace {

// RepeatOf(rank) gives a rank's repeat length; where it reads is fetched a few starts ahead,
// since the ranks of neighbouring starts lie far apart.
template <typename RepeatOf, typename Ahead>
std::size_t Select(const CTokenStarts& starts, const std::int32_t* rankAt, RepeatOf repeatOf,
                   Ahead fetchAhead, KeptRepeat* kept) {
  std::size_t count = 0;
  std::int32_t chainLength = 0;
  std::int32_t stepsIntoChain = 0;
  bool first = true;
  starts.ForEachAhead<16>([&](std::size_t position, std::size_t ahead) {
    if (ahead != CTokenStarts::kNoStart) fetchAhead(rankAt[ahead]);
    const std::int32_t repeatLen = repeatOf(rankAt[position]);
    ++stepsIntoChain;
    if (!first && repeatLen == chainLength - stepsIntoChain) return;
    first = false;
    chainLength = repeatLen;
    stepsIntoChain = 0;
    kept[count++] = {static_cast<std::uint32_t>(position), repeatLen};
  });
  return count;
}

}  // namespace

std::size_t SelectMaximalRepeats(const CTokenStarts& starts, std::span<const std::int32_t> rankAt,
                                 const CByteLengths& lcpByRank,
                                 std::span<const std::int32_t> repeatByRank,
                                 std::span<KeptRepeat> kept) {
  if (starts.Count() == 0) return 0;
  if (repeatByRank.empty()) {
    const CByteLengths& lcp = lcpByRank;
    return Select(
        starts, rankAt.data(),
        [&lcp](std::int32_t rank) {
          const auto r = static_cast<std::size_t>(rank);
          return r == 0 ? lcp[0] : std::max(lcp[r - 1], lcp[r]);
        },
        [&lcp](std::int32_t rank) { lcp.Prefetch(static_cast<std::size_t>(std::max(rank - 1, 0))); },
        kept.data());
  }
  const std::int32_t* repeat = repeatByRank.data();
  return Select(
      starts, rankAt.data(), [repeat](std::int32_t rank) { return repeat[rank]; },
      [repeat](std::int32_t rank) { __builtin_prefetch(repeat + rank); }, kept.data());
}

}  // namespace morivane::detail
