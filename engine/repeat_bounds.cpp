#include "repeat_bounds.h"

#include <algorithm>

namespace morivane::detail {

void AppendLineBreaks(std::u16string_view text, std::uint32_t offset,
                      std::vector<std::uint32_t>& breaks) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    switch (text[i]) {
      case u'\r':
        if (text[i + 1] == u'\n') continue;
        [[fallthrough]];
      case u'\n':
      case u'\u0085':
      case u'\u2028':
      case u'\u2029':
        breaks.push_back(offset + static_cast<std::uint32_t>(i + 1));
        break;
      default:
        break;
    }
  }
}

void RoomByRank(const CTokenStarts& starts, std::span<const std::int32_t> rankAt,
                std::span<const std::uint32_t> breaks, std::size_t textLength,
                std::span<std::int32_t> work) {
  std::size_t next = 0;  // the first break after the current start
  starts.ForEachAhead<16>([&](std::size_t position, std::size_t ahead) {
    if (ahead != CTokenStarts::kNoStart) __builtin_prefetch(&work[2 * static_cast<std::size_t>(rankAt[ahead])], 1);
    while (next < breaks.size() && breaks[next] <= position) ++next;
    const std::size_t end = next < breaks.size() ? breaks[next] : textLength;
    work[2 * static_cast<std::size_t>(rankAt[position])] = static_cast<std::int32_t>(end - position);
  });
}

// For each rank r, after(r) is the best min(lcp(r, j), room(j)) over the ranks j > r, and
// before(r) over j < r (0 where there is none). Since lcp(r, j) = min(lcp[r], lcp(r + 1, j)),
//   after(r)  = min(lcp[r], max(room[r + 1], after(r + 1))),
//   before(r) = min(lcp[r - 1], max(room[r - 1], before(r - 1))),
// and the cut repeat is min(room[r], max(before(r), after(r))). The first sweep keeps after(r)
// in work[2r + 1]; the second writes the result of rank r to work[r], which no later rank reads
// (it reads from 2r + 2 on).
void CutRepeatLengths(const CByteLengths& lcpByRank, std::span<std::int32_t> work) {
  const std::size_t ranks = lcpByRank.size();
  std::int32_t after = 0;
  for (std::size_t r = ranks; r-- > 0;) {
    after = r + 1 < ranks ? std::min(lcpByRank[r], std::max(work[2 * r + 2], after)) : 0;
    work[2 * r + 1] = after;
  }
  std::int32_t before = 0;
  std::int32_t roomBefore = 0;
  for (std::size_t r = 0; r < ranks; ++r) {
    before = r > 0 ? std::min(lcpByRank[r - 1], std::max(roomBefore, before)) : 0;
    const std::int32_t room = work[2 * r];
    roomBefore = room;
    work[r] = std::min(room, std::max(before, work[2 * r + 1]));
  }
}

}  // namespace morivane::detail
