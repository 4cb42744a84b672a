// The engine's threading helper: every batch worked on once, taken back in order on the calling
// thread alone, whatever the thread count; a failure or a stop on either side ends the call with
// every worker joined and nothing taken after it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ordered_batches.h"

namespace morivane::detail {
namespace {

struct ThreadCase {
  std::size_t threads;
  std::size_t batches;
};

const std::vector<ThreadCase>& ThreadCases() {
  static const std::vector<ThreadCase> cases = {
      {1, 0}, {1, 1}, {1, 50}, {2, 1}, {2, 50}, {4, 3}, {4, 500}, {16, 64},
  };
  return cases;
}

TEST(OrderedBatches, WorksEachBatchOnceAndTakesThemBackInOrderOnTheCallingThread) {
  for (const ThreadCase& c : ThreadCases()) {
    SCOPED_TRACE(::testing::Message() << c.threads << " threads, " << c.batches << " batches");
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> worked(c.batches, 0);
    std::vector<std::thread::id> workedOn(c.batches);
    std::vector<std::size_t> workerOf(c.batches);
    std::vector<std::size_t> taken;
    bool takenElsewhere = false;
    RunOrderedBatches(
        c.threads, c.batches,
        [&](std::size_t worker, std::size_t batch, std::stop_token) {
          ++worked[batch];
          workedOn[batch] = std::this_thread::get_id();
          workerOf[batch] = worker;
        },
        [&](std::size_t batch) {
          takenElsewhere |= std::this_thread::get_id() != caller;
          // What the batch's work wrote is there to read.
          EXPECT_EQ(worked[batch], 1);
          taken.push_back(batch);
        });
    ASSERT_EQ(taken.size(), c.batches);
    for (std::size_t b = 0; b < c.batches; ++b) {
      EXPECT_EQ(taken[b], b);
      EXPECT_EQ(worked[b], 1);
      EXPECT_LT(workerOf[b], std::max<std::size_t>(1, std::min(c.threads, c.batches)));
      // Worker 0 is the calling thread, and the only one when one thread is asked for.
      EXPECT_EQ(workerOf[b] == 0, workedOn[b] == caller);
      if (c.threads == 1) {
        EXPECT_EQ(workedOn[b], caller);
      }
    }
    EXPECT_FALSE(takenElsewhere);
  }
}

TEST(OrderedBatches, OneWorkerNeverRunsTwoBatchesAtOnce) {
  // Each worker's own state (an analyser) needs no lock: per worker, calls never overlap.
  constexpr std::size_t kThreads = 4;
  std::atomic<int> busy[kThreads] = {};
  std::atomic<bool> overlapped = false;
  RunOrderedBatches(
      kThreads, 400,
      [&](std::size_t worker, std::size_t, std::stop_token) {
        if (busy[worker].fetch_add(1) != 0) overlapped = true;
        std::this_thread::yield();
        busy[worker].fetch_sub(1);
      },
      [](std::size_t) {});
  EXPECT_FALSE(overlapped);
}

TEST(OrderedBatches, AFailureReachesTheCallerAndNothingIsTakenAfterIt) {
  struct FailureCase {
    const char* name;
    bool inWork;  // else in take
  };
  for (const FailureCase c : {FailureCase{"work throws", true}, FailureCase{"take throws", false}}) {
    for (std::size_t threads : {1, 3}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << threads << " threads");
      constexpr std::size_t kBatches = 200;
      constexpr std::size_t kFailing = 20;
      std::atomic<std::size_t> workedAfterFailure = 0;
      std::atomic<bool> failed = false;
      std::vector<std::size_t> taken;
      const auto run = [&] {
        RunOrderedBatches(
            threads, kBatches,
            [&](std::size_t, std::size_t batch, std::stop_token) {
              if (failed) ++workedAfterFailure;
              if (c.inWork && batch == kFailing) {
                failed = true;
                throw std::bad_alloc();
              }
              std::this_thread::sleep_for(std::chrono::microseconds(200));
            },
            [&](std::size_t batch) {
              if (!c.inWork && batch == kFailing) {
                failed = true;
                throw std::runtime_error("cancelled");
              }
              taken.push_back(batch);
            });
      };
      if (c.inWork) {
        EXPECT_THROW(run(), std::bad_alloc);
      } else {
        EXPECT_THROW(run(), std::runtime_error);
      }
      // Returned: every worker is joined, so nothing works any more.
      const std::size_t settled = workedAfterFailure;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      EXPECT_EQ(workedAfterFailure, settled);
      // Batches before the failing one may be taken, none from it on.
      for (std::size_t k = 0; k < taken.size(); ++k) EXPECT_EQ(taken[k], k);
      EXPECT_LE(taken.size(), kFailing);
      // The others stop at their next check: far fewer batches than were left.
      EXPECT_LT(workedAfterFailure, (kBatches - kFailing) / 2);
    }
  }
}

TEST(OrderedBatches, AStopReachesWorkThatPollsIt) {
  // A batch that would never end on its own ends once a failure elsewhere stops the run.
  std::atomic<bool> sawStop = false;
  EXPECT_THROW(RunOrderedBatches(
                   2, 2,
                   [&](std::size_t, std::size_t batch, std::stop_token stop) {
                     if (batch == 1) throw std::runtime_error("failed");
                     while (!stop.stop_requested()) std::this_thread::yield();
                     sawStop = true;
                   },
                   [](std::size_t) {}),
               std::runtime_error);
  EXPECT_TRUE(sawStop);
}

}  // namespace
}  // namespace morivane::detail
