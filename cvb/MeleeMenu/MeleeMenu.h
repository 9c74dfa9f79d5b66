#pragma once
// The frame layer of the "Melee" menu: preparing and resolving a melee.
// Besides the menu's five commands it decides for the map's mouse actions
// whether a click onto a neighbouring hex is an attack, begins a melee at a
// clicked hex and carries out an attack by mouse with its movement cases
// (a free step, a charge that goes on, skirmishers pushed back). The melee
// itself lives in the game object.

#include <string>
#include <vector>

#include "cvb/UnitsMenu/UnitsMenu.h"

class MeleeMenu : public UnitsMenu {
 public:
  using UnitsMenu::UnitsMenu;

  void OnBeginMelee();
  void OnClearMelee();
  void OnAddToMelee();
  void OnResolveMelee();
  void OnShowMeleeOdds();
  // Runs a Melee command by its id; false for an id that is none.
  bool RunMeleeCommand(int id);

  // Makes the hex the defending hex.
  void BeginMeleeAt(int column, int row);
  // Whether a right click or drag from the source onto the target is an
  // attack rather than a move.
  bool IsMeleeTarget(int sourceColumn, int sourceRow, int targetColumn, int targetRow);
  // A click IsMeleeTarget accepted, from the cursor hex to the target hex.
  void AttackByMouse();
  // Sets the defending hex when needed, adds the attackers one by one and
  // describes the odds; `added` tells whether all were added.
  void PrepareMelee(std::string& report, int sourceColumn, int sourceRow, const std::vector<int32_t>& positions,
                    int targetColumn, int targetRow, bool& added);

 private:
  void OnMeleeCommand(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};
