// The fort commands through the editor's frame under a siege title, on the
// bundled siege battle: the menu offers them, water refuses them, and a
// structure chosen in a dialog lands in its grid and in the saved file.

#include "EditorFixture.h"
#include "FortDialogs.h"
#include "HexDialogSteps.h"

using namespace cvedit;

namespace {

class SiegeFortTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    if (IsSkipped()) return;
    TheHeldFortStrength() = {};
    ASSERT_TRUE(InstallTitle(TitleIndexOf("scv")));
    std::filesystem::copy(std::filesystem::path(VMK_HOME_DIR) / "Scenarios" / "CorvenneWalls.scn",
                          home / "Scenarios" / "CorvenneWalls.scn");
  }
  void TearDown() override {
    EditorFixture::TearDown();
    TheHeldFortStrength() = {};
    InstallTitle(TitleIndexOf(kGameProgramCode));
  }

  MainWindow& StartOnSiege() {
    auto& frame = Start();
    OpenFile("Scenarios/CorvenneWalls.scn");
    Captions();
    frame.SetDirty(false);
    return frame;
  }

  HexCoor FindHex(bool water) {
    for (int column = 1; column < Game().columns - 1; ++column) {
      for (int row = 1; row < Game().rows - 1; ++row) {
        if (Game().IsWater(column, row) == water && !Game().HasAnyFortStructure(column, row)) return {column, row};
      }
    }
    return {-1, -1};
  }
};

TEST_F(SiegeFortTest, TheFiveFortCommandsEditTheirGrids) {
  auto& frame = StartOnSiege();
  if (IsSkipped()) return;
  for (int id = 506; id <= 510; ++id) EXPECT_NE(frame.MainMenu()->FindItem(WxCommandId(id)), nullptr) << id;

  const HexCoor water = FindHex(true);
  if (water.IsValid()) {
    window->MoveCursorTo(water.column, water.row);
    Command(508);
    EXPECT_EQ(frame.StatusBar()->GetStatusText(0).utf8_string(), "Fort Wall cannot be placed on water hexes");
    EXPECT_FALSE(frame.IsDirty());
  }

  const HexCoor hex = FindHex(false);
  ASSERT_TRUE(hex.IsValid());
  window->MoveCursorTo(hex.column, hex.row);
  // Each command with its dialog: the caption, a shape and its first inside
  // choice; a held strength of 300 from the first on.
  const struct {
    int command;
    const char* caption;
    int radio;
    const FortStructureGrid& grid;
    uint32_t direction, inside;
  } steps[] = {
      {506, "Fort Wall Dialog", 1007, Game().fortWalls, 2, 28},
      {507, "More Fort Walls Dialog", 1019, Game().fortWalls2, 16, 6},
      {508, "Fort Gate Dialog", 1028, Game().fortGates, 8, 6},
      {509, "Fort Tower Dialog", 1041, Game().fortTowers, 32, 24},
      {510, "More Fort Towers Dialog", 1049, Game().fortTowers2, 32, 7},
  };
  bool first = true;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command);
    dialogs.Then(Answer<FortDialog>([&step, first](FortDialog& dialog) {
      EXPECT_EQ(dialog.GetTitle().utf8_string(), step.caption);
      EXPECT_EQ(dialog.Text(dialog.table.strengthId), first ? "0" : "300");
      Click(dialog, step.radio);
      Click(dialog, kFirstInsideId);
      if (first) {
        dialog.SetText(dialog.table.strengthId, "300");
        dialog.SetChecked(dialog.table.holdId, true);
      }
    }));
    Command(step.command);
    const FortRecord& stored = step.grid.At(hex.column, hex.row);
    EXPECT_EQ(stored.sides.value, step.direction);
    EXPECT_EQ(stored.facing.value, step.inside);
    EXPECT_EQ(stored.strength, 300);
    first = false;
  }
  EXPECT_TRUE(frame.IsDirty());

  // "None" removes the structure again.
  dialogs.Then(Answer<FortDialog>([](FortDialog& dialog) { Click(dialog, 1013); }));
  Command(506);
  EXPECT_FALSE(Game().HasFortWall(hex.column, hex.row));

  // The gate reads back from the saved scenario.
  SaveAs("Scenarios/Saved.scn");
  const std::string saved = ReadAll(PathOf("Scenarios/Saved.scn"));
  const std::string gateLine = "20 " + std::to_string(hex.column) + " " + std::to_string(hex.row) + " 8 300 6";
  EXPECT_NE(saved.find(gateLine), std::string::npos) << gateLine;
  EXPECT_TRUE(dialogs.Done());
}

}  // namespace
