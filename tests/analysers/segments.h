#pragma once
// Reads an analyser's word indexes back as the words they mark, so expectations can be written
// as the segmentation a person checks by eye.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morivane::testing {

// Splits text wherever the word index changes from one code unit to the next.
inline std::vector<std::u16string> SplitAtWordChanges(std::u16string_view text,
                                                      const std::vector<std::uint32_t>& words) {
  std::vector<std::u16string> segments;
  for (std::size_t i = 0; i < text.size() && i < words.size(); ++i) {
    if (i == 0 || words[i] != words[i - 1]) segments.emplace_back();
    segments.back().push_back(text[i]);
  }
  return segments;
}

}  // namespace morivane::testing
