#include "ordered_batches.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace morivane::detail {
namespace {

// What the threads of one call share. A batch is handed out by one atomic counter, so no batch
// runs twice and they start in order; its done flag, set with release after work() returns,
// is what lets the calling thread read the batch's results.
class CBatchRun {
 public:
  CBatchRun(std::size_t batches, const BatchWork& work)
      : m_batches(batches), m_work(work), m_done(std::make_unique<std::atomic<bool>[]>(batches)) {}

  // Runs the next batch not yet handed out; false when none is left or the run stops. A batch
  // handed out is always marked done, run or not, so that nobody waits for it forever.
  bool RunNext(std::size_t worker) {
    const std::size_t batch = m_next.fetch_add(1, std::memory_order_relaxed);
    if (batch >= m_batches) return false;
    if (!m_stop.stop_requested()) {
      try {
        m_work(worker, batch, m_stop.get_token());
      } catch (...) {
        Fail(std::current_exception());
      }
    }
    m_done[batch].store(true, std::memory_order_release);
    m_done[batch].notify_all();
    return !m_stop.stop_requested();
  }

  bool Done(std::size_t batch) const { return m_done[batch].load(std::memory_order_acquire); }
  void WaitFor(std::size_t batch) const { m_done[batch].wait(false, std::memory_order_acquire); }
  // Every batch was handed out, so every one of them will be marked done.
  bool AllHandedOut() const { return m_next.load(std::memory_order_relaxed) >= m_batches; }

  void Stop() { m_stop.request_stop(); }
  bool Stopped() const { return m_stop.stop_requested(); }

  void Fail(std::exception_ptr error) {
    {
      const std::lock_guard lock(m_errorMutex);
      if (!m_error) m_error = std::move(error);
    }
    m_stop.request_stop();
  }
  void RethrowFailure() {
    const std::lock_guard lock(m_errorMutex);
    if (m_error) std::rethrow_exception(m_error);
  }

 private:
  const std::size_t m_batches;
  const BatchWork& m_work;
  std::atomic<std::size_t> m_next{0};
  std::unique_ptr<std::atomic<bool>[]> m_done;
  std::stop_source m_stop;
  std::mutex m_errorMutex;
  std::exception_ptr m_error;
};

// Declared after the threads, so it goes first when the call ends: every worker is told to
// stop before the first join waits for one.
struct StopOnExit {
  CBatchRun& run;
  ~StopOnExit() { run.Stop(); }
};

}  // namespace

void RunOrderedBatches(std::size_t threads, std::size_t batches, const BatchWork& work,
                       const BatchTake& take) {
  if (batches == 0) return;
  CBatchRun run(batches, work);
  std::vector<std::jthread> workers;
  const std::size_t started = std::min(threads, batches) - 1;
  workers.reserve(started);
  for (std::size_t w = 1; w <= started; ++w) {
    workers.emplace_back([&run, w] {
      while (run.RunNext(w)) {
      }
    });
  }
  StopOnExit stopOnExit{run};

  std::size_t taken = 0;
  const auto takeDone = [&] {
    while (taken < batches && !run.Stopped() && run.Done(taken)) take(taken++);
  };
  // The calling thread works too, and takes back what is done between its own batches.
  while (true) {
    takeDone();
    if (!run.RunNext(0)) break;
  }
  // Nothing left to hand out: the rest is being worked on, one batch per worker at most.
  while (taken < batches && !run.Stopped() && run.AllHandedOut()) {
    run.WaitFor(taken);
    takeDone();
  }
  run.Stop();
  for (std::jthread& worker : workers) worker.join();
  run.RethrowFailure();
}

}  // namespace morivane::detail
