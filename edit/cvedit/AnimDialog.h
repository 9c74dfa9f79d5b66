#pragma once
// The "Animation Dialog": a small player that steps the map view's playback
// time through the dates of the shown script's orders, so that the designer
// sees which orders are in force at each moment. Seven picture buttons (to
// start, fast reverse, reverse, stop, forward, fast forward, to end) and the
// playback time. While it runs, its owner (the script dialog) is hidden;
// closing it shows every marker again and brings the owner back.

#include <wx/timer.h>

#include <array>
#include <string>

#include "xmfc/CSmartDialog.h"

class CSmartDialogNonModal;
class Draw;
class wxBitmapButton;

namespace cvedit {

inline constexpr char kAnimDialogTemplate[] = "AnimDialog";

class AnimDialog : public CSmartDialog {
 public:
  static constexpr int kTime = 101, kToStart = 102, kFastReverse = 103, kReverse = 104, kStop = 105;
  static constexpr int kForward = 106, kFastForward = 107, kToEnd = 108;
  static constexpr int kStepMilliseconds = 1000;

  // The button's picture name ("BEGIN", "LLEFT" ...) and tooltip.
  struct ButtonArt {
    int id;
    const char* picture;
    const char* tooltip;
  };
  static const std::array<ButtonArt, 7> kButtons;

  AnimDialog(CSmartDialogNonModal* owner, Draw* view);
  ~AnimDialog() override;

  // Runs the player modally; afterwards every marker shows and the owner is
  // back.
  int Run();

  bool OnInitDialog() override;
  // The button's action, then the time shown anew.
  void Press(int id);
  // One step of the fast player in its direction; at the last date the
  // player stops and the focus goes to Stop.
  void Step();
  bool IsPlaying() const { return timer.IsRunning(); }
  // The playback time as shown (empty when no playback runs).
  std::string TimeText() const;

 private:
  void ShowTime();
  void OnTimer(wxTimerEvent&) { Step(); }

  CSmartDialogNonModal* owner;
  Draw* view;
  wxTimer timer;
  bool forward = true;
};

}  // namespace cvedit
