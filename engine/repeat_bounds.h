#pragma once
// Repeats cut at breaks: the places (line ends, sentence ends) that a run's Boundaries ask no
// expression to run across. Kernels over plain arrays and the token order (token_order.h);
// internal to the engine.
//
// A break at b sits between the units b - 1 and b. The room of a position x is the distance from
// x to the first break after it (b > x), or to the end of the text when none follows. A break
// acts on repeats as a document boundary does, and on nothing else, so the repeat at a token
// start i, cut at breaks, is the largest min(lcp(i, j), room(i), room(j)) over the other token
// starts j (lcp cut at stops, as in TokenOrder). This is not always found between neighbours in
// suffix order: a neighbour whose room is short can hide a farther suffix with a longer cut
// match. With lcp(i, j) the minimum of the lcps between their ranks, the best j on each side of
// a rank follows from the best one on that side of the rank next to it, so two sweeps over the
// ranks give every cut repeat.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "byte_lengths.h"
#include "token_starts.h"

namespace morivane::detail {

// Appends offset + i + 1, ascending, for every line end of text at i: LF, CR not followed by
// LF (a CR LF is one line end, after its LF), U+0085, U+2028 and U+2029; a line end that ends
// text adds nothing, since the end of a document ends every repeat anyway.
void AppendLineBreaks(std::u16string_view text, std::uint32_t offset,
                      std::vector<std::uint32_t>& breaks);

// The two kernels below share one buffer, work, of 2 * starts.Count() integers (one
// allocation, nothing to zero): two slots per rank, then the cut repeats in its first half.

// work[2 * rankAt[p]] = room(p) for every token start p; the odd slots are left alone.
//   starts      the token starts of a text of textLength units.
//   rankAt      per text position; at each start its rank in [0, starts.Count()).
//   breaks      ascending, each in (0, textLength).
void RoomByRank(const CTokenStarts& starts, std::span<const std::int32_t> rankAt,
                std::span<const std::uint32_t> breaks, std::size_t textLength,
                std::span<std::int32_t> work);

// The cut repeat (above) of each rank, in place: reads the rooms from work[2r] (RoomByRank) and
// leaves the cut repeat of rank r in work[r], r < lcpByRank.size(); the rest of work is then
// unspecified. Each is at most TokenOrder::RepeatLength of its rank; with no break at all,
// every room reaches the end of the text, beyond every lcp, and it is RepeatLength itself.
//   lcpByRank  TokenOrder::lcpByRank: the lcp joining each rank to the next, 0 for the last.
//   work       2 * lcpByRank.size() values.
// Two sequential sweeps; allocates nothing.
void CutRepeatLengths(const CByteLengths& lcpByRank, std::span<std::int32_t> work);

}  // namespace morivane::detail
