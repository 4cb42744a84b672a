#include <divsufsort64.h>

#include <new>

#include "suffix_order.h"

namespace morivane::detail {

std::vector<std::int32_t> EvenSuffixesOfLongByteString(const std::uint8_t* bytes, std::size_t size) {
  std::vector<saidx64_t> all(size);
  if (divsufsort64(bytes, all.data(), static_cast<saidx64_t>(size)) != 0) throw std::bad_alloc();
  std::vector<std::int32_t> sa(size / 2);
  std::size_t kept = 0;
  for (saidx64_t p : all) {
    if ((p & 1) == 0) sa[kept++] = static_cast<std::int32_t>(p / 2);
  }
  return sa;
}

}  // namespace morivane::detail
