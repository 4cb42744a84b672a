#pragma once
// How many cores this process may run on: the default thread count of a run, for the CLI and the
// window alike.

#include <cstdint>

namespace morivane {

// The CPUs of the process's affinity mask where the system tells them (Linux), else the hardware
// threads the standard library reports; at least 1.
std::int32_t UsableCores();

}  // namespace morivane
