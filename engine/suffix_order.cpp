#include "suffix_order.h"
#include "release_memory.h"

#include <divsufsort.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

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

// Each code unit as two bytes, high byte first: byte order then equals code-unit order, and
// the suffixes that start on even bytes are exactly the suffixes of the text.
std::vector<std::int32_t> SortTwoBytesPerUnit(std::u16string_view text) {
  const std::size_t n = text.size();
  std::vector<std::uint8_t> bytes(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(text[i] >> 8);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] & 0xFF);
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<saidx_t>::max())) {
    return EvenSuffixesOfLongByteString(bytes.data(), bytes.size());
  }
  std::vector<std::int32_t> all(2 * n);
  SortOrThrow(bytes.data(), all);
  ReleaseMemory(bytes);
  std::vector<std::int32_t> sa(n);
  std::size_t kept = 0;
  for (std::int32_t p : all) {
    if ((p & 1) == 0) sa[kept++] = p / 2;
  }
  return sa;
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
  return bytes.empty() ? SortTwoBytesPerUnit(text) : SortBytes(bytes);
}

SuffixOrder BuildSuffixOrder(std::u16string_view text) {
  SuffixOrder order;
  if (text.empty()) return order;
  std::vector<std::uint8_t> bytes = OneBytePerUnit(text);
  if (bytes.empty()) {
    order.sa = SortTwoBytesPerUnit(text);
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
