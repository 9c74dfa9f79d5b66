// The play-mode layer's services and the reaction-fire check as the Command
// and Melee commands call them.

#include "Ai/Control/Control.h"
#include "cvb/UnitsMenu/UnitsMenu.h"

bool UnitsMenu::OwnsSelection(const UnitSelection& selection) {
  return OwnsUnits(selection.positions.data(), selection.Count(), selection.column, selection.row);
}
void UnitsMenu::MarkModified() { ModemMenu::SetModified(true); }
bool UnitsMenu::TripFireAt(HexCoor firing, HexCoor target, bool report) { return TryTripFire(firing, target, report); }
void UnitsMenu::SendMoveOf(HexCoor origin, HexCoor destination) { SendMove(origin, destination); }
void UnitsMenu::SendStackChangeOf(HexCoor hex) { SendStackChange(hex); }
void UnitsMenu::SendHexUpdateOf(HexCoor hex) { SendHexUpdate(hex); }
void UnitsMenu::SendHexStateOf(HexCoor hex) { SendHexState(hex); }
void UnitsMenu::SendObjectiveValueOf(HexCoor hex) { SendObjectiveValue(hex); }
void UnitsMenu::SendLossListsNow() { SendLossLists(); }
void UnitsMenu::SendFireOf(int position, HexCoor firing, HexCoor target) { SendFire(position, firing, target); }
void UnitsMenu::SendMeleeOf(HexCoor hex) { SendMelee(hex); }
void UnitsMenu::SendReportOf(const std::string& report, HexCoor hex) { SendReport(report, hex); }
bool UnitsMenu::IsSpecialPlayMode() { return PlayMode() != kPlayNormal; }
