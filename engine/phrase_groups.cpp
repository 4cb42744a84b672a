#include "phrase_groups.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "suffix_order.h"

namespace morivane::detail {
namespace {

constexpr auto kKeyLess = [](const PhraseKey& a, const PhraseKey& b) {
  return std::tie(a.runStart, a.length, a.entry) < std::tie(b.runStart, b.length, b.entry);
};

// Stable, by runStart (>= 0), a digit of kDigitBits per pass and only as many passes as the
// largest value needs. Each pass reads its input in order and writes to one of 2^kDigitBits
// places that move forward in order, which the caches follow, unlike a counting sort over the
// ranks of the whole text that would need one counter per rank.
void SortByRunStart(std::span<PhraseKey> keys, std::span<PhraseKey> scratch) {
  constexpr unsigned kDigitBits = 11;
  constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
  std::uint32_t largest = 0;
  for (const PhraseKey& key : keys) largest = std::max(largest, static_cast<std::uint32_t>(key.runStart));
  PhraseKey* from = keys.data();
  PhraseKey* to = scratch.data();
  for (unsigned shift = 0; shift < 32 && (shift == 0 || (largest >> shift) != 0); shift += kDigitBits) {
    std::array<std::size_t, kDigits> next{};
    const auto digit = [shift](const PhraseKey& key) {
      return (static_cast<std::uint32_t>(key.runStart) >> shift) & (kDigits - 1);
    };
    for (std::size_t i = 0; i < keys.size(); ++i) ++next[digit(from[i])];
    std::size_t total = 0;
    for (std::size_t& slot : next) {
      const std::size_t count = slot;
      slot = total;
      total += count;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) to[next[digit(from[i])]++] = from[i];
    std::swap(from, to);
  }
  if (from != keys.data()) std::copy(from, from + keys.size(), keys.data());
}

}  // namespace

void FindPhraseRuns(const CByteLengths& lcpByRank, std::span<PhraseKey> keys,
                    std::span<PhraseKey> scratch) {
  SortByRunStart(keys, scratch);  // by rank: runStart holds it so far
  BelowThresholdStack before;
  std::size_t k = 0;
  for (std::size_t r = 0; r < lcpByRank.size(); ++r) {
    if (k < keys.size() && static_cast<std::size_t>(keys[k].runStart) == r) {
      keys[k].runStart = before.LastBelow(keys[k].length) + 1;
      ++k;
    }
    before.Push(static_cast<std::int32_t>(r), lcpByRank[r]);
  }
}

void SortByPhrase(std::span<PhraseKey> keys, std::span<PhraseKey> scratch) {
  SortByRunStart(keys, scratch);
  for (std::size_t begin = 0, end = 0; begin < keys.size(); begin = end) {
    end = begin + 1;
    while (end < keys.size() && keys[end].runStart == keys[begin].runStart) ++end;
    if (end - begin > 1) std::sort(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.begin() + static_cast<std::ptrdiff_t>(end), kKeyLess);
  }
}

}  // namespace morivane::detail
