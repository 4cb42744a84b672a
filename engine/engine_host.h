#pragma once
// What the engine needs from whoever runs it: a chance to keep a window alive between the
// stages of a run, and a way to show the few messages a run can raise. The CLI prints them,
// the desktop application pumps its event loop and shows real message boxes, tests record.

#include <string_view>

namespace morivane {

class CEngineHost {
 public:
  virtual ~CEngineHost() = default;

  // Called at the eight fixed points between the stages of Extract, never elsewhere.
  // May process pending user-interface events; must not re-enter the engine.
  virtual void PumpOneMessage() = 0;

  // A modal message with an OK button and no owner window. Returns when it was dismissed.
  virtual void ShowMessageBox(std::u16string_view caption, std::u16string_view text) = 0;
};

// A host that does nothing: for batch callers that neither pump nor show messages.
class CSilentHost final : public CEngineHost {
 public:
  void PumpOneMessage() override {}
  void ShowMessageBox(std::u16string_view, std::u16string_view) override {}
};

}  // namespace morivane
