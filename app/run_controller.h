#pragma once
// CRunController, the life cycle of the window's runs: it takes a request (a full run on a text
// or a collection, or new rows of the last finished run), runs it on a worker thread
// (CEngineRunner) and says by signals how it ended. It holds the request being run and the last
// one that finished, so that the duplicates check box can make that run's rows again after a
// stopped run took its entries away.
//
// Ownership: the window owns the host and the engine and hands them by reference; both must
// outlive the controller. The controller owns the runner, declared after everything its jobs
// touch, so its destructor (which cancels a job in progress and waits for it, unreported) runs
// first.
//
// Threads: everything but the job runs on the controller's thread. The job, on the worker, uses
// the engine, reads the request being run (or the last finished one, for a rerun) and writes the
// run's seconds. The engine is the worker's from JobStarting until the signal that ends the job
// (RowsReady, Stopped or OutOfMemory), that is while IsJobRunning(); nobody else may touch it
// then, and nothing here changes the requests in that time.
//
// Busy spans more than the job: Reserve makes the window busy for its own work before a run
// (reading a dropped file, which may end in a message box), and a job's end leaves it busy
// until every signal about it has been handled. Closing during that time waits for its end.

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine_host.h"
#include "engine_runner.h"
#include "extract_options.h"
#include "kwic_row.h"
#include "usable_cores.h"

namespace morivane {

class CGuiHost;
class CPhraseEngine;

class CRunController final : public QObject {
  Q_OBJECT

 public:
  // A full run's input and options, as read when it started.
  struct RunRequest {
    std::u16string text;
    // A collection of files instead of text (which then stays empty): their texts in order,
    // and their names for the rows' tooltips and the saved file column.
    std::vector<std::u16string> documents;
    std::vector<QString> documentNames;
    LanguageMode mode = kModeJapanese;
    bool removeDuplicates = true;
    bool removeIncluded = true;
    Boundaries boundaries = Boundaries::kNone;  // where no expression runs across
    std::int32_t threads = UsableCores();        // as the command line's default
  };
  enum class JobKind {
    kExtract,  // a full run on a new request
    kRebuild,  // the rows of the engine's entries again, with another duplicate setting
    kRerun,    // the same after a stopped run: the last finished run again
  };
  Q_ENUM(JobKind)

  // host is the one engine was made with.
  CRunController(CGuiHost& host, CPhraseEngine& engine, QObject* parent = nullptr);
  ~CRunController() override;

  // Whether a job runs, or the window reserved the time for one, or a job's end is still being
  // reported.
  bool IsBusy() const { return m_busy; }
  // Whether the engine is the worker's now.
  bool IsJobRunning() const { return m_runner.IsRunning(); }
  // The files of the last full run that finished, whose rows the engine holds; empty for a text.
  const std::vector<QString>& DocumentNames() const { return m_lastRun.documentNames; }
  // Whether there is a text whose rows a rebuild would make: the engine's or the last finished
  // run's.
  bool HasText() const;
  // How long the last full run's Extract took; read it only while no job runs.
  double LastRunSeconds() const { return m_runSeconds; }
  // The language mode of the last full run that finished, whose entries the engine holds.
  LanguageMode LastRunMode() const { return m_lastRun.mode; }
  // And its boundaries.
  Boundaries LastRunBoundaries() const { return m_lastRun.boundaries; }

  // Busy from now, for the window's own work before a run; a job started next keeps it busy.
  void Reserve();
  // Ends a reservation that started no job; a close asked for meanwhile comes now.
  void Release();

  // A full run on request; it ends in RowsReady, Stopped or OutOfMemory. Not while a job runs.
  void Extract(RunRequest request);
  // The rows of the last finished run with removeDuplicates: a rebuild while the engine holds
  // its entries, otherwise (after a stopped run) a rerun of it. Not while a job runs.
  void RebuildRows(bool removeDuplicates);
  // Asks the job to stop at its next progress point. True when a job was running.
  bool Cancel();
  // Once the work in progress has ended (its signals handled), ReadyToClose(result) follows.
  void CloseWhenStopped(int result);
  bool CloseRequested() const { return m_closeWhenStopped; }

 signals:
  void BusyChanged(bool busy);
  // Before the worker takes the engine: let go of everything that reads it.
  void JobStarting();
  // The job is on its way; it begins with firstStage.
  void JobStarted(morivane::ExtractStage firstStage);
  // As the worker reports it, only while the job runs.
  void Progress(morivane::ExtractStage stage, double fraction);
  // The engine holds the job's rows, which are those of the last finished run, of these files.
  // seconds is the length of that run (new only for kExtract).
  void RowsReady(morivane::CRunController::JobKind kind, double seconds,
                 const std::vector<QString>& documentNames);
  // Cancelled. A stopped kExtract or kRerun leaves the engine without entries or rows, so the
  // next RebuildRows is a kRerun; a kRebuild keeps its entries (its rows are not to be shown).
  // The rows handed over before stay valid either way.
  void Stopped(morivane::CRunController::JobKind kind);
  // The job ran out of memory; the engine is left as by Stopped.
  void OutOfMemory(morivane::CRunController::JobKind kind);
  // The window asked to close during the work, which has ended now.
  void ReadyToClose(int result);

 private:
  using Clock = std::chrono::steady_clock;

  void SetBusy(bool busy);
  // The engine's run for request (on the worker thread): one text or a collection.
  void ExtractOnEngine(const RunRequest& request, bool removeDuplicates);
  void StartJob(JobKind kind, std::function<void()> job);
  void OnHostProgress(int stage, double fraction);
  void OnJobFinished(CEngineRunner::Outcome outcome);

  CGuiHost& m_host;
  CPhraseEngine& m_engine;
  RunRequest m_run;      // the full run in progress; its worker reads it until it ends
  RunRequest m_lastRun;  // the last full run that finished, whose rows the list shows
  // Whether the engine's entries are those of m_lastRun; a stopped run takes them away.
  bool m_engineHoldsLastRun = true;
  JobKind m_jobKind = JobKind::kExtract;
  double m_runSeconds = 0;  // of the last full run, written by its worker
  bool m_busy = false;
  bool m_closeWhenStopped = false;
  int m_closeResult = 0;
  // Declared after everything its jobs touch: its destructor waits for a job in progress.
  CEngineRunner m_runner;
};

}  // namespace morivane
