#include "memory_policy.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace morivane::platform {

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
  // Small enough for every array of a run worth returning, large enough that the many small
  // allocations of the rows and the window never pay a mapping each.
  constexpr int kLargeBlockBytes = 4 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace morivane::platform
