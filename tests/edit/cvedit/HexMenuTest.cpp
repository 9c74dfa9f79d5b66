// The Hexes menu through the editor's frame on the bundled battle: each
// command on the hot spot with its dialog scripted, its refusals, and the
// shift of the whole scenario with its warning.

#include <wx/textctrl.h>

#include <functional>

#include "BridgeDialog.h"
#include "EditorFixture.h"
#include "HexDialogSteps.h"
#include "HexSidesDialogs.h"
#include "SetObjectiveDialog.h"
#include "SetSourceDialog.h"
#include "ShiftDialog.h"
#include "Units/Parameters/ParameterData.h"
#include "view/KeyState.h"

using namespace cvedit;

namespace {

// The tests pick a suitable hex of the battle, make it the hot spot, queue a dialog step where the
// command opens one, and send the command. Results are read from the scenario's per-hex tables,
// refusals from the status bar or the message boxes. The state carries over from one command to
// the next within a test, so the order of the steps matters. The dirty flag is cleared wherever a
// later check depends on it.
class HexMenuTest : public EditorFixture {
 protected:
  // Hides the base fixture's function of the same name. Boxes shown while loading are dropped and
  // the dirty flag is cleared, so what the tests see afterwards comes from their own commands.
  MainWindow& StartOnBattle() {
    auto& frame = Start();
    OpenFile("Scenarios/MorrowKeep.scn");
    Captions();
    frame.SetDirty(false);
    return frame;
  }

  // Leaves out the outermost columns and rows, so the hex found has neighbours on the map. The
  // search order is fixed, so the same condition gives the same hex until the scenario changes.
  HexCoor FindHex(const std::function<bool(int, int)>& wanted) {
    for (int column = 1; column < Game().columns - 1; ++column) {
      for (int row = 1; row < Game().rows - 1; ++row) {
        if (wanted(column, row)) return {column, row};
      }
    }
    // Records the failure without stopping, so the caller goes on with hex 0, 0.
    ADD_FAILURE() << "no such hex";
    return {0, 0};
  }
  HexCoor WaterHex() {
    return FindHex([this](int c, int r) { return Game().IsWater(c, r) && Game().UnitsAt(c, r).IsEmpty(); });
  }
  HexCoor LandHex() {
    // Without units or an objective, so the objective test really starts with a new one.
    return FindHex([this](int c, int r) {
      return !Game().IsWater(c, r) && Game().UnitsAt(c, r).IsEmpty() && IsNoObjective(Game().objectives.At(c, r));
    });
  }

  void HotSpot(HexCoor hex) { window->MoveCursorTo(hex.column, hex.row); }
  std::string StatusText() { return window->StatusBar()->GetStatusText(0).utf8_string(); }
};

TEST_F(HexMenuTest, AbatisCycleAndTheWaterRefusal) {
  auto& frame = StartOnBattle();
  // A skip raised inside a helper leaves only the helper, so each test has to return by itself.
  if (IsSkipped()) return;
  const HexCoor land = LandHex();
  HotSpot(land);
  // One full round, none to abatis to trench to none, and one step more to show that it starts
  // again. It needs a hex that begins with neither.
  const int32_t expected[] = {HexFlagBits::Abatis, HexFlagBits::Trench, 0, HexFlagBits::Abatis};
  for (int32_t flags : expected) {
    Command(504);
    // The mask 3 keeps the two lowest bits, so other flags of the hex do not disturb the
    // comparison.
    EXPECT_EQ(Game().hexFlags.At(land.column, land.row) & 3, flags);
  }
  EXPECT_TRUE(frame.IsDirty());

  frame.SetDirty(false);
  const HexCoor water = WaterHex();
  HotSpot(water);
  // Here the whole word is kept, because a refusal may not change any flag.
  const int32_t before = Game().hexFlags.At(water.column, water.row);
  Command(504);
  EXPECT_EQ(Game().hexFlags.At(water.column, water.row), before);
  EXPECT_EQ(StatusText(), "Abatis cannot be placed on water hexes");
  EXPECT_FALSE(frame.IsDirty());

}

// A right click on the map with Alt (or Right Alt) held cycles the clicked
// hex, which becomes the hot spot; without them it places units as before.
TEST_F(HexMenuTest, AltRightClickOnTheMapCyclesAbatisAndTrenches) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor land = LandHex();
  // A neighbour of the hot spot, so the test can tell whether the clicked hex or the old hot spot
  // was changed.
  const HexCoor clicked(land.column + 1, land.row);
  ASSERT_FALSE(Game().IsWater(clicked.column, clicked.row));
  HotSpot(land);
  // Brings the clicked hex into view, and the pump lets the scrolling finish before the scroll
  // position is used.
  frame.JumpToHex(clicked.column, clicked.row, true);
  PumpFor(50);
  auto rightClickAt = [this](HexCoor hex, bool alt, bool rightAlt) {
    // The view asks this object for the keys, so the test can set Alt and Right Alt separately
    // without a real keyboard.
    auto keys = std::make_unique<FixedKeyState>();
    keys->alt = alt;
    keys->rightAlt = rightAlt;
    View().SetKeyState(std::move(keys));
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    // The hex centre is in map pixels and the event needs window pixels, so the scroll offset is
    // taken off.
    click.m_x = View().HexCenterX(hex.column) - View().ScrollPixelX();
    click.m_y = View().HexCenterY(hex.column, hex.row) - View().ScrollPixelY();
    click.SetEventObject(&View());
    View().GetEventHandler()->ProcessEvent(click);
    PumpFor(10);
    return Game().hexFlags.At(hex.column, hex.row) & 3;
  };
  // The four calls build on each other: the plain click leaves 0, then Alt gives abatis, Right Alt
  // a trench, and Alt clears the hex again.
  EXPECT_EQ(rightClickAt(clicked, false, false), 0) << "a plain right click builds nothing";
  EXPECT_EQ(rightClickAt(clicked, true, false), HexFlagBits::Abatis);
  EXPECT_EQ(View().cursorHex, clicked);
  EXPECT_EQ(rightClickAt(clicked, false, true), HexFlagBits::Trench);
  EXPECT_EQ(rightClickAt(clicked, true, false), 0);
  EXPECT_EQ(Game().hexFlags.At(land.column, land.row) & 3, 0) << "the old hot spot is left alone";
  EXPECT_TRUE(frame.IsDirty());
}

TEST_F(HexMenuTest, BreastworksAndStakesStoreTheCheckedSides) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = LandHex();
  HotSpot(hex);
  dialogs.Then(Answer<BreastworksDialog>([](BreastworksDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Breastworks Dialog");
    // The boxes 101 to 106 stand for the six sides in turn; 101 and 105 must come back as the bits
    // Up and DownLeft joined.
    dialog.SetChecked(101, true);   // Up
    dialog.SetChecked(105, true);   // Down Left
  }));
  Command(511);
  EXPECT_EQ(Game().Breastworks(hex.column, hex.row).value, DirectionSet::Up | DirectionSet::DownLeft);
  EXPECT_TRUE(frame.IsDirty());

  // Every box cleared stores 0, and reopens with none checked.
  dialogs.Then(Answer<BreastworksDialog>([](BreastworksDialog& dialog) {
    // Box 102 is tested too, so a dialog that opened with every box checked would fail.
    EXPECT_TRUE(dialog.IsChecked(101) && dialog.IsChecked(105) && !dialog.IsChecked(102));
    for (int id = 101; id <= 106; ++id) dialog.SetChecked(id, false);
  }));
  Command(511);
  EXPECT_EQ(Game().Breastworks(hex.column, hex.row).value, 0u);
  dialogs.Then(Answer<BreastworksDialog>([](BreastworksDialog& dialog) {
    for (int id = 101; id <= 106; ++id) EXPECT_FALSE(dialog.IsChecked(id));
  }, false));
  Command(511);

  // Archer stakes only where the scenario's parameter table allows them.
  const bool allowed = Game().parameters->Value(IntParameter::ArcherStakesAllowed) != 0;
  if (allowed) {
    dialogs.Then(Answer<StakesDialog>([](StakesDialog& dialog) { dialog.SetChecked(103, true); }));
    frame.EditArcherStakes();
    EXPECT_EQ(Game().GetArcherStakes(hex.column, hex.row).value, DirectionSet::DownRight);
  } else {
    frame.EditArcherStakes();
    EXPECT_EQ(StatusText(), "The PDT doesn't currently allow the use of archer stakes in this Scenario");
  }
  EXPECT_TRUE(dialogs.Done());
}

TEST_F(HexMenuTest, BridgeSidesToButtonsAndBack) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  HotSpot(LandHex());
  Command(501);
  EXPECT_EQ(StatusText(), "Bridges can only be placed in Water hexes");

  const HexCoor water = WaterHex();
  HotSpot(water);
  BridgeRecord& bridge = Game().bridges.At(water.column, water.row);
  // Stored sides: the button they open with, the button chosen, what is stored.
  const struct {
    uint32_t stored;
    int opens;
    int chosen;
    uint32_t sides;
  } cases[] = {
      {64, BridgeDialog::kNoneId, BridgeDialog::kUpId, 1},
      {8, BridgeDialog::kUpId, BridgeDialog::kUpRightId, 2},
      {16, BridgeDialog::kUpRightId, BridgeDialog::kDownRightId, 4},
      {32, BridgeDialog::kDownRightId, BridgeDialog::kNoneId, 64},
      {9, BridgeDialog::kNothingCheckedId, 0, 64},
  };
  for (const auto& step : cases) {
    SCOPED_TRACE(step.stored);
    // Written straight into the scenario, so each case starts from its own sides and not from what
    // the last OK stored.
    bridge = {DirectionSet(step.stored), 40};
    dialogs.Then(Answer<BridgeDialog>([&step](BridgeDialog& dialog) {
      EXPECT_TRUE(dialog.IsChecked(step.opens));
      EXPECT_EQ(dialog.Text(BridgeDialog::kStrengthId), "40");
      if (step.chosen) Click(dialog, step.chosen);
      dialog.SetText(BridgeDialog::kStrengthId, "75");
    }));
    Command(501);
    const BridgeRecord& stored = Game().bridges.At(water.column, water.row);
    EXPECT_EQ(stored.sides.value, step.sides);
    // Without a bridge the strength becomes 0 and the typed 75 is dropped.
    EXPECT_EQ(stored.strength, step.sides == 64 ? 0 : 75);
  }
  EXPECT_TRUE(frame.IsDirty());

  // A strength that is no number is refused; Cancel then keeps the bridge.
  bridge = {DirectionSet(2), 40};
  dialogs.Then(Answer<BridgeDialog>([this](BridgeDialog& dialog) {
    dialog.SetText(BridgeDialog::kStrengthId, "");
    // OK is pressed inside the step to see the refusal while the dialog is still open: the box
    // appears and the field returns to 40. The false argument then makes the step answer Cancel.
    EXPECT_EQ(PressOk(dialog), wxID_CANCEL);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Invalid input"});
    EXPECT_EQ(dialog.Text(BridgeDialog::kStrengthId), "40");
  }, false));
  Command(501);
  EXPECT_EQ(Game().bridges.At(water.column, water.row).strength, 40);
}

TEST_F(HexMenuTest, ObjectiveChoicesTheirRefusalsAndCancel) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = LandHex();
  HotSpot(hex);
  // Switched off first, so the check below shows that the command turns the display on.
  View().objectivesShown = false;
  // Looks the objective up at each call, so it shows the state after the latest command.
  const auto objective = [&]() -> const Objective& { return Game().objectives.At(hex.column, hex.row); };
  int nation = -1;
  for (int n = 0; n < NationCount() && nation < 0; ++n) {
    if (Game().orderOfBattle.HasNation(n)) nation = n;
  }
  ASSERT_GE(nation, 0);

  const auto choose = [&](int32_t owner, int32_t type, const std::string& text, bool unknown) {
    // The arguments are captured by copy because the step runs later, from inside the command.
    dialogs.Then(Answer<SetObjectiveDialog>([=](SetObjectiveDialog& dialog) {
      dialog.ChooseNation(owner);
      dialog.ChooseType(type);
      dialog.SetText(SetObjectiveDialog::kValueId, text);
      dialog.SetChecked(SetObjectiveDialog::kUnknownId, unknown);
    }));
    Command(502);
  };

  // A new objective with a bad text is removed again; the parser says why.
  choose(nation, 0, "lots", false);
  EXPECT_TRUE(IsNoObjective(objective()));
  EXPECT_EQ(Captions(), std::vector<std::string>{"Invalid input"});
  EXPECT_TRUE(View().objectivesShown);

  // The two numbers go to the two sides, 10 to side 0 and 20 to side 1, while the text is kept as
  // typed.
  choose(nation, 0, "10/20", true);
  EXPECT_EQ(objective().owner, nation);
  EXPECT_EQ(std::string(objective().valueText.c_str()), "10/20");
  EXPECT_EQ(objective().sideValues[0], 10);
  EXPECT_EQ(objective().sideValues[1], 20);
  EXPECT_EQ(objective().flag, 1);
  EXPECT_TRUE(frame.IsDirty());

  // A bad text on an objective that had one keeps the old text and flag, and
  // takes the new type.
  choose(nation, 2, "lots", false);
  EXPECT_EQ(std::string(objective().valueText.c_str()), "10/20");
  EXPECT_EQ(objective().type, 2);
  EXPECT_EQ(objective().flag, 1);
  EXPECT_EQ(objective().sideValues[1], 20);
  Captions();

  // The dialog shows what is stored; Cancel changes nothing.
  dialogs.Then(Answer<SetObjectiveDialog>([&](SetObjectiveDialog& dialog) {
    const std::vector<std::string> entries = dialog.NationEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), "-- None --");
    // A fixed list of the scenario's nations: nothing can be typed into it.
    EXPECT_EQ(dynamic_cast<wxTextEntry*>(dialog.GetDlgItem(SetObjectiveDialog::kNationId)), nullptr);
    // The "-- None --" entry stays in front and is left out of the sorting check.
    EXPECT_TRUE(std::is_sorted(entries.begin() + 1, entries.end()));
    EXPECT_EQ(dialog.Text(SetObjectiveDialog::kValueId), "10/20");
    dialog.ChooseNation(-1);
  }, false));
  Command(502);
  EXPECT_EQ(objective().owner, nation);

  // An exit is worth nothing in place.
  choose(nation, 1, "250", false);
  EXPECT_TRUE(Captions().empty());
  EXPECT_EQ(objective().type, 1);
  EXPECT_EQ(std::string(objective().valueText.c_str()), "250");
  EXPECT_EQ(objective().sideValues[0], 0);
  EXPECT_EQ(objective().sideValues[1], 0);

  // Owner -1 removes the objective even though the text is valid.
  choose(-1, 0, "10/20", false);
  EXPECT_TRUE(IsNoObjective(objective()));
  EXPECT_TRUE(dialogs.Done());
}

TEST_F(HexMenuTest, SupplySourceSides) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = LandHex();
  HotSpot(hex);
  const struct {
    int32_t stored;
    int opens;
    int chosen;
    int32_t side;
  } cases[] = {
      {-1, SetSourceDialog::kNoSideId, SetSourceDialog::kSideBId, 1},
      {1, SetSourceDialog::kSideBId, SetSourceDialog::kSideAId, 0},
      {0, SetSourceDialog::kSideAId, SetSourceDialog::kNoSideId, -1},
  };
  for (const auto& step : cases) {
    Game().supplySources.At(hex.column, hex.row) = step.stored;
    dialogs.Then(Answer<SetSourceDialog>([&step](SetSourceDialog& dialog) {
      EXPECT_TRUE(dialog.IsChecked(step.opens));
      EXPECT_EQ(LabelOf(dialog, SetSourceDialog::kSideAId), SideName(0).c_str());
      Click(dialog, step.chosen);
    }));
    Command(503);
    EXPECT_EQ(Game().supplySources.At(hex.column, hex.row), step.side);
  }
  EXPECT_TRUE(frame.IsDirty());
}

TEST_F(HexMenuTest, AShiftWarnsOfWhatItLosesAndMovesEverythingElse) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const int last = Game().columns - 1;
  // Something in the last column to lose, and a unit to follow.
  Game().supplySources.At(last, 3) = 0;
  // The limit keeps the unit on the map: its column plus 2 is still below the last one.
  HexCoor unitHex = FindHex([this, last](int c, int r) { return c < last - 2 && !Game().UnitsAt(c, r).IsEmpty(); });
  // The pointer is kept so the check after the shift can tell this unit from another on the same
  // hex.
  const Item* unit = Game().UnitsAt(unitHex.column, unitHex.row).first->value.item;
  const HexCoor land = LandHex();
  Game().SetHexFlag(land.column, land.row, HexFlagBits::Abatis);

  const auto shift = [&](const std::string& x, const std::string& y) {
    dialogs.Then(Answer<ShiftDialog>([=](ShiftDialog& dialog) {
      EXPECT_EQ(dialog.Text(ShiftDialog::kColumnShiftId), "0");
      dialog.SetText(ShiftDialog::kColumnShiftId, x);
      dialog.SetText(ShiftDialog::kRowShiftId, y);
    }));
    Command(505);
  };

  // The warning's Cancel shifts nothing.
  ui.answers.push_back(IDCANCEL);
  shift("2", "0");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Shift Units on Map");
  EXPECT_NE(ui.shown[0].text.find("1 supply source(s)"), std::string::npos) << ui.shown[0].text;
  Captions();
  EXPECT_EQ(Game().supplySources.At(last, 3), 0);
  EXPECT_FALSE(frame.IsDirty());

  shift("2", "0");
  EXPECT_EQ(Captions().size(), 1u);
  // The source has left the map, and the column that moved here had none in this row.
  EXPECT_EQ(Game().supplySources.At(last, 3), -1);
  ASSERT_FALSE(Game().UnitsAt(unitHex.column + 2, unitHex.row).IsEmpty());
  EXPECT_EQ(Game().UnitsAt(unitHex.column + 2, unitHex.row).first->value.item, unit);
  // The two columns on the left have nothing to move into them and must end up empty.
  for (int row = 0; row < Game().rows; ++row) {
    EXPECT_TRUE(Game().UnitsAt(0, row).IsEmpty());
    EXPECT_TRUE(Game().UnitsAt(1, row).IsEmpty());
  }
  // The abatis stays on its own hex: units move with the shift, this flag does not.
  EXPECT_TRUE(Game().HasHexFlag(land.column, land.row, HexFlagBits::Abatis));
  EXPECT_TRUE(frame.IsDirty());

  // Nothing to lose asks nothing; a shift by nothing still marks the scenario.
  frame.SetDirty(false);
  // No queued answer is needed, since nothing would be lost and no box appears.
  shift("0", "0");
  EXPECT_TRUE(Captions().empty());
  EXPECT_TRUE(frame.IsDirty());

  // A shift that is no number is refused in the dialog.
  dialogs.Then(Answer<ShiftDialog>([this](ShiftDialog& dialog) {
    dialog.SetText(ShiftDialog::kRowShiftId, "down");
    EXPECT_EQ(PressOk(dialog), wxID_CANCEL);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Invalid input"});
    EXPECT_EQ(dialog.Text(ShiftDialog::kRowShiftId), "0");
  }, false));
  Command(505);
  EXPECT_TRUE(dialogs.Done());
}

// The numbers 506 to 510 are the commands that the fort tables carry. The other hex commands are
// looked up first, which shows that the menu is there and that a null result means a missing item.
TEST_F(HexMenuTest, TheFortCommandsAreNotOfferedUnderThisTitle) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  for (int id : {501, 502, 503, 504, 505, 511}) EXPECT_NE(frame.MainMenu()->FindItem(WxCommandId(id)), nullptr) << id;
  for (int id = 506; id <= 510; ++id) EXPECT_EQ(frame.MainMenu()->FindItem(WxCommandId(id)), nullptr) << id;
}

}  // namespace
