#pragma once
// Suffix order of a UTF-16 text in linear time, and the common prefixes of neighbouring
// suffixes. Internal to the engine; positions are 32-bit, so texts are limited to 2^30 - 1 units.

#include <cstdint>
#include <string_view>
#include <vector>

namespace morivane::detail {

// Start positions of all suffixes of text, ascending by unsigned code unit, a suffix that is a
// proper prefix of another sorting first. Throws std::bad_alloc when memory runs out, also
// when the suffix sorter cannot allocate its own working space.
std::vector<std::int32_t> BuildSuffixArray(std::u16string_view text);

// lcp[k] = length of the common prefix of the suffixes at sa[k] and sa[k + 1]; the last is 0.
std::vector<std::int32_t> BuildLcpArray(std::u16string_view text,
                                        const std::vector<std::int32_t>& sa);

// Answers "which of the indices pushed so far was pushed last among those whose value is
// below t" for a sequence of values, in amortised constant time per push and logarithmic time
// per question. Indices may be pushed in either direction; the stack keeps, bottom to top,
// indices with strictly increasing values, since a later index with a value no larger makes
// every earlier one with a larger or equal value useless as an answer.
class BelowThresholdStack {
 public:
  explicit BelowThresholdStack(const std::vector<std::int32_t>& values) : m_values(values) {}

  void Push(std::int32_t index) {
    const std::int32_t value = m_values[static_cast<std::size_t>(index)];
    while (!m_stack.empty() && m_values[static_cast<std::size_t>(m_stack.back())] >= value) {
      m_stack.pop_back();
    }
    m_stack.push_back(index);
  }

  // -1 when no pushed index has a value below threshold.
  std::int32_t LastBelow(std::int32_t threshold) const {
    std::size_t low = 0;
    std::size_t high = m_stack.size();
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      if (m_values[static_cast<std::size_t>(m_stack[middle])] < threshold) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low == 0 ? -1 : m_stack[low - 1];
  }

 private:
  const std::vector<std::int32_t>& m_values;
  std::vector<std::int32_t> m_stack;
};

}  // namespace morivane::detail
