#pragma once
// The Hexes menu: bridges, breastworks, stakes, forts, objectives, supply sources, abatis and trenches, and the shift of the whole scenario.
// Every command works on the hot spot: it checks the terrain or the
// scenario's rules, opens its dialog on the hex's record and stores the
// record after OK; refusals go to the status bar.

#include <string>

#include "PhaseMenu.h"
#include "Units/Records/StructureRecords.h"

namespace cvedit {

class HexMenu : public PhaseMenu {
 public:
  explicit HexMenu(std::unique_ptr<Control> scenario = nullptr);

  // The commands, each on the hot spot.
  void EditBridge();
  void EditBreastworks();
  void EditArcherStakes();
  void EditFort(FortKind kind);
  void EditObjective();
  void EditSupplySource();
  void CycleAbatis();
  void ShiftUnits();
  // The abatis command at a hex, as an Alt right click gives it: the hot
  // spot moves there first.
  void CycleAbatisAt(int column, int row);

  // The question a shift asks before it loses what leaves the map; empty
  // when nothing would be lost.
  static std::string ShiftLossWarning(int columnShift, int rowShift, const Forces::ShiftLosses& losses);

 private:
  // Redraws the hex; under the cursor also its pane and selection.
  void RefreshHex(int column, int row);
  void OnHexCommand(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
