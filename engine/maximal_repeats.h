#pragma once
// The maximal-repeat selection: which token starts keep their repeat once the tails of longer
// repeats are gone. A kernel over the token order (token_order.h) and plain arrays; internal to
// the engine.

#include <cstddef>
#include <cstdint>
#include <span>

#include "byte_lengths.h"
#include "token_starts.h"

namespace morivane::detail {

// A token start the selection keeps.
struct KeptRepeat {
  std::uint32_t position;  // of the token start in the text
  std::int32_t repeatLen;  // its repeat length (see below), >= 0

  bool operator==(const KeptRepeat&) const = default;
};

// Walks the token starts in text order and keeps each one whose repeat does not continue the
// chain of the last kept one. The tail of a kept repeat of length L, k token starts later, is
// L - k long, so a start whose repeat length is exactly the last kept one's minus the number of
// starts from there to it is dropped; any other length (a chain stops at 0) opens a new chain.
// The first start is always kept.
//
//   starts        the text's token starts; none is allowed (nothing is kept).
//   rankAt        per text position; at each start its rank among the starts in suffix order,
//                 in [0, starts.Count()) (TokenOrder::rankAt). Read at the starts only.
//   lcpByRank     starts.Count() values (TokenOrder::lcpByRank).
//   repeatByRank  empty, or starts.Count() values. Empty: a start's repeat length is
//                 TokenOrder::RepeatLength of its rank, the larger of its lcp and the lcp of the
//                 rank before. Otherwise the repeat length of each rank, as given (the lengths
//                 cut at repeat boundaries, repeat_bounds.h).
//   kept          room for starts.Count() records; the kept starts are written to its front, in
//                 text order. Nothing else of it is written.
// Returns how many starts were kept. Allocates nothing.
std::size_t SelectMaximalRepeats(const CTokenStarts& starts, std::span<const std::int32_t> rankAt,
                                 const CByteLengths& lcpByRank,
                                 std::span<const std::int32_t> repeatByRank,
                                 std::span<KeptRepeat> kept);

}  // namespace morivane::detail
