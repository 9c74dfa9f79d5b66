#pragma once
// The "Set Objective Dialog" of a hex: which nation holds the objective, its
// type, whether it is unknown to the other side and its value text. The
// dialog reads its choice; ApplyObjectiveChoice turns it into the objective.

#include <string>

#include "HexDialogBase.h"
#include "Units/Records/Objective.h"

class Control;
class wxChoice;
class wxComboBox;

namespace cvedit {

// What the dialog read when it closed.
struct ObjectiveChoice {
  int32_t owner = -1;  // -1 for "-- None --" or no nation chosen
  int32_t type = 0;    // 0 "Normal", 1 "Exit", 2 "Capture"
  bool unknown = false;
  std::string valueText;
};

// Applies an accepted choice to the objective as it was when the dialog
// opened. A value text the parser refuses falls back to the text the
// objective had (with its unknown flag), or removes an objective that had
// none. The parser shows its own box.
void ApplyObjectiveChoice(Objective& objective, const ObjectiveChoice& choice, int32_t lastTurn);

class SetObjectiveDialog : public HexDialogBase {
 public:
  static constexpr int kNationId = 101, kValueId = 1100, kTypeId = 1101, kUnknownId = 1102;
  static constexpr std::size_t kValueLimit = 16384;
  static constexpr char kNoNation[] = "-- None --";

  SetObjectiveDialog(wxWindow* owner, const Control& game, int column, int row);

  // The nation list's entries as the user sees them.
  std::vector<std::string> NationEntries() const;
  // Chooses the entry of a nation (-1 "-- None --"); false without one.
  bool ChooseNation(int32_t nation);
  void ChooseType(int32_t type);

  Objective objective;  // the hex's objective, its tables sized for a new one
  ObjectiveChoice choice;

 protected:
  void FillControls() override;
  void ReadControls() override;

 private:
  wxComboBox* Combo(int id) const;
  wxChoice* Nations() const;
  void AddCombos();

  const Control& game;
};

}  // namespace cvedit
