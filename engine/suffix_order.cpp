#include "suffix_order.h"
#include "release_memory.h"
#include "unit_byte_code.h"

#include <divsufsort.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace morivane::detail {
namespace {

// divsufsort fails only when it cannot allocate its buckets (our arguments are always valid):
// that joins the out-of-memory path every other allocation of a run takes.
void SortOrThrow(const std::uint8_t* bytes, std::vector<std::int32_t>& sa) {
  if (divsufsort(bytes, sa.data(), static_cast<saidx_t>(sa.size())) != 0) throw std::bad_alloc();
}

// Code units renumbered in order when the text has at most 256 distinct ones: the byte
// string then sorts, and compares, exactly as the text does. Empty otherwise.
std::vector<std::uint8_t> OneBytePerUnit(std::u16string_view text) {
  std::vector<std::uint16_t> renumbered(65536, 0);
  for (char16_t c : text) renumbered[c] = 1;
  std::size_t distinct = 0;
  for (std::uint16_t& slot : renumbered) {
    if (slot) slot = static_cast<std::uint16_t>(distinct++);
  }
  if (distinct > 256) return {};
  std::vector<std::uint8_t> bytes(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::uint8_t>(renumbered[text[i]]);
  return bytes;
}

std::vector<std::int32_t> SortBytes(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int32_t> sa(bytes.size());
  SortOrThrow(bytes.data(), sa);
  return sa;
}

// The codes of unit_byte_code.h: the suffixes that start where a code starts are exactly the
// suffixes of the text, in the same order.
std::vector<std::int32_t> SortCodedUnits(std::u16string_view text) {
  UnitByteCode code = EncodeUnits(text);
  const std::size_t size = code.bytes.size();
  if (size > static_cast<std::size_t>(std::numeric_limits<saidx_t>::max())) {
    return CodeStartsOfLongByteString(std::move(code));
  }
  std::vector<std::int32_t> all(size);
  SortOrThrow(code.bytes.data(), all);
  ReleaseMemory(code.bytes);
  return CodeStartsInOrder(all.data(), size, code, text.size());
}

// Kasai's bound in text order (the common prefix with the suffix ranked before shrinks by at
// most one from one position to the next), walked through each position's predecessor in
// suffix order so that the main loop reads and writes its array in order.
template <typename Unit>
std::vector<std::int32_t> PermutedLcp(const Unit* s, std::size_t n, const std::vector<std::int32_t>& sa) {
  std::vector<std::int32_t> plcp(n);
  if (n == 0) return plcp;
  plcp[static_cast<std::size_t>(sa[0])] = -1;
  for (std::size_t k = 1; k < n; ++k) plcp[static_cast<std::size_t>(sa[k])] = sa[k - 1];
  std::size_t h = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t before = plcp[i];
    if (before < 0) {
      plcp[i] = 0;
      h = 0;
      continue;
    }
    const auto j = static_cast<std::size_t>(before);
    const std::size_t limit = n - std::max(i, j);
    while (h < limit && s[i + h] == s[j + h]) ++h;
    plcp[i] = static_cast<std::int32_t>(h);
    if (h > 0) --h;
  }
  return plcp;
}

}  // namespace

std::vector<std::int32_t> BuildSuffixArray(std::u16string_view text) {
  if (text.empty()) return {};
  const std::vector<std::uint8_t> bytes = OneBytePerUnit(text);
  return bytes.empty() ? SortCodedUnits(text) : SortBytes(bytes);
}

SuffixOrder BuildSuffixOrder(std::u16string_view text) {
  SuffixOrder order;
  if (text.empty()) return order;
  std::vector<std::uint8_t> bytes = OneBytePerUnit(text);
  if (bytes.empty()) {
    order.sa = SortCodedUnits(text);
    order.plcp = PermutedLcp(text.data(), text.size(), order.sa);
  } else {
    order.sa = SortBytes(bytes);
    order.plcp = PermutedLcp(bytes.data(), bytes.size(), order.sa);
  }
  return order;
}

std::vector<std::int32_t> BuildLcpArray(std::u16string_view text,
                                        const std::vector<std::int32_t>& sa) {
  const std::size_t n = sa.size();
  std::vector<std::int32_t> lcp(n, 0);
  if (n < 2) return lcp;
  const std::vector<std::int32_t> plcp = PermutedLcp(text.data(), n, sa);
  for (std::size_t k = 0; k + 1 < n; ++k) lcp[k] = plcp[static_cast<std::size_t>(sa[k + 1])];
  return lcp;
}

}  // namespace morivane::detail
