// The Command layer with real input: a right click sent through the X test
// extension reaches the map view, whose callback orders the move as the
// main window's will. With FRAME_SHOTS set it also saves the move, the
// overlays and the command dialogs for a person to look at.

#include <wx/uiaction.h>

#include <functional>

#include "CommandFixture.h"
#include "cvb/Dialogs/FlankDialog.h"
#include "cvb/Dialogs/MiningDialog.h"
#include "cvb/Dialogs/SelectionDialog.h"
#include "cvb/Dialogs/TargetDialog.h"

namespace {

class FunctionCallback : public Callbackk {
 public:
  explicit FunctionCallback(std::function<void()> function) : function(std::move(function)) {}
  void Call() override { function(); }

 private:
  std::function<void()> function;
};

class CommandScreenTest : public CommandTest {
 protected:
  // A point of the map view's client area well inside the hex.
  wxPoint ClientPointOf(HexCoor hex) {
    const wxSize size = View().GetClientSize();
    for (int y = 4; y < size.y - 4; y += 2)
      for (int x = 4; x < size.x - 4; x += 2)
        if (View().IsWellInsideHex(hex.column, hex.row, x, y)) return {x, y};
    ADD_FAILURE() << "hex not in view";
    return {0, 0};
  }
  // Shows a dialog without its modal loop for a moment and saves it.
  void Shoot(CSmartDialog& dialog, const std::string& templateName, const std::string& name) {
    ASSERT_TRUE(dialog.Create(templateName, frame));
    dialog.Show();
    PumpFor(500);
    // The dialog's own window, read by its title.
    const std::string dump = std::string(std::getenv("FRAME_SHOTS")) + "/dialog-" + name + ".xwd";
    const std::string title = dialog.GetTitle().utf8_string();
    const char* const argv[] = {"xwd", "-silent", "-name", title.c_str(), "-out", dump.c_str(), nullptr};
    wxExecute(argv, wxEXEC_SYNC);
    dialog.Hide();
  }
};

TEST_F(CommandScreenTest, ARealRightClickMovesTheSelection) {
  ClearBox(0, 12, 0, 9);
  Put(5, 4, "Colonel Amund Reyes");
  Put(5, 4, "Reyes's Musketeers");
  Put(5, 4, "Reyes's Pikemen");
  frame->JumpToHex(5, 4, true);
  Select(5, 4, {1, 2});
  View().rightClickCallback = std::make_unique<FunctionCallback>([this] { frame->MoveToTarget(); });
  PumpFor(200);

  const wxPoint target = View().ClientToScreen(ClientPointOf({5, 3}));
  wxUIActionSimulator mouse;
  mouse.MouseMove(target);
  PumpFor(100);
  mouse.MouseClick(wxMOUSE_BTN_RIGHT);
  for (int wait = 0; wait < 20 && NamesAt(5, 3).empty(); ++wait) PumpFor(100);
  EXPECT_EQ(NamesAt(5, 3), (std::vector<std::string>{"Colonel Amund Reyes", "Reyes's Musketeers"})) << Pane(0);
  EXPECT_EQ(NamesAt(5, 4), std::vector<std::string>{"Reyes's Pikemen"});
  Screenshot("move");

  // The overlays of the selection at its new hex.
  View().ToggleOverlay(Draw::kOverlayReachableHexes);
  frame->UpdateSelection();
  Screenshot("reachable");
  View().ToggleOverlay(Draw::kOverlayFireRange);
  frame->UpdateSelection();
  Screenshot("firerange");
  View().ToggleOverlay(Draw::kOverlayFireRange);

  // The dialogs the commands ask with.
  if (std::getenv("FRAME_SHOTS")) {
    SelectionDialog selection(kSelectionDialogTemplate, frame, Game(), {5, 3}, {1});
    Shoot(selection, kSelectionDialogTemplate, "selection");
    FlankDialog flank(kFlankDialogTemplate, frame, DirectionSet(DirectionSet::Up));
    Shoot(flank, kFlankDialogTemplate, "flank");
    MiningDialog mining(kMiningDialogTemplate, frame, DirectionSet(DirectionSet::Up | DirectionSet::UpRight),
                        "Breastworks Dialog");
    Shoot(mining, kMiningDialogTemplate, "direction");
  }

  Game().phase = OffensiveFirePhase;
  Put(4, 4, "Field Battery");
  Put(6, 4, "Heavy Battery");
  Put(5, 2, "Vasse's Pikemen", DirectionSet(DirectionSet::Down));
  Put(5, 2, "Corvenne Chasseurs", DirectionSet(DirectionSet::Down));
  Game().spotting[0].At(5, 2) = 1;
  frame->RunUnitCommand(314);
  ASSERT_TRUE(frame->Artillery()->IsShown()) << Pane(0);
  Screenshot("artillery", frame->Artillery());
  frame->Artillery()->ClearSelection();
  frame->Artillery()->HideDialog();
  EXPECT_TRUE(frame->IsMoveMode()) << "closing the list gives the move mode back";

  if (std::getenv("FRAME_SHOTS")) {
    TargetDialog target(kTargetDialogTemplate, frame, Game(), {2}, {5, 3}, {5, 2});
    Shoot(target, kTargetDialogTemplate, "target");
  }
}

}  // namespace
