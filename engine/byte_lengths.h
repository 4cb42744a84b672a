#pragma once
// Lengths (non-negative integers) indexed by rank or position, one byte each. Nearly every
// common prefix of a real text, and every reach past a token start, is shorter than 255 units,
// so a byte holds the value itself and 255 says "look in the table of large values", which a
// bit per index and a count per 64 indices find in constant time. An array of n lengths then
// takes about 1.2 n bytes instead of 4 n; a text whose every length is large (one letter over
// and over) pays 4 bytes more per large value. Internal to the engine.
//
// Filling: Assign(n) makes n zeros; Set writes each index at most once, in any order; Seal
// then makes the large values readable. Reading ([], Prefetch) is valid only after Seal, or
// while no large value has been set.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "release_memory.h"

namespace morivane::detail {

class CByteLengths {
 public:
  CByteLengths() = default;
  // The values of a plain array, sealed: for tests and small inputs.
  explicit CByteLengths(std::span<const std::int32_t> values) {
    Assign(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) Set(i, values[i]);
    Seal();
  }

  void Assign(std::size_t n) {
    m_bytes.assign(n, 0);
    ReleaseMemory(m_largeMask);
    ReleaseMemory(m_largeBefore);
    ReleaseMemory(m_large);
    ReleaseMemory(m_pending);
  }

  // value >= 0.
  void Set(std::size_t index, std::int32_t value) {
    if (value < kLarge) {
      m_bytes[index] = static_cast<std::uint8_t>(value);
      return;
    }
    m_bytes[index] = kLarge;
    m_pending.push_back({static_cast<std::uint32_t>(index), value});
  }

  // Orders the large values by index and indexes them.
  void Seal() {
    if (!std::is_sorted(m_pending.begin(), m_pending.end(), ByIndex)) {
      std::sort(m_pending.begin(), m_pending.end(), ByIndex);
    }
    m_large.clear();
    m_largeMask.assign(m_pending.empty() ? 0 : (m_bytes.size() + 63) / 64, 0);
    m_largeBefore.assign(m_largeMask.size(), 0);
    m_large.reserve(m_pending.size());
    for (const Pending& p : m_pending) {
      m_largeMask[p.index / 64] |= std::uint64_t{1} << (p.index % 64);
      m_large.push_back(p.value);
    }
    ReleaseMemory(m_pending);
    std::uint32_t before = 0;
    for (std::size_t w = 0; w < m_largeMask.size(); ++w) {
      m_largeBefore[w] = before;
      before += static_cast<std::uint32_t>(std::popcount(m_largeMask[w]));
    }
  }

  std::size_t size() const { return m_bytes.size(); }
  bool empty() const { return m_bytes.empty(); }

  std::int32_t operator[](std::size_t index) const {
    const std::uint8_t b = m_bytes[index];
    return b != kLarge ? b : Large(index);
  }
  // min(value, 255): enough wherever only values below 255 are compared exactly.
  std::uint8_t Clamped(std::size_t index) const { return m_bytes[index]; }

  void Prefetch(std::size_t index) const { __builtin_prefetch(&m_bytes[index]); }

  // Frees the memory of the values, as a moved-from vector would.
  void Clear() {
    ReleaseMemory(m_bytes);
    ReleaseMemory(m_largeMask);
    ReleaseMemory(m_largeBefore);
    ReleaseMemory(m_large);
    ReleaseMemory(m_pending);
  }

  static constexpr std::uint8_t kLarge = 255;

 private:
  struct Pending {
    std::uint32_t index;
    std::int32_t value;
  };
  static constexpr auto ByIndex = [](const Pending& a, const Pending& b) { return a.index < b.index; };

  std::int32_t Large(std::size_t index) const {
    const std::uint64_t below = (std::uint64_t{1} << (index % 64)) - 1;
    return m_large[m_largeBefore[index / 64] +
                   static_cast<std::size_t>(std::popcount(m_largeMask[index / 64] & below))];
  }

  std::vector<std::uint8_t> m_bytes;
  std::vector<std::uint64_t> m_largeMask;   // per 64 indices, the ones whose value is large
  std::vector<std::uint32_t> m_largeBefore; // large values in the words before each word
  std::vector<std::int32_t> m_large;        // the large values in index order
  std::vector<Pending> m_pending;           // set since the last Seal
};

}  // namespace morivane::detail
