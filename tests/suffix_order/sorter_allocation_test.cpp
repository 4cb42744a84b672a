// The suffix sorter allocates its own working space, outside our vectors; when it cannot, the
// run must take the out-of-memory path (std::bad_alloc, which the front ends report) rather
// than go on with an unsorted array. This program replaces malloc to refuse exactly that
// allocation, so it runs in a process of its own and not under the sanitizers.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "phrase_engine.h"
#include "suffix_order.h"

extern "C" void* __libc_malloc(std::size_t size) noexcept;

namespace {

// libdivsufsort's second bucket array: 256 * 256 counters of its 32-bit index type. No vector
// of the runs below is this large.
constexpr std::size_t kSorterBucketBytes = 256 * 256 * sizeof(std::int32_t);

std::atomic<bool> g_refuseSorterBuckets{false};
std::atomic<int> g_refused{0};

// While set, malloc refuses the sorter's bucket array.
class RefusingSorterBuckets {
 public:
  RefusingSorterBuckets() { g_refuseSorterBuckets = true; }
  ~RefusingSorterBuckets() { g_refuseSorterBuckets = false; }
};

}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
  if (size == kSorterBucketBytes && g_refuseSorterBuckets.load(std::memory_order_relaxed)) {
    g_refused.fetch_add(1, std::memory_order_relaxed);
    return nullptr;
  }
  return __libc_malloc(size);
}

namespace morivane {
namespace {

// Both ways the suffix array is built: a byte per unit (few distinct units) and two bytes per
// unit (more than 256 distinct).
std::u16string ManyDistinctUnits() {
  std::u16string text;
  for (char16_t c = 0x4E00; c < 0x4E00 + 300; ++c) text += c;
  return text + text;
}

TEST(SorterAllocation, FailureThrowsBadAllocOnBothPaths) {
  for (const std::u16string& text : {std::u16string(u"abcabcab"), ManyDistinctUnits()}) {
    const int refusedBefore = g_refused.load();
    {
      RefusingSorterBuckets refusing;
      EXPECT_THROW(detail::BuildSuffixArray(text), std::bad_alloc) << "text of " << text.size();
    }
    EXPECT_GT(g_refused.load(), refusedBefore) << "the sorter never asked for its buckets";
    EXPECT_EQ(detail::BuildSuffixArray(text).size(), text.size()) << "and works again after";
  }
}

TEST(SorterAllocation, ExtractThrowsBadAllocAndTheEngineRunsAgainAfter) {
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  {
    RefusingSorterBuckets refusing;
    EXPECT_THROW(engine.Extract(u"abcX abcY abcX", kModeOther, false, false), std::bad_alloc);
  }
  engine.Extract(u"abcX abcY abcX", kModeOther, false, false);
  EXPECT_EQ(engine.m_rows.size(), 3u);
}

}  // namespace
}  // namespace morivane
