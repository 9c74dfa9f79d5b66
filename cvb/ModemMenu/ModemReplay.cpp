// Recording a battle into a replay file and playing replays back: a ".btr"
// chosen from the File menu, or the action log of an e-mail or hot-seat
// turn. Playback hands one stored command at a time to the core's
// dispatcher on the replay timer, waiting as long as the command asks.

#include <wx/utils.h>

#include <string>
#include <utility>

#include "Ai/Control/Control.h"
#include "addons/UiServices.h"
#include "cvb/ModemMenu/ModemMenu.h"
#include "xmfc/XCFileDialog.h"

namespace {

constexpr char kReplayErrorCaption[] = "Replay Error";
constexpr char kReplayMessageCaption[] = "Replay Message";
// OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY
constexpr uint32_t kRecordDialogFlags = 0x2 | 0x4;

}  // namespace

// --- Recording ---

bool ModemMenu::OpenRecordFile() {
  SetDirectory(kSavesFolder);
  XCFileSaveDialog dialog(kSavesFolder, "btr", "battle.btr", kRecordDialogFlags, "Replay Files (*.btr)|*.btr|", this);
  if (dialog.DoModal() != IDOK) return false;
  return StartRecording(dialog.GetPathName());
}

bool ModemMenu::StartRecording(const std::string& path) {
  if (!recording.Open(path)) {
    GetUi().MessageBox(kTextErrorOpeningReplay, kReplayErrorCaption, MB_OK);
    return false;
  }
  playMode = kPlayRecordBattle;
  core.state.onHostSide = false;
  SetLocalSide(Game()->HasFogOfWar(0) ? 1 : 0);
  core.SetActionLog(&recording.Stream());
  // Without a battle yet, the first command is written when one is opened.
  if (Game()->title.Length() > 0) SendBattleState();
  UpdateControlIndicator();
  return true;
}

// --- Playback ---

bool ModemMenu::StartReplay(const std::string& path, bool withoutFog) {
  CloseReplay();
  switch (replaySource.OpenFile(path)) {
    case ReplayOpen::Opened: break;
    case ReplayOpen::Missing: GetUi().MessageBox(kTextErrorOpeningReplay, kReplayErrorCaption, MB_OK); return false;
    case ReplayOpen::Unreadable:
      GetUi().MessageBox(kTextErrorReadingReplay, kReplayErrorCaption, MB_OK | MB_ICONERROR);
      return false;
  }
  BeginPlayback(withoutFog);
  return true;
}

void ModemMenu::StartLogReplay(std::string log) {
  CloseReplay();
  replaySource.OpenLog(std::move(log));
  BeginPlayback(false);
}

void ModemMenu::BeginPlayback(bool withoutFog) {
  core.state.replayNoFog = withoutFog;
  core.state.reportsOn = true;
  OnReplayCommand(1611);  // every replay starts at medium speed
  core.state.pendingDelay = 0;
  lastDelay = 0;
  replayPaused = false;
  IsReplaying();
  replayStepTimer.StartOnce(1);
}

void ModemMenu::CloseReplay() {
  replaySource.Close();
  IsReplaying();
}

void ModemMenu::ScheduleReplayStep(int delay) {
  if (IsNetworkMode() || !IsReplaying()) return;
  if (delay != 0 && !waitCursorShown) {
    wxBeginBusyCursor();
    waitCursorShown = true;
  }
  lastDelay = delay;
  if (!replayPaused) replayStepTimer.StartOnce(delay > 0 ? delay : 1);
}

void ModemMenu::RestoreReplayCursor() {
  if (!waitCursorShown) return;
  wxEndBusyCursor();
  waitCursorShown = false;
}

bool ModemMenu::PlayNextReplayCommand() {
  std::string command;
  switch (replaySource.Next(command)) {
    case ReplayRead::End: return false;
    case ReplayRead::TooLong: OnReplayReadError(); return true;
    case ReplayRead::Command: break;
  }
  const DispatchResult result = core.Dispatch(command, CommandSource{});
  if (result.outcome == DispatchResult::Failed) {
    OnReplayReadError();
    return true;
  }
  ScheduleReplayStep(result.delay);
  return true;
}

void ModemMenu::ReplayStep() {
  replayStepTimer.Stop();
  RestoreReplayCursor();
  if (IsReplaying() && PlayNextReplayCommand()) return;
  EndReplay();
}

void ModemMenu::EndReplay() {
  replayStepTimer.Stop();
  GetUi().MessageBox("End of Battle Replay", kReplayMessageCaption, MB_OK);
  if (!core.state.reportsOn) RestoreReportDelay();
  CloseReplay();
  if (IsPbemOrHotSeat()) LoadPbemBattle(true, false);
  UpdateStatusText();
}

void ModemMenu::OnReplayReadError() {
  if (IsNetworkMode()) return;
  CloseReplay();
  GetUi().MessageBox(kTextErrorReadingReplay, kReplayErrorCaption, MB_OK | MB_ICONERROR);
  // The next step finds the file closed and ends the replay.
  replayStepTimer.StartOnce(1);
}

void ModemMenu::StopReplayByEscape() {
  RestoreReplayCursor();
  replayStepTimer.Stop();
  if (!core.state.reportsOn) RestoreReportDelay();
  if (IsPbemOrHotSeat()) {
    CloseReplay();
    LoadPbemBattle(true, false);
  }
  // A replay file stays open: "Restart Replay" goes on from here.
}

void ModemMenu::RestartReplay() {
  replayPaused = false;
  ScheduleReplayStep(0);
}

// --- Speeds and pause ---

void ModemMenu::OnReplayCommand(int command) {
  struct ReplaySpeed {
    int command, move, fire, melee;
  };
  static constexpr ReplaySpeed kSpeeds[] = {
      {1609, 25, 200, 500}, {1610, 50, 400, 1000}, {1611, 300, 600, 1500}, {1612, 600, 800, 2000}};
  if (command == 1613) return ToggleReplayPause();
  for (const ReplaySpeed& speed : kSpeeds) {
    if (speed.command != command) continue;
    moveDelay = speed.move;
    fireDelay = speed.fire;
    meleeDelay = speed.melee;
  }
  // A new speed resumes a paused replay with the wait it had left.
  if (replayPaused) {
    replayPaused = false;
    if (IsReplaying()) replayStepTimer.StartOnce(lastDelay > 0 ? lastDelay : 1);
  }
  UpdateStatusText();
}

void ModemMenu::ToggleReplayPause() {
  if (replayPaused) {
    if (IsReplaying()) replayStepTimer.StartOnce(lastDelay > 0 ? lastDelay : 1);
  } else {
    RestoreReplayCursor();
    replayStepTimer.Stop();
  }
  replayPaused = !replayPaused;
  UpdateStatusText();
}
