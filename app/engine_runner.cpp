#include "engine_runner.h"

#include <new>

#include "gui_host.h"

namespace morivane {

CEngineRunner::CEngineRunner(CGuiHost& host, QObject* parent) : QObject(parent), m_host(host) {}

CEngineRunner::~CEngineRunner() {
  if (!m_thread.joinable()) return;
  // The job may be waiting for a message box: the cancel lets it go on, and its Finished, still
  // queued, is dropped with this object.
  m_host.RequestCancel();
  m_thread.join();
}

void CEngineRunner::Start(std::function<void()> job) {
  Q_ASSERT(!IsRunning());
  m_host.PrepareRun();
  m_thread = std::thread([this, job = std::move(job)] {
    Outcome outcome = Outcome::kDone;
    try {
      job();
    } catch (const std::bad_alloc&) {
      outcome = Outcome::kOutOfMemory;
    }
    if (outcome == Outcome::kDone && m_host.CancelRequested()) outcome = Outcome::kCancelled;
    QMetaObject::invokeMethod(this, [this, outcome] { OnJobReturned(outcome); },
                              Qt::QueuedConnection);
  });
}

void CEngineRunner::Cancel() {
  if (IsRunning()) m_host.RequestCancel();
}

void CEngineRunner::OnJobReturned(Outcome outcome) {
  m_thread.join();  // it has nothing left to do but end
  emit Finished(outcome);
}

}  // namespace morivane
