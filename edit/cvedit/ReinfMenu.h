#pragma once
// The Units menu: the reinforcement, release and withdrawal schedules.
// Reinforcements are made of units standing at the hot spot, which leave the
// map for the schedule; releases and withdrawals name an organisation chosen
// in a tree. The list dialogs of reinforcements and releases are made with
// the frame and reused.

#include <cstdint>
#include <vector>

#include "ScriptMenu.h"

class Item;

namespace cvedit {

class ScheduleDialog;
class ReleaseDialog;

class ReinfMenu : public ScriptMenu {
 public:
  explicit ReinfMenu(std::unique_ptr<Control> scenario = nullptr);

  void CreateDialogs() override;
  void DestroyDialogs() override;

  // --- Commands ---
  void OnScheduled();
  void OnAddReinforcement();
  void OnAddRelease();
  void OnReleases();
  void OnWithdrawals();

  // The side ahead of the other among reinforcements of one date: the side
  // that moves first in a turn.
  int FirstSide() const;
  // Marks the organisation on the map and moves the cursor to its centre;
  // null clears the mark.
  void ShowOrganisation(const Item* organisation);

  ScheduleDialog* Schedule() const { return scheduleDialog; }
  ReleaseDialog* Releases() const { return releaseDialog; }

 private:
  // The selected rows of the hex panel as 1-based stack positions, all of
  // them.
  std::vector<int32_t> SelectedPositions() const;
  void OnCommand(wxCommandEvent& event);

  ScheduleDialog* scheduleDialog = nullptr;
  ReleaseDialog* releaseDialog = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
