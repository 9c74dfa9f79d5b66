// The multi-player turn timer. The host sets how many minutes a side has for
// its phase; every computer keeps the number, and the computer of the side
// to move's Commander counts it with timer 6. One minute before the end the
// indicator shows the last minute there and on the other computers ('z');
// when that minute is over, the phase advances as if the Commander had
// pressed "Next". Every phase start and change of control restarts the count
// (UpdateControlIndicator).

#include "addons/UiServices.h"
#include "cvb/Appl/MapStatus.h"
#include "cvb/Dialogs/PlayModeDialogs.h"
#include "cvb/ModemMenu/ModemMenu.h"

namespace {

constexpr int kMinuteMs = 60000;
// The control indicator's last-minute states, with and without local control.
constexpr int kLastMinuteLocal = 2;
constexpr int kLastMinuteRemote = 3;

}  // namespace

void ModemMenu::OnMultiPlayerTimer() {
  TimerDialog dialog(this, core.state.timerMinutes);
  if (dialog.DoModal() != IDOK) return;
  core.state.timerMinutes = dialog.Minutes();
  UpdateControlIndicator();
  core.SendTimer(core.state.timerMinutes);
}

void ModemMenu::ArmTurnTimer() {
  // The minutes outlive the session they were set in; a game played on
  // alone afterwards must not have its phases advanced by them.
  if (!IsNetworkMode() || core.state.timerMinutes <= 0 || !IsLocalCommander()) return;
  // The last minute is counted by the warning's own run of the timer.
  turnTimer6.StartOnce(core.state.timerMinutes * kMinuteMs - kMinuteMs);
}

void ModemMenu::OnTurnTimer() {
  turnTimer6.Stop();
  // A count that outlived its session or its Commander's control ends here.
  if (!IsNetworkMode() || !IsLocalCommander()) return;
  const int shown = StatusBar() ? StatusBar()->ControlIcon() : 0;
  if (shown == kLastMinuteLocal || shown == kLastMinuteRemote) {
    ++timerAdvances;
    AdvancePhase(true);
    return;
  }
  ShowLastMinute();
  turnTimer6.StartOnce(kMinuteMs);
  core.SendTimerWarning();
}

void ModemMenu::ShowLastMinute() {
  if (StatusBar()) StatusBar()->SetControlIcon(IsLocalControl() ? kLastMinuteLocal : kLastMinuteRemote);
}
