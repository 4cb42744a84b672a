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

// In modes 0 and 1 a run with several threads sorts on a thread of its own while the clauses
// are analysed: the failure there must reach the caller just the same, and leave no rows.
TEST(SorterAllocation, ExtractThrowsBadAllocAndTheEngineRunsAgainAfter) {
  struct Case {
    LanguageMode mode;
    std::int32_t threads;
    std::u16string_view text;
  };
  constexpr std::u16string_view kJapanese = u"東京に行く。東京に来る。東京に行く。";
  for (const Case c : {Case{kModeOther, 1, u"abcX abcY abcX"}, Case{kModeJapanese, 1, kJapanese},
                       Case{kModeJapanese, 2, kJapanese}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", " << c.threads << " threads");
    const ExtractOptions options{c.mode, false, false, Boundaries::kNone, c.threads};
    CPhraseEngine never(nullptr, DefaultAnalyserRegistry());
    never.Extract(c.text, options);
    ASSERT_FALSE(never.m_rows.empty());

    CPhraseEngine engine(nullptr, DefaultAnalyserRegistry());
    {
      RefusingSorterBuckets refusing;
      EXPECT_THROW(engine.Extract(c.text, options), std::bad_alloc);
    }
    EXPECT_TRUE(engine.m_rows.empty());
    engine.Extract(c.text, options);
    ASSERT_EQ(engine.m_rows.size(), never.m_rows.size());
    for (std::size_t i = 0; i < never.m_rows.size(); ++i) {
      EXPECT_EQ(engine.m_rows[i]->phrase, never.m_rows[i]->phrase) << "row " << i;
      EXPECT_EQ(engine.m_rows[i]->id, never.m_rows[i]->id) << "row " << i;
    }
  }
}

}  // namespace
}  // namespace morivane
