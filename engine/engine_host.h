#pragma once
// What the engine needs from whoever runs it: a chance to keep a window alive between the
// stages of a run, a way to show the few messages a run can raise, and (optionally) to hear how
// far a run has come and to stop it. The CLI prints messages and draws a progress bar, the
// desktop application runs the engine on a worker thread and shows real message boxes, tests
// record.

#include <string_view>

#include "extract_stages.h"  // ExtractStage

namespace morivane {

// The engine's message texts are marked for translation (translatable.h) under this context; a
// host that speaks another language translates caption and text under it.
inline constexpr char kEngineMessageContext[] = "EngineMessages";

class CEngineHost {
 public:
  virtual ~CEngineHost() = default;

  // Called at the eight fixed points between the stages of Extract, never elsewhere.
  // May process pending user-interface events; must not re-enter the engine.
  virtual void PumpOneMessage() = 0;

  // A modal message with an OK button and no owner window. Returns when it was dismissed.
  virtual void ShowMessageBox(std::u16string_view caption, std::u16string_view text) = 0;

  // Progress of Extract, on the thread that runs it: once with fraction 0 as each stage of
  // extract_stages.h begins, those that do no work included (kNormalize before the text is
  // copied, every later stage right after the pump point that ends the one before), and in
  // stages that can tell cheaply (tokenising) again with growing fractions in (0, 1), at most a
  // few thousand times per run. Stages come in order, though a run that stops early (no text,
  // no token start) never reaches the later ones. Must be cheap and must not call into the
  // engine.
  virtual void StageReached(ExtractStage /*stage*/, double /*fraction*/) {}

  // Polled by Extract right after each StageReached call, on the thread that runs it. Once it
  // returns true the run stops there: Extract returns early, leaving the engine as after a text
  // without token starts (CPhraseEngine::Extract says what stays). Must be cheap; may be read
  // from another thread's flag.
  virtual bool CancelRequested() { return false; }
};

// A host that does nothing: for batch callers that neither pump nor show messages.
class CSilentHost final : public CEngineHost {
 public:
  void PumpOneMessage() override {}
  void ShowMessageBox(std::u16string_view, std::u16string_view) override {}
};

}  // namespace morivane
