// The frame's own commands and keys, the control indicator of the status
// bar, a campaign battle's frame and the intro.
#include "DialogScript.h"
#include "FrameFixture.h"
#include "addons/Paths.h"
#include "cvb/Appl/MapStatus.h"
#include "xmfc/CommandIds.h"
#include "xmfc/XCCurtain.h"
#include "xmfc/XCDrawnToolBar.h"

// The second pass runs from the state the first one left, so the command has to toggle and not
// just switch roaming on. The check mark is read by sending the update event with which wx asks a
// handler for a menu item's state.
TEST_F(FrameTest, RoamingModeFlipsWithItsCheckMark) {
  for (bool roaming : {true, false}) {
    wxCommandEvent command(wxEVT_MENU, WxCommandId(1505));
    frame->ProcessWindowEvent(command);
    EXPECT_EQ(View().IsRoaming(), roaming);
    wxUpdateUIEvent update(WxCommandId(1505));
    frame->ProcessWindowEvent(update);
    EXPECT_EQ(update.GetChecked(), roaming);
  }
}

TEST_F(FrameTest, ArrowKeysScrollTheMap) {
  View().ScrollTo(5, 5);
  struct Case {
    int key, column, row;
  };
  // Each case starts where the one before left the map: from (5, 5) right to (6, 5), down to (6,
  // 6), left to (5, 6), up to (5, 5). Reordering the rows changes the expected positions. 'A'
  // stands for a key that must not scroll.
  const Case cases[] = {{WXK_RIGHT, 6, 5}, {WXK_DOWN, 6, 6}, {WXK_LEFT, 5, 6}, {WXK_UP, 5, 5}, {'A', 5, 5}};
  for (const Case& c : cases) {
    frame->OnKeyDown(c.key);
    EXPECT_EQ(View().ColumnPosition(), c.column) << c.key;
    EXPECT_EQ(View().RowPosition(), c.row) << c.key;
  }
}

TEST_F(FrameTest, ControlIndicatorCells) {
  // Indexed by state. State 0 has no cell and no picture, and the last two are not in sequence:
  // state 3 takes cell 141, state 4 cell 140.
  const int cells[5] = {-1, 138, 139, 141, 140};
  wxImage sheet(wxString::FromUTF8(LocateGameFile("Map/2DSymbols50a.png").value_or("")), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(sheet.IsOk());
  wxRect pane;
  ASSERT_TRUE(frame->StatusBar()->GetFieldRect(0, pane));
  for (int state = 0; state < 5; ++state) {
    SCOPED_TRACE(state);
    frame->StatusBar()->SetControlIcon(state);
    EXPECT_EQ(frame->StatusBar()->ControlIcon(), state);
    EXPECT_EQ(MapStatus::ControlIconCell(state), cells[state]);
    const wxBitmap picture = frame->StatusBar()->ControlPicture();
    EXPECT_EQ(picture.IsOk(), state != 0);
    if (!picture.IsOk()) continue;
    // The whole lamp, fitted into the bar: its middle has the cell's colour.
    EXPECT_LE(picture.GetHeight(), pane.height);
    const wxImage shown = picture.ConvertToImage();
    // The sheet holds 12 cells of 32 pixels to a row, and 16 leads to a cell's middle. Cell 138 is
    // column 6 of row 11, so its middle is at (208, 368).
    const int cellX = cells[state] % 12 * 32 + 16, cellY = cells[state] / 12 * 32 + 16;
    const int x = shown.GetWidth() / 2, y = shown.GetHeight() / 2;
    // The tolerance of 40 leaves room for colours blended when the picture is scaled to the bar.
    EXPECT_NEAR(shown.GetRed(x, y), sheet.GetRed(cellX, cellY), 40);
    EXPECT_NEAR(shown.GetGreen(x, y), sheet.GetGreen(cellX, cellY), 40);
    EXPECT_NEAR(shown.GetBlue(x, y), sheet.GetBlue(cellX, cellY), 40);
  }
  frame->StatusBar()->SetHexText(12, 7);
  EXPECT_EQ(Pane(1), "(12, 7)");
}

class CampaignFrameTest : public FrameTest {
 protected:
  void Configure() override {
    campaign = true;
    store.SetInt("Options", "intro", 1);  // a campaign battle has no intro all the same
  }
};

TEST_F(CampaignFrameTest, NoSaveAsNoIntroAndItsOwnTitle) {
  EXPECT_EQ(frame->MainMenu()->FindItem(WxCommandId(104)), nullptr);
  EXPECT_EQ(frame->introCover, nullptr);
  EXPECT_EQ(frame->GetTitle(), "Campaign Game");
}

class IntroFrameTest : public FrameTest {
 protected:
  void Configure() override {
    store.SetInt("Options", "intro", 1);
    script = std::make_unique<DialogScript>();
    // The answers are used in the order they are added, so the cover's must come before the phase
    // box's.
    script->Then([this](wxDialog* dialog) {
      coverName = dialog->GetName().utf8_string();
      return wxID_OK;
    });
    // Then the loaded battle's phase box.
    script->Then([](wxDialog* dialog) {
      EXPECT_EQ(dialog->GetName(), kPhaseBoxName);
      return wxID_OK;
    });
  }
  std::unique_ptr<DialogScript> script;
  std::string coverName;
};

// The dialogs have already been answered when the body starts, so it only looks at what the
// start-up left behind.
TEST_F(IntroFrameTest, CoverPictureShowsAndTheFirstPaintTakesTheCurtainAway) {
  EXPECT_TRUE(script->Done());
  EXPECT_EQ(frame->introCover, nullptr);  // gone with the first paint
  EXPECT_EQ(frame->firstShows, 1);
}

TEST_F(FrameTest, ToolbarButtonReachesTheFrame) {
  ASSERT_NE(frame->DrawnToolBar(), nullptr);
  EXPECT_FALSE(frame->DrawnToolBar()->IsButtonChecked(1615));
  // The click goes to the toolbar's own window, not to the frame. Fire mode comes on only if the
  // event travels up from there.
  wxCommandEvent click(wxEVT_MENU, 1615);
  frame->ToolBarWindow()->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(frame->IsMoveMode());
  EXPECT_TRUE(frame->DrawnToolBar()->IsButtonChecked(1615));
}

// Zoom Out greys at the farthest zoom and Zoom In at the closest, in the
// menu and on the toolbar alike.
TEST_F(FrameTest, ToolbarButtonsGreyWithTheirMenuRows) {
  XCDrawnToolBar* bar = frame->DrawnToolBar();
  ASSERT_NE(bar, nullptr);
  auto rowEnabled = [&](int id) {
    wxUpdateUIEvent probe(WxCommandId(id));
    probe.SetEventObject(frame);
    frame->ProcessWindowEvent(probe);
    // A handler that never calls Enable leaves GetSetEnabled false. wx then keeps the item as it
    // is, so that counts as enabled.
    return !probe.GetSetEnabled() || probe.GetEnabled();
  };
  for (int i = 0; i < 5; ++i) frame->ZoomOut();
  bar->UpdateButtons();
  EXPECT_FALSE(rowEnabled(1502));
  EXPECT_FALSE(bar->IsButtonEnabled(1502));
  EXPECT_TRUE(rowEnabled(1501));
  EXPECT_TRUE(bar->IsButtonEnabled(1501));
  frame->ZoomIn();
  bar->UpdateButtons();
  EXPECT_TRUE(rowEnabled(1502));
  EXPECT_TRUE(bar->IsButtonEnabled(1502));
}

TEST_F(FrameTest, ClosingStoresTheOptionsAndTheLastZoom) {
  GameOptions::TheGameOptions().last.Set(true);
  View().SetZoomType(0, 10, 10);
  frame->Destroy();
  // Destroy only schedules a top-level window for deletion, so the event loop must run before the
  // settings are read. The pointer is then cleared because the window is gone.
  PumpFor(30);
  frame = nullptr;
  // The fallback 99 makes a key that was never written fail, where a fallback of 0 would pass for
  // the zoom type set above.
  EXPECT_EQ(store.GetInt("Options", "initial").value_or(99), 0u);
  EXPECT_EQ(store.GetInt("Options", "last").value_or(99), 1u);
}
