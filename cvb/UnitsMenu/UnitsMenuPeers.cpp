// The play-mode layer's services and the reaction-fire check as the Command
// and Melee commands call them.

#include "Ai/Control/Control.h"
#include "cvb/UnitsMenu/UnitsMenu.h"

// Unpacks the selection into the position array, count, column and row that OwnsUnits takes, in
// that order.
bool UnitsMenu::OwnsSelection(const UnitSelection& selection) {
  return OwnsUnits(selection.positions.data(), selection.Count(), selection.column, selection.row);
}
// Only sets the flag; nothing here clears it.
void UnitsMenu::MarkModified() { ModemMenu::SetModified(true); }
// The state commands pass {-1, -1} as the firing hex and the changed hex as the target, and they
// ignore the result.
bool UnitsMenu::TripFireAt(HexCoor firing, HexCoor target, bool report) { return AIMenu::TryTripFire(firing, target, report); }
void UnitsMenu::SendMoveOf(HexCoor origin, HexCoor destination) { ModemMenu::SendMove(origin, destination); }
void UnitsMenu::SendStackChangeOf(HexCoor hex) { ModemMenu::SendStackChange(hex); }
void UnitsMenu::SendHexUpdateOf(HexCoor hex) { ModemMenu::SendHexUpdate(hex); }
void UnitsMenu::SendHexStateOf(HexCoor hex) { ModemMenu::SendHexState(hex); }
void UnitsMenu::SendObjectiveValueOf(HexCoor hex) { ModemMenu::SendObjectiveValue(hex); }
void UnitsMenu::SendLossListsNow() { ModemMenu::SendLossLists(); }
void UnitsMenu::SendFireOf(int position, HexCoor firing, HexCoor target) { ModemMenu::SendFire(position, firing, target); }
void UnitsMenu::SendMeleeOf(HexCoor hex) { ModemMenu::SendMelee(hex); }
void UnitsMenu::SendReportOf(const std::string& report, HexCoor hex) { ModemMenu::SendReport(report, hex); }
// Tests for anything but normal play, so a play mode added later counts as special without a
// change here.
bool UnitsMenu::IsSpecialPlayMode() { return ModemMenu::PlayMode() != kPlayNormal; }
