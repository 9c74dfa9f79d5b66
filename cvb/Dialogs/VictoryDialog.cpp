/*
 * Builds the victory dialog's layout in code and fills it with figures read from the battle. The
 * leader casualty rule picks one of two templates that differ by one row in each side's group.
 * Control ids tie the halves together: the template places empty labels under the ids in kSides
 * and the constants after it, and OnInitDialog writes its texts to the same ids. The figures are
 * read once, when the dialog is initialised, and do not follow the battle after that.
 */
#include "cvb/Dialogs/VictoryDialog.h"

#include <cstdio>

#include "Ai/Control/Control.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Manuals.h"
#include "cvb/Dialogs/ReportRows.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr uint32_t kRuleLeaderCasualties = 0x2;
constexpr int kHelpId = 9;

// The controls of one side's group: losses and point losses.
struct SideControls {
  // The order of these fields matters, since the table below fills them by position: the group,
  // six loss labels, then the six point labels in the same order.
  int group, infantry, cavalry, artillery, ships, supply, leaders;
  int infantryPoints, cavalryPoints, artilleryPoints, shipPoints, supplyPoints, leaderPoints;
};
// The ids do not run on evenly: ships and supply stand outside the sequence of the other rows, so
// an id cannot be worked out from its row number.
constexpr SideControls kSides[2] = {
    {103, 104, 105, 106, 128, 200, 107, 108, 109, 110, 129, 201, 111},
    {112, 113, 114, 115, 130, 216, 116, 117, 118, 119, 131, 220, 120},
};
constexpr int kFirstSideId = 101, kObjectivesId = 102, kLevelIds[4] = {122, 123, 124, 125};
constexpr int kTotalId = 126, kOutcomeId = 127;

constexpr int kGroupWidth = 290, kRowHeight = 22;

// One side's group box with its rows; `leaders` adds the leader row.
void AddSideGroup(std::vector<ControlTemplate>& controls, const SideControls& ids, int left, bool leaders) {
  // Leaders stand last in the table below, so five rows simply leave them out. The box is then 40
  // + 5 * 22 = 150 high, or 172 with six rows.
  const int rows = leaders ? 6 : 5;
  controls.push_back({ids.group, ControlKind::GroupBox, "Losses", left, 8, kGroupWidth, 40 + rows * kRowHeight});
  controls.push_back({-1, ControlKind::Label, "Losses", left + 110, 26, 80, 18});
  controls.push_back({-1, ControlKind::Label, "Points", left + 200, 26, 80, 18});
  struct Row {
    const char* name;
    int losses, points;
  };
  const Row table[6] = {{"Infantry", ids.infantry, ids.infantryPoints},
                        {"Cavalry", ids.cavalry, ids.cavalryPoints},
                        {"Artillery / guns", ids.artillery, ids.artilleryPoints},
                        {"Ships", ids.ships, ids.shipPoints},
                        {"Supply", ids.supply, ids.supplyPoints},
                        {"Leaders", ids.leaders, ids.leaderPoints}};
  // Captions have the id -1 because nothing writes to them later; the two value labels start empty
  // and are found by their ids.
  for (int i = 0; i < rows; ++i) {
    const int top = 46 + i * kRowHeight;
    controls.push_back({-1, ControlKind::Label, table[i].name, left + 10, top, 100, 18});
    controls.push_back({table[i].losses, ControlKind::Label, "", left + 110, top, 80, 18});
    controls.push_back({table[i].points, ControlKind::Label, "", left + 200, top, 80, 18});
  }
}

// The height is given as 0 at first and set at the end, when the running top is known. Without
// leaders the buttons come to stand at 276 and the dialog is 312 high; the leader row adds 22 to
// both.
DialogTemplate VictoryTemplate(const char* name, bool leaders) {
  DialogTemplate dialog{name, "Victory Dialog", 2 * kGroupWidth + 30, 0, kDialogCaption, {}};
  AddSideGroup(dialog.controls, kSides[0], 10, leaders);
  AddSideGroup(dialog.controls, kSides[1], 20 + kGroupWidth, leaders);
  // This starts 8 below the group boxes: without leaders they end at 8 + 150 = 158 and top is 166.
  // A change to the box height in AddSideGroup has to be made here as well.
  int top = 56 + (leaders ? 6 : 5) * kRowHeight;
  // The lambda holds top by reference, so a pair lands at the height top has when it is called.
  auto labelled = [&](const char* caption, int id, int left) {
    dialog.controls.push_back({-1, ControlKind::Label, caption, left, top, 110, 18});
    dialog.controls.push_back({id, ControlKind::Label, "", left + 115, top, 160, 18});
  };
  labelled("First Side", kFirstSideId, 10);
  labelled("Objectives", kObjectivesId, 20 + kGroupWidth);
  top += kRowHeight + 6;
  const char* levelNames[4] = {"Major Defeat", "Minor Defeat", "Minor Victory", "Major Victory"};
  for (int i = 0; i < 4; ++i) {
    // Even levels go to the left column and odd ones to the right, and top moves down after the
    // right one: the defeats share the first line, the victories the second.
    labelled(levelNames[i], kLevelIds[i], i % 2 == 0 ? 10 : 20 + kGroupWidth);
    if (i % 2 == 1) top += kRowHeight;
  }
  top += 6;
  labelled("Total Points", kTotalId, 10);
  dialog.controls.push_back({kOutcomeId, ControlKind::Label, "", 20 + kGroupWidth, top, 270, 18});
  top += kRowHeight + 10;
  dialog.controls.push_back({1, ControlKind::DefaultButton, "OK", dialog.width / 2 - 90, top, 80, 26});
  dialog.controls.push_back({kHelpId, ControlKind::Button, "Help", dialog.width / 2 + 10, top, 80, 26});
  // The buttons are 26 high, which leaves 10 below them.
  dialog.height = top + 36;
  return dialog;
}

std::string Number(long value) { return std::to_string(value); }

}  // namespace

// The battle's parameters must be loaded before this is called, as they are read without a check.
VictoryFigures ReadVictoryFigures(const Control& game) {
  VictoryFigures figures;
  game.GetSideTotals(figures.totals);
  figures.firstSide = game.parameters->Value(IntParameter::FirstSide);
  figures.objectivePoints = game.ObjectivePoints();
  for (int i = 0; i < 4; ++i) figures.levels[i] = game.victoryLevels[static_cast<size_t>(i)];
  // The score and the level are the battle's own: the end of the battle
  // decides its result from the same two.
  figures.total = game.VictoryScore();
  figures.outcome = game.VictoryText().c_str();
  return figures;
}

// The rule is tested twice because the base class is constructed before leaderRows can be set.
// Both tests must stay the same, or the rows filled would not match the template chosen.
VictoryDialog::VictoryDialog(wxWindow* parent, const Control& game)
    : CSmartDialog((game.optionalRules & kRuleLeaderCasualties) ? kVictoryLeaderTemplate : kVictoryTemplate, parent,
                   0.5f, 0.5f, kRememberPosition),
      game(game),
      leaderRows((game.optionalRules & kRuleLeaderCasualties) != 0) {
  RegisterDialogTemplates({VictoryTemplate(kVictoryTemplate, false), VictoryTemplate(kVictoryLeaderTemplate, true)});
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt("user.pdf", "CV_D_Victory"); }, WxIdOf(kHelpId));
}

// An id the template lacks is passed over quietly, so a mistyped one shows up just as a label left
// empty.
void VictoryDialog::SetText(int id, const std::string& text) {
  if (wxWindow* control = GetDlgItem(id)) control->SetLabel(wxString::FromUTF8(text));
}

std::string VictoryDialog::ControlText(int id) const {
  const wxWindow* control = GetDlgItem(id);
  return control ? control->GetLabel().utf8_string() : std::string();
}

bool VictoryDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  const VictoryFigures figures = ReadVictoryFigures(game);
  const SideTotals& t = figures.totals;
  for (int side = 0; side < 2; ++side) {
    const SideControls& ids = kSides[side];
    SetText(ids.infantry, Number(t.infantryLost[side]));
    SetText(ids.cavalry, Number(t.cavalryLost[side]));
    // Two figures share this label, as its caption "Artillery / guns" says: 3 lost and 2 captured
    // read "3 / 2".
    SetText(ids.artillery, Number(t.artilleryLost[side]) + " / " + Number(t.capturedGuns[side]));
    SetText(ids.ships, Number(t.shipsLost[side]));
    SetText(ids.supply, Number(t.supplyLost[side]));
    SetText(ids.infantryPoints, Number(t.infantryPoints[side]));
    SetText(ids.cavalryPoints, Number(t.cavalryPoints[side]));
    SetText(ids.artilleryPoints, Number(t.artilleryPoints[side]));
    SetText(ids.shipPoints, Number(t.shipPoints[side]));
    SetText(ids.supplyPoints, Number(t.supplyPoints[side]));
    // The ids of the leader row are in kSides either way, but their controls exist only in the
    // template with leaders.
    if (leaderRows) {
      SetText(ids.leaders, Number(t.leaderCasualties[side]));
      SetText(ids.leaderPoints, Number(t.leaderCasualtyValue[side]));
    }
    // This replaces the plain "Losses" the template gives both boxes, so that the two sides can be
    // told apart.
    SetText(ids.group, SideText(side) + " Losses");
  }
  SetText(kFirstSideId, SideText(figures.firstSide));
  SetText(kObjectivesId, Number(figures.objectivePoints));
  for (int i = 0; i < 4; ++i) SetText(kLevelIds[i], Number(figures.levels[i]));
  SetText(kTotalId, Number(figures.total));
  SetText(kOutcomeId, figures.outcome);
  return true;
}
