// A player's first session with the game, on the screen: the battle chosen
// in the File Selection dialog, a unit moved by a real right click on the
// map, a volley, the phase ended with "Next" (whose save asks for a name),
// the battle saved and opened again. Screenshots of the window with the hex
// panel at each place are kept when FRAME_SHOTS names a folder.

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <cstdlib>

#include "Base/Phase.h"
#include "GameWindowFixture.h"
#include "cvb/Dialogs/AIAction.h"
#include "cvb/Dialogs/FileSelDialog.h"
#include "xmfc/CommandIds.h"

namespace {

// Any other dialog is a fault of the script: named, and closed.
class UnexpectedDialog : public wxModalDialogHook {
 public:
  UnexpectedDialog() { Register(); }
  ~UnexpectedDialog() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (dialog->GetName() == kPhaseBoxName) return wxID_NONE;
    ADD_FAILURE() << "unexpected dialog \"" << dialog->GetTitle().utf8_string() << "\" " << dialog->GetName().utf8_string();
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

class PlayThroughTest : public GameWindowTest {
 protected:
  // The start-up action runs as soon as the frame is painted: the answers
  // stand before the frame does.
  void Configure() override {
    store.SetInt("Options", "prompt", 1);
    store.SetInt("Options", "save", 1);
    store.SetInt("Options", "onmap", 1);
    unexpected = std::make_unique<UnexpectedDialog>();
    // The File Selection dialog comes first; the bundled battle is chosen there.
    selection = std::make_unique<AnswerDialog>("File Selection Dialog", [](wxDialog* dialog) {
      auto* list = dynamic_cast<wxListBox*>(dialog->FindWindow(FileSelDialog::kFileList));
      const int row = list->FindString("MorrowKeep.scn");
      EXPECT_NE(row, wxNOT_FOUND);
      list->SetSelection(row);
      static_cast<FileSelDialog*>(dialog)->ShowPreview();
      return wxID_OK;
    });
    setup = std::make_unique<AnswerDialog>("A/I Selection Dialog", [](wxDialog*) { return wxID_OK; });
    // Reinforcements still to place when "Next" comes are left for later.
    arrivals = std::make_unique<AnswerDialog>("Arrived Dialog", [](wxDialog*) { return wxID_CANCEL; });
  }
  void TearDown() override {
    GameWindowTest::TearDown();
    arrivals.reset();
    setup.reset();
    selection.reset();
    unexpected.reset();
  }

  // The screen point of a hex's middle (the hex is in view).
  wxPoint ScreenPointOf(HexCoor hex) {
    const int x = View().HexCenterX(hex.column) - View().ScrollPixelX();
    const int y = View().HexCenterY(hex.column, hex.row) - View().ScrollPixelY();
    return View().ClientToScreen(wxPoint(x, y));
  }

  // Brings the hex into view and selects its first unit.
  void SelectFirstUnit(int column, int row) {
    frame->JumpToHex(column, row, true);
    PumpFor(100);
    const int first = 1;
    frame->SelectUnits(column, row, &first, 1);
  }

  void RightClickAt(HexCoor hex) {
    const wxPoint point = ScreenPointOf(hex);
    wxUIActionSimulator mouse;
    mouse.MouseMove(point);
    PumpFor(80);
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    PumpFor(300);
  }

  int SideOf(int column, int row) { return Game().GetHexSide(column, row, false); }

  void Shot(const std::string& name) {
    const char* folder = std::getenv("FRAME_SHOTS");
    if (!folder) return;
    frame->Raise();
    frame->Refresh();
    frame->Update();
    PumpFor(300);
    const std::string dump = std::string(folder) + "/vmk-" + name + ".xwd";
    const char* const argv[] = {"xwd", "-root", "-silent", "-out", dump.c_str(), nullptr};
    wxExecute(argv, wxEXEC_SYNC);
  }

  std::unique_ptr<UnexpectedDialog> unexpected;
  std::unique_ptr<AnswerDialog> selection, setup, arrivals;
};

TEST_F(PlayThroughTest, ChooseMoveFireNextSaveAndReopen) {
  PumpFor(800);
  ASSERT_EQ(selection->shown, 1);
  ASSERT_EQ(setup->shown, 1);
  ASSERT_EQ(frame->GetTitle(), "The Keep at Morrow");
  EXPECT_GE(phaseBoxAnswer.shown, 1);
  EXPECT_NE(Pane(0).find("Turn 1 of 12"), std::string::npos) << Pane(0);

  Shot("started");

  // Both sides are the player's: longer than a step at Medium speed later,
  // the computer has taken nothing over and the map takes his clicks.
  PumpFor(1300);
  ASSERT_FALSE(frame->ActionDialog()->IsShown());
  ASSERT_FALSE(frame->IsAIInControl());
  // A unit of the side to move steps into an empty neighbouring hex.
  Control& game = Game();
  const int mover = game.side;
  bool moved = false;
  for (int c = 1; c < game.columns - 1 && !moved; ++c) {
    for (int r = 1; r < game.rows - 1 && !moved; ++r) {
      if (game.UnitsAt(c, r).IsEmpty() || SideOf(c, r) != mover || !game.UnitsAt(c, r + 1).IsEmpty()) continue;
      const int before = game.UnitsAt(c, r).Count();
      SelectFirstUnit(c, r);
      RightClickAt({c, r + 1});
      moved = game.UnitsAt(c, r).Count() < before && !game.UnitsAt(c, r + 1).IsEmpty();
    }
  }
  ASSERT_TRUE(moved) << "no unit of the side to move could step by a right click";
  EXPECT_TRUE(frame->IsDirty());
  Shot("moved");

  // A volley at an enemy the side to move can reach, in fire mode.
  frame->SetMoveMode(false);
  bool fired = false;
  for (int c = 1; c < game.columns - 1 && !fired; ++c) {
    for (int r = 1; r < game.rows - 1 && !fired; ++r) {
      if (game.UnitsAt(c, r).IsEmpty() || SideOf(c, r) != game.side) continue;
      for (int tc = c - 2; tc <= c + 2 && !fired; ++tc) {
        for (int tr = r - 2; tr <= r + 2 && !fired; ++tr) {
          if (!game.IsOnMap(tc, tr) || game.UnitsAt(tc, tr).IsEmpty() || SideOf(tc, tr) == game.side) continue;
          int32_t first = 1;
          if (game.FireRefusalText(c, r, tc, tr, &first, 1).Length() != 0) continue;
          SelectFirstUnit(c, r);
          const std::string before = BattleText();
          RightClickAt({tc, tr});
          fired = BattleText() != before;
        }
      }
    }
  }
  frame->SetMoveMode(true);
  EXPECT_TRUE(fired) << "no unit could fire in phase " << game.phase;
  Shot("fired");

  // "Next": the phase end's save asks for a name first.
  const std::string path = Saved("first.btl");
  AnswerDialog saveAs("", [&path](wxDialog* dialog) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    if (!files) return static_cast<int>(wxID_NONE);
    files->SetPath(wxString::FromUTF8(path));
    return static_cast<int>(wxID_OK);
  });
  const int phaseBefore = game.phase, sideBefore = game.side;
  wxCommandEvent next(wxEVT_MENU, WxCommandId(202));
  frame->ProcessWindowEvent(next);
  wxCommandEvent nextTurn(wxEVT_MENU, WxCommandId(201));
  if (game.phase == phaseBefore && game.side == sideBefore) frame->ProcessWindowEvent(nextTurn);
  PumpFor(300);
  EXPECT_TRUE(game.phase != phaseBefore || game.side != sideBefore) << "the phase advanced";
  EXPECT_EQ(std::string(frame->GetFilename().c_str()), path);
  ASSERT_FALSE(FileText(path).empty());

  // Saved and opened again: the same battle, byte for byte.
  wxCommandEvent save(wxEVT_MENU, WxCommandId(103));
  frame->ProcessWindowEvent(save);
  EXPECT_FALSE(frame->IsDirty());
  const std::string saved = FileText(path);
  ASSERT_EQ(saved, BattleText());
  ASSERT_TRUE(frame->OpenBattleFile(path));
  EXPECT_EQ(BattleText(), saved);

  // The hex panel at each place, and the map on the whole window.
  for (int place = 0; place < 4; ++place) {
    frame->PlaceHexInfo(place, false);
    PumpFor(200);
    Shot("panel-" + std::to_string(place));
  }
  frame->PlaceHexInfo(0, false);
  frame->ToggleFullScreenMap();
  Shot("full-map");
  frame->ToggleFullScreenMap();
}

}  // namespace
