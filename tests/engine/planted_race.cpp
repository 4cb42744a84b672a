// A race on purpose: every batch adds to one plain counter with no lock, on the threads of the
// engine's threading helper. Built only under ThreadSanitizer, whose report of it is the test.

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "ordered_batches.h"

int main() {
  long counter = 0;  // shared, unguarded: the planted race
  std::set<std::size_t> workers;  // only the calling thread's take() writes it
  std::size_t workerOf[64] = {};
  morivane::detail::RunOrderedBatches(
      2, 64,
      [&](std::size_t worker, std::size_t batch, std::stop_token) {
        workerOf[batch] = worker;
        ++counter;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      },
      [&](std::size_t batch) { workers.insert(workerOf[batch]); });
  std::printf("%ld batches counted on %zu threads\n", counter, workers.size());
  return workers.size() == 2 ? 0 : 1;
}
