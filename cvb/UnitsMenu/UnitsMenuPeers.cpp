// The play-mode layer's services and the reaction-fire check as the Command
// and Melee commands call them.

#include "Ai/Control/Control.h"
#include "cvb/UnitsMenu/UnitsMenu.h"

bool UnitsMenu::OwnsSelection(const UnitSelection&) { return true; }
void UnitsMenu::MarkModified() { SetDirty(true); }
bool UnitsMenu::TripFireAt(HexCoor, HexCoor, bool) { return false; }
void UnitsMenu::SendMoveOf(HexCoor, HexCoor) {}
void UnitsMenu::SendStackChangeOf(HexCoor) {}
void UnitsMenu::SendHexUpdateOf(HexCoor) {}
void UnitsMenu::SendHexStateOf(HexCoor) {}
void UnitsMenu::SendObjectiveValueOf(HexCoor) {}
void UnitsMenu::SendLossListsNow() {}
void UnitsMenu::SendFireOf(int, HexCoor, HexCoor) {}
void UnitsMenu::SendMeleeOf(HexCoor) {}
void UnitsMenu::SendReportOf(const std::string&, HexCoor) {}
bool UnitsMenu::IsSpecialPlayMode() { return false; }
