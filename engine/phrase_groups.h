#pragma once
// Grouping equal phrases without comparing a single string. Kernels over the token order
// (token_order.h) and plain arrays; internal to the engine.
//
// A phrase P that begins at a token start is a prefix of that token's suffix, and the token
// starts whose suffixes begin with P form one run in suffix order; call its first rank
// first(P). Phrase order is then the order of the pairs (first(P), |P|): phrases that are not
// prefixes of one another order as their runs do, a phrase sorts before its extensions (whose
// runs start no earlier), and equal phrases share both numbers. first(P) is one past the last
// rank before the token's whose lcp (which joins a rank to the next) is below |P|; P holds no
// stop character, so lcps cut at stops serve.

#include <cstddef>
#include <cstdint>
#include <span>

#include "byte_lengths.h"

namespace morivane::detail {

// One occurrence of a phrase at a token start.
struct PhraseKey {
  // Given: the rank of the occurrence's token start in suffix order. FindPhraseRuns replaces
  // it with first(P), the first rank of the phrase's run.
  std::int32_t runStart;
  std::int32_t length;  // of the phrase, >= 1; the phrase holds no stop character
  std::uint32_t entry;  // the caller's number for the occurrence, unique; breaks ties
};

// Whether two keys, both through FindPhraseRuns, are occurrences of one phrase.
inline bool SamePhrase(const PhraseKey& a, const PhraseKey& b) {
  return a.runStart == b.runStart && a.length == b.length;
}

// Sets each key's runStart from its token's rank to first(P), and leaves the keys in the order
// of those ranks.
//   lcpByRank  TokenOrder::lcpByRank of the text's token starts: the lcp joining each rank to
//              the next, cut at stops; 0 for the last.
//   keys       any number of keys, in any order, their ranks in [0, lcpByRank.size()) and
//              distinct (one phrase per token start); each phrase, its length in units from its
//              token start, lies inside the text and holds no stop character.
//   scratch    keys.size() records of working space; its contents are lost.
// A radix sort of the keys by rank, then one sweep over the ranks.
void FindPhraseRuns(const CByteLengths& lcpByRank, std::span<PhraseKey> keys,
                    std::span<PhraseKey> scratch);

// Sorts keys into phrase order, (runStart, length, entry) ascending, so that equal phrases are
// neighbours ordered by entry and the distinct phrases follow their code-unit order.
//   keys     through FindPhraseRuns.
//   scratch  keys.size() records of working space; its contents are lost.
// A radix sort by run start, then a sort of each run of one start (nearly always short).
void SortByPhrase(std::span<PhraseKey> keys, std::span<PhraseKey> scratch);

}  // namespace morivane::detail
