#pragma once
// Asks the system to back a large array with huge pages. The engine's arrays run to hundreds of
// megabytes and many stages read them at random places; with huge pages a run takes a page
// fault per 2 MiB instead of per 4 KiB and the address translations of those reads stay
// cached. Only a hint: it changes no result, and where the system has no such hint (or the
// array is small) it does nothing. Internal to the engine.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace morivane::detail {

// [data, data + bytes) should not have been written yet: pages already there stay small.
inline void AdviseHugePages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
  if (bytes < 2 * kHugePage) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

// Room for n elements in an empty vector or string, advised as above before anything is
// written into it.
template <typename Container>
void ReserveLarge(Container& c, std::size_t n) {
  c.reserve(n);
  AdviseHugePages(c.data(), n * sizeof(typename Container::value_type));
}

// A vector of n copies of value, advised as above before they are written.
template <typename T>
std::vector<T> LargeVector(std::size_t n, const T& value = T{}) {
  std::vector<T> v;
  ReserveLarge(v, n);
  v.resize(n, value);
  return v;
}

}  // namespace morivane::detail
