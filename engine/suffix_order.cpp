#include "suffix_order.h"

#include <divsufsort.h>

#include <cstddef>

namespace morivane::detail {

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
    divsufsort(bytes.data(), sa.data(), static_cast<saidx_t>(n));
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
  divsufsort(bytes.data(), sa.data(), static_cast<saidx_t>(2 * n));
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
  if (n == 0) return lcp;
  std::vector<std::int32_t> rank(n);
  for (std::size_t k = 0; k < n; ++k) rank[sa[k]] = static_cast<std::int32_t>(k);
  // Kasai: the common prefix shrinks by at most one from one text position to the next.
  std::size_t h = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t r = rank[i];
    if (r + 1 < static_cast<std::int32_t>(n)) {
      const std::size_t j = static_cast<std::size_t>(sa[r + 1]);
      while (i + h < n && j + h < n && text[i + h] == text[j + h]) ++h;
      lcp[r] = static_cast<std::int32_t>(h);
      if (h > 0) --h;
    } else {
      h = 0;
    }
  }
  return lcp;
}

}  // namespace morivane::detail
