#pragma once
// The left context's width of the rows (the right one is twice it), as the command line and
// the window let the user set it.

#include <cstdint>

namespace morivane {

inline constexpr std::int32_t kDefaultContextWidth = 15;
inline constexpr std::int32_t kMinContextWidth = 1;
inline constexpr std::int32_t kMaxContextWidth = 1000;

}  // namespace morivane
