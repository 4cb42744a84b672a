#include "suffix_order.h"

#include <divsufsort.h>

#include <cstddef>
#include <new>

namespace morivane::detail {
namespace {

// divsufsort fails only when it cannot allocate its buckets (our arguments are always valid):
// that joins the out-of-memory path every other allocation of a run takes.
void SortOrThrow(const sauchar_t* bytes, std::vector<std::int32_t>& sa) {
  if (divsufsort(bytes, sa.data(), static_cast<saidx_t>(sa.size())) != 0) throw std::bad_alloc();
}

}  // namespace

std::vector<std::int32_t> BuildSuffixArray(std::u16string_view text) {
  const std::size_t n = text.size();
  if (n == 0) return {};

  // Most texts use few distinct code units (English prose well under 256): renumbered in
  // order, each fits one byte and the byte string sorts exactly as the text does.
  std::vector<std::uint16_t> renumbered(65536, 0);
  for (char16_t c : text) renumbered[c] = 1;
  std::size_t distinct = 0;
  for (std::uint16_t& slot : renumbered) {
    if (slot) slot = static_cast<std::uint16_t>(distinct++);
  }
  if (distinct <= 256) {
    std::vector<sauchar_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<sauchar_t>(renumbered[text[i]]);
    renumbered = {};
    std::vector<std::int32_t> sa(n);
    SortOrThrow(bytes.data(), sa);
    return sa;
  }
  renumbered = {};

  // Otherwise each code unit as two bytes, high byte first: byte order then equals code-unit
  // order, and the suffixes that start on even bytes are exactly the suffixes of the text.
  std::vector<sauchar_t> bytes(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    bytes[2 * i] = static_cast<sauchar_t>(text[i] >> 8);
    bytes[2 * i + 1] = static_cast<sauchar_t>(text[i] & 0xFF);
  }
  std::vector<std::int32_t> sa(2 * n);
  SortOrThrow(bytes.data(), sa);
  std::size_t kept = 0;
  for (std::int32_t p : sa) {
    if ((p & 1) == 0) sa[kept++] = p / 2;
  }
  sa.resize(kept);
  sa.shrink_to_fit();
  return sa;
}

std::vector<std::int32_t> BuildLcpArray(std::u16string_view text,
                                        const std::vector<std::int32_t>& sa) {
  const std::size_t n = sa.size();
  std::vector<std::int32_t> lcp(n, 0);
  if (n < 2) return lcp;
  // Kasai's bound in text order (the common prefix with the suffix ranked next shrinks by at
  // most one from one position to the next), walked through the next-ranked suffix of every
  // position so the main loop reads its array in order.
  std::vector<std::int32_t> next(n);
  next[static_cast<std::size_t>(sa[n - 1])] = -1;
  for (std::size_t k = 0; k + 1 < n; ++k) next[static_cast<std::size_t>(sa[k])] = sa[k + 1];
  std::size_t h = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (next[i] < 0) {
      next[i] = 0;
      h = 0;
      continue;
    }
    const auto j = static_cast<std::size_t>(next[i]);
    while (i + h < n && j + h < n && text[i + h] == text[j + h]) ++h;
    next[i] = static_cast<std::int32_t>(h);  // from here on: the common prefix at position i
    if (h > 0) --h;
  }
  for (std::size_t k = 0; k < n; ++k) lcp[k] = next[static_cast<std::size_t>(sa[k])];
  return lcp;
}

}  // namespace morivane::detail
