#pragma once
// A blank black dialog that covers the screen while the intro plays.

#include "xmfc/CSmartDialog.h"

class XCCurtain : public CSmartDialog {
 public:
  XCCurtain();
  // Shows itself maximised on initialisation.
  bool OnInitDialog() override;

 private:
  void OnPaint(wxPaintEvent& event);
  wxDECLARE_EVENT_TABLE();
};
