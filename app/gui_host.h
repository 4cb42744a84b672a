#pragma once
// The engine's host in the desktop application: at each pump point of a run it lets the
// pending Qt events through, so the window repaints, moves and answers during a long run; its
// message boxes are real modal message boxes.
//
// Events let through here may reach any handler of the window. Whoever starts a run must make
// sure none of them starts another run, a row rebuild or a drop on the same engine until it
// ends (CMainDlg disables those controls and refuses drops while a run is in progress).

#include "engine_host.h"

namespace morivane {

class CGuiHost final : public CEngineHost {
 public:
  void PumpOneMessage() override;
  // A message box with the given caption and text, an OK button, no icon and no owner window.
  // Returns when it was dismissed.
  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override;
};

}  // namespace morivane
