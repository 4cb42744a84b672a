#include "run_controller.h"

#include <string_view>
#include <utility>

#include "gui_host.h"
#include "phrase_engine.h"

namespace morivane {

CRunController::CRunController(CGuiHost& host, CPhraseEngine& engine, QObject* parent)
    : QObject(parent), m_host(host), m_engine(engine), m_runner(host) {
  connect(&m_host, &CGuiHost::Progress, this, &CRunController::OnHostProgress,
          Qt::QueuedConnection);
  connect(&m_runner, &CEngineRunner::Finished, this, &CRunController::OnJobFinished);
}

CRunController::~CRunController() {
  // A job still in progress is cancelled and waited for by m_runner's destructor, unreported;
  // what its worker reports meanwhile must not reach a controller half gone.
  disconnect(&m_host, nullptr, this, nullptr);
}

bool CRunController::HasText() const {
  return !m_engine.m_text.empty() || !m_lastRun.text.empty();
}

void CRunController::SetBusy(bool busy) {
  if (busy == m_busy) return;
  m_busy = busy;
  emit BusyChanged(busy);
}

void CRunController::Reserve() { SetBusy(true); }

void CRunController::Release() {
  SetBusy(false);
  if (m_closeWhenStopped) emit ReadyToClose(m_closeResult);
}

void CRunController::Extract(RunRequest request) {
  const Clock::time_point start = Clock::now();
  m_run = std::move(request);
  StartJob(JobKind::kExtract, [this, start] {
    ExtractOnEngine(m_run, m_run.removeDuplicates);
    m_runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  });
}

void CRunController::RebuildRows(bool removeDuplicates) {
  // Only the rows: the text, mode and inclusion filter of the last full run stay in force.
  if (m_engineHoldsLastRun) {
    StartJob(JobKind::kRebuild, [this, removeDuplicates] { m_engine.BuildRows(removeDuplicates); });
  } else {
    StartJob(JobKind::kRerun, [this, removeDuplicates] {
      ExtractOnEngine(m_lastRun, removeDuplicates);
    });
  }
}

void CRunController::ExtractOnEngine(const RunRequest& request, bool removeDuplicates) {
  const ExtractOptions options{request.mode, removeDuplicates, request.removeIncluded,
                               request.boundaries, request.threads};
  if (request.documents.empty()) {
    m_engine.Extract(request.text, options);
    return;
  }
  const std::vector<std::u16string_view> views(request.documents.begin(),
                                               request.documents.end());
  m_engine.Extract(views, options);
}

void CRunController::StartJob(JobKind kind, std::function<void()> job) {
  emit JobStarting();  // the job changes the text and the rows
  SetBusy(true);
  m_jobKind = kind;
  emit JobStarted(kind == JobKind::kRebuild ? ExtractStage::kRows : ExtractStage::kNormalize);
  m_runner.Start(std::move(job));
}

bool CRunController::Cancel() {
  if (!m_runner.IsRunning()) return false;  // reserved only: Release ends it
  m_runner.Cancel();
  return true;
}

void CRunController::CloseWhenStopped(int result) {
  m_closeWhenStopped = true;
  m_closeResult = result;
}

void CRunController::OnHostProgress(int stage, double fraction) {
  if (m_runner.IsRunning()) emit Progress(static_cast<ExtractStage>(stage), fraction);
}

void CRunController::OnJobFinished(CEngineRunner::Outcome outcome) {
  const JobKind kind = m_jobKind;
  if (outcome == CEngineRunner::Outcome::kDone) {
    if (kind == JobKind::kExtract) m_lastRun = std::move(m_run);
    m_run = {};
    m_engineHoldsLastRun = true;
    emit RowsReady(kind, m_runSeconds, m_lastRun.documentNames);
  } else {
    // A stopped run leaves no entries; a rebuild keeps those it had.
    m_run = {};
    if (kind != JobKind::kRebuild) m_engineHoldsLastRun = false;
    if (outcome == CEngineRunner::Outcome::kCancelled) {
      emit Stopped(kind);
    } else {
      emit OutOfMemory(kind);
    }
  }
  Release();
}

}  // namespace morivane
