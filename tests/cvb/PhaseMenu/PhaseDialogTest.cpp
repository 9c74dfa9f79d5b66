// The phase box: which tile it shows, the turn numbers on it, and how a
// right click switches its closing by itself.

#include "cvb/PhaseMenu/PhaseDialog.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>

#include "../FrameFixture.h"

namespace {

TEST(PhaseBoxTileTest, ColumnFollowsThePhaseAndTheRulesRowTheSideToMove) {
  const struct {
    int phase;
    uint32_t rules;
    int column;
  } columns[] = {{0, 0, 0},        {1, 0, 1},        {2, 0, 2},        {3, 0, 3},
                 {0, 0x10, 1},     {3, 0x10, 4},     {0, 0x800000, 0}, {3, 0x800000, 4},
                 {1, 0x800010, 2}};
  for (const auto& c : columns) EXPECT_EQ(PhaseDialog::TileColumn(c.phase, c.rules), c.column) << c.phase << " " << c.rules;
  const int rows[2][6] = {{0, 0, 1, 0, 0, 0}, {1, 1, 0, 1, 1, 0}};
  for (int side = 0; side < 2; ++side) {
    for (int column = 0; column < 6; ++column) EXPECT_EQ(PhaseDialog::TileRow(side, column), rows[side][column]);
  }
}

class PhaseDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    _GameHomeDirectory = VMK_HOME_DIR;
    game = Control::Create();
    game->turn = 3;
    game->lastTurn = 12;
  }
  // Shows the box for real and does `action` to its window once it is up.
  int Show(PhaseDialog& box, std::function<void(wxWindow*)> action) {
    // After a pause: the box's modal loop must be running to end.
    wxTimer later;
    later.Bind(wxEVT_TIMER, [action](wxTimerEvent&) {
      if (wxWindow* shown = wxWindow::FindWindowByName(kPhaseBoxName)) action(shown);
    });
    later.StartOnce(100);
    wxFrame owner(nullptr, wxID_ANY, "owner");
    owner.Show();
    const int result = box.ShowModal(&owner);
    owner.Hide();
    return result;
  }
  static void Click(wxWindow* window, wxEventType type) {
    wxMouseEvent click(type);
    click.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(click);
  }
  void TearDown() override { _GameHomeDirectory = savedHome; }

  std::string savedHome = _GameHomeDirectory;
  std::unique_ptr<Control> game;
};

TEST_F(PhaseDialogTest, TheTurnsAreWrittenEvenWithoutAPicture) {
  _GameHomeDirectory = "/nonexistent";  // no pictures there
  PhaseDialog box(*game);
  ASSERT_FALSE(box.HasPicture());
  const wxImage image = box.Render().ConvertToImage();
  int gold = 0;
  for (int x = 30; x < 95; ++x) {
    for (int y = 105; y < 126; ++y) gold += image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 150 && image.GetBlue(x, y) < 80;
  }
  EXPECT_GT(gold, 10);
}

TEST_F(PhaseDialogTest, RightClickSwitchesClosingByItself) {
  PhaseDialog box(*game);
  // A right click on a box that stays: it closes and every later box closes itself.
  EXPECT_EQ(Show(box, [](wxWindow* shown) { Click(shown, wxEVT_RIGHT_DOWN); }), wxID_OK);
  EXPECT_TRUE(box.autoClose);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Show(box, [](wxWindow*) {}), wxID_OK);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  // A right click on a box that closes itself keeps it open; a left click ends it.
  EXPECT_EQ(Show(box,
                 [](wxWindow* shown) {
                   Click(shown, wxEVT_RIGHT_DOWN);
                   // Past the second the box would have closed itself.
                   PumpFor(1200);
                   Click(shown, wxEVT_LEFT_DOWN);
                 }),
            wxID_OK);
  EXPECT_FALSE(box.autoClose);
}


// The box is seen at its tile's size. (Sized by its client area before it
// was shown, GTK showed it one pixel wide: the game seemed to hang on an
// invisible box.)
TEST_F(PhaseDialogTest, TheBoxShowsAtItsTileSize) {
  PhaseDialog box(*game);
  wxRect shown;
  EXPECT_EQ(Show(box,
                 [&shown](wxWindow* window) {
                   PumpFor(200);
                   shown = window->GetScreenRect();
                   Click(window, wxEVT_LEFT_DOWN);
                 }),
            wxID_OK);
  EXPECT_EQ(shown.GetSize(), wxSize(PhaseDialog::kTileWidth, PhaseDialog::kTileHeight));
}

}  // namespace
