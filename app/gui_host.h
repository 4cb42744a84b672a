#pragma once
// The engine's host in the desktop application. The engine runs on a worker thread
// (CEngineRunner) and calls this host there; the host lives on the user-interface thread and
// carries what a run reports across:
// - the stage reached becomes the Progress signal, queued to the user-interface thread, once
//   per stage and then only when the fraction moved visibly (a few hundred times per run at most);
// - a message box the engine raises is shown on the user-interface thread, with no owner, while
//   the worker waits until it is dismissed or the run is cancelled;
// - CancelRequested reads the flag that RequestCancel sets.
// PumpOneMessage does nothing: the user-interface thread runs its own event loop throughout.

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine_host.h"

namespace morivane {

class CGuiHost final : public QObject, public CEngineHost {
  Q_OBJECT

 public:
  explicit CGuiHost(QObject* parent = nullptr);

  // CEngineHost, for the thread that runs the engine. Called on the host's own thread,
  // ShowMessageBox shows the box at once.
  void PumpOneMessage() override;
  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override;
  void StageReached(ExtractStage stage, double fraction) override;
  bool CancelRequested() override;

  // From any thread. Also lets go of a worker waiting for a message box; a box that was not on
  // the screen yet is then never shown.
  void RequestCancel();
  // Before a run starts, while none is in progress: clears the cancel flag and the progress
  // reported last.
  void PrepareRun();

 signals:
  // On the host's thread: stage is an ExtractStage, fraction as CEngineHost::StageReached has it.
  void Progress(int stage, double fraction);

 private:
  struct PendingBox;

  std::atomic<bool> m_cancel{false};
  std::mutex m_mutex;  // guards the PendingBox of the box being waited for
  std::condition_variable m_boxDone;
  // Written only by the thread that runs the engine, between PrepareRun calls.
  int m_lastStage = -1;
  int m_lastPermille = -1;
};

// The engine's message box: the caption and text as given, an OK button, no icon and no owner
// window. Returns when it was dismissed.
void ShowEngineMessageBox(const QString& caption, const QString& text);

}  // namespace morivane
