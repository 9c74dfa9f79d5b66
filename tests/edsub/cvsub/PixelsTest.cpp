/*
 * Reads pixels from the map view's back buffer and from the Jump Map miniature to check what the
 * submap editor paints, and checks how the Jump Map box moves the view and closes. The rectangle
 * comes from two clicks: the left one on 5, 4 and the right one on 20, 15 give hexes 4, 4 to 20,
 * 15. A dialog step must be queued before RunCommand, which returns only once the modal box has
 * closed. Values a step captures by reference are therefore ready to compare on the next line. A
 * step that returns wxID_NONE lets the box show for real, so it must also queue the event that
 * ends it.
 */
#include "SubmapEditorFixture.h"
#include "cvb/Dialogs/JumpDialog.h"

#include <wx/button.h>

namespace {

using SubmapPixels = SubmapEditorFixture;

// Sums the three colour channels, giving 0 for black up to 765 for white; the order of the
// channels makes no difference.
int Brightness(XCColour colour) { return int((colour >> 16) & 0xFF) + int((colour >> 8) & 0xFF) + int(colour & 0xFF); }

// The back buffer's pixel at the centre of a hex.
XCColour CentrePixel(MapEdit& view, int column, int row) {
  // HexCenter counts in pixels of the whole map, while the back buffer holds only the scrolled
  // part, so the scroll offset is taken off. The hex must be in view for the pixel to exist.
  const MapPoint centre = view.HexCenter(column, row);
  return view.BackBuffer()->Pixel(centre.x - view.ScrollPixelX(), centre.y - view.ScrollPixelY());
}

TEST_F(SubmapPixels, HexesOutsideTheRectangleAreShadedThoseInsideNot) {
  OpenBrackwater();
  MapEdit& view = window->View();
  // The probes lie around the rectangle 4, 4 to 20, 15: 2, 2 is off the corner, column 3 just left
  // of it, column 22 to the right and row 17 below. The inside probes include both corner hexes,
  // so a rectangle one hex too small would fail.
  const HexCoor outside[] = {{2, 2}, {3, 10}, {22, 8}, {10, 17}};
  const HexCoor inside[] = {{4, 4}, {10, 10}, {20, 15}, {13, 6}};
  view.Redraw();
  std::vector<XCColour> before;
  // Both groups go into one list, outside first, so inside probe i is found at index 4 + i below.
  // The colours must be taken before the clicks, while the submap still covers the whole map.
  for (const HexCoor& hex : outside) before.push_back(CentrePixel(view, hex.column, hex.row));
  for (const HexCoor& hex : inside) before.push_back(CentrePixel(view, hex.column, hex.row));

  Click(5, 4);
  Click(20, 15, true);
  view.SetCursorHex(30, 25);  // the cursor outline away from the probes
  PumpFor(20);
  for (std::size_t i = 0; i < std::size(outside); ++i) {
    const XCColour now = CentrePixel(view, outside[i].column, outside[i].row);
    // Shading has to take away more than a quarter of the brightness: a pixel of 600 must fall
    // below 450. Inside the rectangle the colour must stay exactly the same.
    EXPECT_LT(Brightness(now), Brightness(before[i]) * 3 / 4) << outside[i].column << "," << outside[i].row;
  }
  for (std::size_t i = 0; i < std::size(inside); ++i) {
    EXPECT_EQ(CentrePixel(view, inside[i].column, inside[i].row), before[std::size(outside) + i])
        << inside[i].column << "," << inside[i].row;
  }
}

TEST_F(SubmapPixels, TheJumpMiniatureFramesTheRectangleAndItsClickMovesViewAndCursor) {
  OpenBrackwater();
  Click(5, 4);
  Click(20, 15, true);
  MapEdit& view = window->View();
  const Map& map = window->MasterMap();
  HexCoor target;
  dialogs.Then([&](wxDialog* dialog) {
    auto* jump = dynamic_cast<JumpDialog*>(dialog);
    // ASSERT_NE cannot be used in a lambda that returns a value, so a failed cast is reported and
    // the box is then cancelled by hand.
    EXPECT_NE(jump, nullptr);
    if (!jump) return wxID_CANCEL;
    EXPECT_EQ(jump->GetSize().x, JumpDialog::BoxSize(map.columns, map.rows).x);
    jump->Render();
    const wxSize client = jump->MiniatureSize();
    const XCSurface& picture = *jump->Picture();
    const int w = client.x, h = client.y;
    // The frame's far edges lie after the last column and row, hence 21 and 16 for a rectangle
    // ending at 20, 15. With 40 columns and a miniature 320 pixels wide, left is 320 * 4 / 40 = 32
    // and right is 168. Integer division must round as the drawing does, since single pixels are
    // probed.
    const int left = w * 4 / map.columns, right = w * 21 / map.columns;
    const int top = h * 4 / map.rows, bottom = h * 16 / map.rows;
    const XCColour green = XCRgb(0, 255, 0);
    EXPECT_EQ(picture.Pixel((left + right) / 2, top), green);
    EXPECT_EQ(picture.Pixel((left + right) / 2, bottom), green);
    EXPECT_EQ(picture.Pixel(left, (top + bottom) / 2), green);
    EXPECT_EQ(picture.Pixel(right, (top + bottom) / 2), green);
    EXPECT_NE(picture.Pixel((left + right) / 2, (top + bottom) / 2), green);
    // A click at three quarters across and down.
    const int x = w * 3 / 4, y = h * 3 / 4;
    // The expected hex is worked out before the click, from miniature pixel to map pixel to hex,
    // so it holds for whatever size the miniature has.
    const MapPoint point = *JumpDialog::MapPointAt(x, y, client, view.MapPixelWidth(), view.MapPixelHeight());
    target = view.PointToHex(point.x, point.y);
    jump->ClickAt(x, y);
    return wxID_OK;
  });
  window->RunCommand(kIdJumpMap);
  ASSERT_TRUE(dialogs.Done());
  EXPECT_EQ(view.cursorHex, target);
  // The view must scroll to the position it would choose itself to centre the target, which near
  // the map's edge need not put the hex in the middle.
  const HexCoor first = view.CentredScrollPosition(target.column, target.row);
  EXPECT_EQ(view.ColumnPosition(), first.column);
  EXPECT_EQ(view.RowPosition(), first.row);
  EXPECT_EQ(view.ClickedHex(), target);
}

// The box carries OK and Cancel below the miniature; OK without a click on
// the map closes it and jumps nowhere.
TEST_F(SubmapPixels, TheJumpMapHasOkAndCancelBelowTheMiniature) {
  OpenBrackwater();
  MapEdit& view = window->View();
  const HexCoor before = view.cursorHex;
  bool sent = false;
  dialogs.Then([&](wxDialog* dialog) {
    // The step may be called again for the same box; the checks and the press must happen only
    // once.
    if (sent) return wxID_NONE;
    sent = true;
    auto* jump = dynamic_cast<JumpDialog*>(dialog);
    EXPECT_NE(jump, nullptr);
    if (!jump) return wxID_CANCEL;
    const wxSize miniature = jump->MiniatureSize();
    EXPECT_GT(miniature.y, 100);
    for (const int id : {wxID_OK, wxID_CANCEL}) {
      wxWindow* button = jump->FindWindow(id);
      EXPECT_NE(dynamic_cast<wxButton*>(button), nullptr) << id;
      if (!button) continue;
      EXPECT_TRUE(button->IsShown()) << id;
      EXPECT_GE(button->GetPosition().y, miniature.y) << id;
      // Together with the check above, this keeps each button between the miniature's lower edge
      // and the bottom of the box, so neither is covered nor cut off.
      EXPECT_LE(button->GetRect().GetBottom(), jump->GetClientSize().y) << id;
    }
    // The press is deferred because the box is not modal yet while the step runs; it arrives once
    // the modal loop handles events.
    jump->CallAfter([jump] {
      wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
      press.SetEventObject(jump->FindWindow(wxID_OK));
      jump->ProcessWindowEvent(press);
      // If OK did not end the box, RunCommand would never return and the test would hang, so the
      // failure is recorded and the box closed by force.
      if (jump->IsModal()) {
        ADD_FAILURE() << "OK left the Jump Map open";
        jump->EndModal(wxID_CANCEL);
      }
    });
    return wxID_NONE;  // shown for real, until OK
  });
  window->RunCommand(kIdJumpMap);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(view.cursorHex, before);
}

// Esc closes the Jump Map box and jumps nowhere.
TEST_F(SubmapPixels, EscClosesTheJumpMap) {
  OpenBrackwater();
  MapEdit& view = window->View();
  const HexCoor before = view.cursorHex;
  bool sent = false;
  const DialogScript::Step pressEscape = [&](wxDialog* dialog) {
    if (!sent) {
      dialog->CallAfter([dialog] {
        // The key goes in as a char hook event, the one wxDialog handles Esc in, so no real
        // keyboard focus is needed.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(dialog);
        dialog->ProcessWindowEvent(escape);
        if (auto* box = dynamic_cast<wxDialog*>(dialog); box && box->IsModal()) {
          ADD_FAILURE() << "Esc left the Jump Map open";
          box->EndModal(wxID_CANCEL);
        }
      });
    }
    sent = true;
    return wxID_NONE;  // shown for real, until Esc
  };
  dialogs.Then(pressEscape);
  window->RunCommand(kIdJumpMap);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(view.cursorHex, before);
}

TEST(JumpDialogBox, SizeFollowsTheMapsShape) {
  struct Case {
    int columns, rows, width, height;
  };
  // The number of hexes counts as well as the proportions: 80 x 60 and 40 x 30 are both 4 to 3,
  // yet their boxes are 499 x 450 and 333 x 300.
  const Case cases[] = {
      {120, 60, 800, 480}, {40, 80, 250, 600}, {50, 40, 312, 300}, {80, 60, 499, 450}, {40, 30, 333, 300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JumpDialog::BoxSize(c.columns, c.rows), wxSize(c.width, c.height)) << c.columns << "x" << c.rows;
  }
}

}  // namespace
