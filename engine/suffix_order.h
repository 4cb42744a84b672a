#pragma once
// Suffix order of a UTF-16 text in linear time, and the common prefixes of neighbouring
// suffixes. Internal to the engine; positions are 32-bit, so texts are limited to 2^31 - 1 units.

#include <cstdint>
#include <string_view>
#include <vector>

#include "unit_byte_code.h"

namespace morivane::detail {

// Start positions of all suffixes of text, ascending by unsigned code unit, a suffix that is a
// proper prefix of another sorting first. Throws std::bad_alloc when memory runs out, also
// when the suffix sorter cannot allocate its own working space.
std::vector<std::int32_t> BuildSuffixArray(std::u16string_view text);

// lcp[k] = length of the common prefix of the suffixes at sa[k] and sa[k + 1]; the last is 0.
std::vector<std::int32_t> BuildLcpArray(std::u16string_view text,
                                        const std::vector<std::int32_t>& sa);

// The suffix array and the same common prefixes indexed by text position instead of rank:
// plcp[p] = common prefix of the suffix at p and the suffix ranked just before it (0 for the
// first), so lcp[k] = plcp[sa[k + 1]]. Built together, the prefixes are compared on the
// one-byte renumbering of the text when it has one, and no rank array is needed.
struct SuffixOrder {
  std::vector<std::int32_t> sa;
  std::vector<std::int32_t> plcp;
};
SuffixOrder BuildSuffixOrder(std::u16string_view text);

// The positions of the sorted byte suffixes all[0, size) that start a unit's code, as the
// positions of their units, in the same order: the suffix array of a text of units units.
template <typename Position>
std::vector<std::int32_t> CodeStartsInOrder(const Position* all, std::size_t size,
                                            const UnitByteCode& code, std::size_t units) {
  std::vector<std::int32_t> sa(units);
  std::size_t kept = 0;
  constexpr std::size_t kAhead = 16;  // the blocks are read at random: fetched a few ahead
  for (std::size_t k = 0; k < size; ++k) {
    if (k + kAhead < size) __builtin_prefetch(code.BlockOf(static_cast<std::size_t>(all[k + kAhead])));
    const auto byte = static_cast<std::size_t>(all[k]);
    if (code.StartsUnit(byte)) sa[kept++] = code.UnitAt(byte);
  }
  return sa;
}

// The suffix array of a text whose codes take 2^31 or more bytes, sorted with 64-bit
// positions. In its own file, since the 64-bit library's header cannot share a translation
// unit with the 32-bit one's.
std::vector<std::int32_t> CodeStartsOfLongByteString(UnitByteCode code);

// Answers "which of the indices pushed so far was pushed last among those whose value is
// below t" for a sequence of values, in amortised constant time per push and logarithmic time
// per question. Indices may be pushed in either direction; the stack keeps, bottom to top,
// indices with strictly increasing values, since a later index with a value no larger makes
// every earlier one with a larger or equal value useless as an answer. Each index is kept with
// its value, so the values need not sit in one array.
class BelowThresholdStack {
 public:
  void Push(std::int32_t index, std::int32_t value) {
    while (!m_stack.empty() && m_stack.back().value >= value) m_stack.pop_back();
    m_stack.push_back({index, value});
  }

  // -1 when no pushed index has a value below threshold.
  std::int32_t LastBelow(std::int32_t threshold) const {
    std::size_t low = 0;
    std::size_t high = m_stack.size();
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      if (m_stack[middle].value < threshold) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low == 0 ? -1 : m_stack[low - 1].index;
  }

 private:
  struct Slot {
    std::int32_t index;
    std::int32_t value;
  };
  std::vector<Slot> m_stack;
};

}  // namespace morivane::detail
