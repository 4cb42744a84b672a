#pragma once
// Runs engine work on a worker thread, one job at a time, for a window on the user-interface
// thread, so the window repaints, moves and answers however long a run takes.
//
// The runner does not guard the engine: whoever starts a job must leave everything the job
// touches (the engine, the job's input) alone until Finished, and start no second job before it.
// Finished comes on the runner's own thread once the job has returned and its thread has ended,
// so everything the job wrote can be read there without further locking.

#include <QObject>
#include <functional>
#include <thread>

namespace morivane {

class CGuiHost;

class CEngineRunner final : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    kDone,
    kCancelled,    // a cancel was asked for, even if the job then finished all the same
    kOutOfMemory,  // the job threw std::bad_alloc
  };

  // host is the one the engine was made with; it must outlive the runner.
  explicit CEngineRunner(CGuiHost& host, QObject* parent = nullptr);
  // Cancels a job in progress and waits for its thread: without a Finished.
  ~CEngineRunner() override;

  // Whether a job was started and its Finished has not come yet.
  bool IsRunning() const { return m_thread.joinable(); }
  // Starts job on a new thread. Not while IsRunning().
  void Start(std::function<void()> job);
  // Asks the running job's engine to stop at its next progress point; nothing if none runs.
  void Cancel();

 signals:
  void Finished(morivane::CEngineRunner::Outcome outcome);

 private:
  void OnJobReturned(Outcome outcome);

  CGuiHost& m_host;
  std::thread m_thread;
};

}  // namespace morivane
