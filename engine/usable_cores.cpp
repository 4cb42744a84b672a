#include "usable_cores.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace morivane {

std::int32_t UsableCores() {
#if defined(__linux__)
  // A process pinned to some cores (taskset, a container's cpuset) gains nothing from threads
  // on the others, and hardware_concurrency counts them all.
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
    const int count = CPU_COUNT(&cpus);
    if (count > 0) return count;
  }
#endif
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<std::int32_t>(hardware) : 1;
}

}  // namespace morivane
