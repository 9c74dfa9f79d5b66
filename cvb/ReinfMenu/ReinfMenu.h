#pragma once
// The frame layer of the "Units" menu: reinforcement schedules, arrivals to place, releases and withdrawals.

#include <memory>
#include <string>

#include "cvb/AIMenu/AIMenu.h"
#include "cvb/Dialogs/ReinfDialogs.h"

class ReinfMenu : public AIMenu {
 public:
  using AIMenu::AIMenu;
  ~ReinfMenu() override;

  void CreateDialogs() override;
  void DestroyDialogs() override;

  // The commands of the menu.
  void OnScheduled();
  void OnArrived();
  void OnReleases();
  void OnWithdrawals();

  // Before a movement phase ends with groups still to place: the arrived
  // dialog for the side's commander. True when a group was placed (the
  // phase then stays); false lets the advance go on.
  bool OfferArrivals();
  // Places the group selected in the arrived dialog.
  void PlaceArrival();
  // The dialogs' selection callbacks: the map goes to what the row names.
  void ShowScheduledHex();
  void ShowReleasedUnits();
  void ShowWithdrawingUnits();

  ScheduleDialog* Schedule() const { return scheduleDialog.get(); }
  ArrivedDialog* Arrived() const { return arrivedDialog.get(); }
  ReleaseDialog* Releases() const { return releaseDialog.get(); }
  WithdrawDialog* Withdrawals() const { return withdrawDialog.get(); }

  // --- Play-mode and computer-opponent members the Units, Info and Turn
  // layers need from the layers below. They answer here for a game on this
  // machine alone (play mode 0) with no computer turn running; the play-mode
  // and A/I layers' own members take their place when they land. ---
  virtual int PlayMode() { return 0; }
  virtual bool IsLocalCommander() { return true; }
  virtual bool IsAutoDefensiveFire() { return false; }
  virtual void SendArrivalPlaced(int /*group*/, HexCoor /*hex*/) {}
  virtual void SendHexList(const List<HexCoor>& /*hexes*/) {}
  virtual void SendPlayerDone() {}
  virtual void SendPhaseAdvance() {}
  virtual void SendWeather() {}
  virtual void SendArrivals(const List<Placement>& /*placements*/) {}
  virtual void SendReleases(const List<int32_t>& /*positions*/) {}
  virtual void SendWithdrawals(const List<int32_t>& /*positions*/) {}
  virtual void SendPhaseReport(const std::string& /*text*/) {}
  virtual void RestartTurnTimer() {}
  virtual void SetModified() { SetDirty(true); }
  virtual void StartProcessing() {}
  virtual void StartIfComputerSide() {}
  virtual void OnActivateAI() {}
  // The battle has ended (set at its end, cleared by a new load).
  bool battleEnded = false;

 private:
  void ShowOrganisation(const Item* item);
  void OnScheduledCommand(wxCommandEvent&) { OnScheduled(); }
  void OnArrivedCommand(wxCommandEvent&) { OnArrived(); }
  void OnReleasesCommand(wxCommandEvent&) { OnReleases(); }
  void OnWithdrawalsCommand(wxCommandEvent&) { OnWithdrawals(); }

  std::unique_ptr<ScheduleDialog> scheduleDialog;
  std::unique_ptr<ArrivedDialog> arrivedDialog;
  std::unique_ptr<ReleaseDialog> releaseDialog;
  std::unique_ptr<WithdrawDialog> withdrawDialog;

  wxDECLARE_EVENT_TABLE();
};
