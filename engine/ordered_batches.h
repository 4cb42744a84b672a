#pragma once
// The engine's one way of spreading work over threads: numbered batches worked on in parallel
// and taken back one by one, in their order, on the calling thread. The calling thread is one of
// the workers, so one thread means no thread started and the batches run in order, one after
// the other. Internal to the engine.
//
// Only the calling thread runs take(), so whatever take() touches (the run's shared results, the
// host) needs no lock; work() sees only its own batch, its worker's own state and what nobody
// writes during the call. Batch b is handed out before batch b + 1, and taken back before it.
//
// Stopping: a take() that throws (a cancelled run) or a work() that throws stops every worker at
// its next check: between batches, and wherever work() polls the stop token it is given. The
// workers are joined before RunOrderedBatches returns or throws, and the first exception
// (take()'s, else the first work()'s) reaches the caller; batches not yet taken are never taken.

#include <cstddef>
#include <functional>
#include <stop_token>

namespace morivane::detail {

// worker is in [0, threads): 0 is the calling thread. threads >= 1; more threads than batches
// start no idle ones.
using BatchWork = std::function<void(std::size_t worker, std::size_t batch, std::stop_token stop)>;
using BatchTake = std::function<void(std::size_t batch)>;

void RunOrderedBatches(std::size_t threads, std::size_t batches, const BatchWork& work,
                       const BatchTake& take);

}  // namespace morivane::detail
