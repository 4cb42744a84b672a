#pragma once
// The token starts of one text as one bit per position: a run holds them in n / 8 bytes instead
// of one record each, and turns a position into its place in text order in constant time.
// Internal to the engine.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "release_memory.h"

namespace morivane::detail {

class CTokenStarts {
 public:
  // No starts, room for a text of textLength units.
  void Reset(std::size_t textLength) {
    m_words.assign((textLength + 63) / 64, 0);
    m_before.clear();
    m_count = 0;
  }
  void Clear() {
    ReleaseMemory(m_words);
    ReleaseMemory(m_before);
    m_count = 0;
  }

  // Positions come in increasing order and lie inside the text given to Reset.
  void Add(std::size_t position) {
    m_words[position / 64] |= std::uint64_t{1} << (position % 64);
    ++m_count;
    m_before.clear();
  }

  // The bits themselves (bit position % 64 of word position / 64), leaving no starts behind:
  // for a run that keeps them after the stages that read them.
  std::vector<std::uint64_t> TakeBits() {
    std::vector<std::uint64_t> words = std::move(m_words);
    Clear();
    return words;
  }

  std::size_t Count() const { return m_count; }
  bool Contains(std::size_t position) const {
    return (m_words[position / 64] >> (position % 64)) & 1;
  }

  // After the last Add: how many starts lie before position, so for a start its index in text
  // order.
  void Seal() {
    m_before.resize(m_words.size());
    std::uint32_t before = 0;
    for (std::size_t w = 0; w < m_words.size(); ++w) {
      m_before[w] = before;
      before += static_cast<std::uint32_t>(std::popcount(m_words[w]));
    }
  }
  std::size_t IndexOf(std::size_t position) const {
    const std::uint64_t below = (std::uint64_t{1} << (position % 64)) - 1;
    return m_before[position / 64] +
           static_cast<std::size_t>(std::popcount(m_words[position / 64] & below));
  }

  // Asks for what Contains and IndexOf will read at position, for loops that visit positions
  // in a random order and know them a few steps ahead.
  void Prefetch(std::size_t position) const {
    __builtin_prefetch(&m_words[position / 64]);
    if (!m_before.empty()) __builtin_prefetch(&m_before[position / 64]);
  }

  // f(position) for every start, in increasing order.
  template <typename F>
  void ForEach(F&& f) const {
    for (std::size_t w = 0; w < m_words.size(); ++w) {
      for (std::uint64_t bits = m_words[w]; bits != 0; bits &= bits - 1) {
        f(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      }
    }
  }

  // f(position, ahead) for every start in increasing order, where ahead is the start Ahead
  // places later (kNoStart near the end): for loops that read at random places they can work
  // out from a position, and fetch them early.
  static constexpr std::size_t kNoStart = ~std::size_t{0};
  template <std::size_t Ahead, typename F>
  void ForEachAhead(F&& f) const {
    static_assert(Ahead > 0 && (Ahead & (Ahead - 1)) == 0, "a power of two");
    std::size_t ring[Ahead];
    std::size_t seen = 0;
    ForEach([&](std::size_t position) {
      if (seen >= Ahead) f(ring[seen % Ahead], position);
      ring[seen++ % Ahead] = position;
    });
    for (std::size_t i = seen > Ahead ? seen - Ahead : 0; i < seen; ++i) f(ring[i % Ahead], kNoStart);
  }

 private:
  std::vector<std::uint64_t> m_words;
  std::vector<std::uint32_t> m_before;  // starts in the words before each word, once sealed
  std::size_t m_count = 0;
};

}  // namespace morivane::detail
