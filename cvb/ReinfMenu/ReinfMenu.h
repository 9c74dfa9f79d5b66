#pragma once
// The frame layer of the "Units" menu: reinforcement schedules, arrivals to place, releases and withdrawals.

#include <memory>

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
  void ShowPickedHex(HexCoor hex);
  void ShowReleasedUnits();
  void ShowWithdrawingUnits();

  ScheduleDialog* Schedule() const { return scheduleDialog.get(); }
  ArrivedDialog* Arrived() const { return arrivedDialog.get(); }
  ReleaseDialog* Releases() const { return releaseDialog.get(); }
  WithdrawDialog* Withdrawals() const { return withdrawDialog.get(); }

 protected:
  // A callback for a list of places: the map goes to the hex of the row picked.
  std::unique_ptr<Callbackk1<HexCoor>> PickedHexJump();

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
