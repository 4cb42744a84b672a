#pragma once
// Suffix order of a UTF-16 text in linear time, and the common prefixes of neighbouring
// suffixes. Internal to the engine; positions are 32-bit, so texts are limited to 2^30 - 1 units.

#include <cstdint>
#include <string_view>
#include <vector>

namespace morivane::detail {

// Start positions of all suffixes of text, ascending by unsigned code unit, a suffix that is a
// proper prefix of another sorting first.
std::vector<std::int32_t> BuildSuffixArray(std::u16string_view text);

// lcp[k] = length of the common prefix of the suffixes at sa[k] and sa[k + 1]; the last is 0.
std::vector<std::int32_t> BuildLcpArray(std::u16string_view text,
                                        const std::vector<std::int32_t>& sa);

}  // namespace morivane::detail
