#pragma once

#include <cstdint>

namespace morivane {

// The status an analyser returns when it could not complete an analysis, or was asked to
// analyse while not open. 1 is taken: it means "no analyser open" to the segmenter's callers.
inline constexpr std::int32_t kAnalysisFailed = static_cast<std::int32_t>(0x80004005);

}  // namespace morivane
