// The map mouse: synthetic mouse events on the view raise the window's
// callbacks and leave the cursor hex, target hex, map message and dragged
// path that the window reads.

#include <wx/event.h>

#include <string>
#include <vector>

#include "ViewGameTest.h"
#include "view/ForcesDraw.h"
#include "view/SecondPressFilter.h"

namespace {

// The callbacks in the order raised, one letter each: C cursor moved, D
// double click, R right click, M modified right click, X drag released (with
// the dragged path as the window finds it).
struct Recorder {
  std::string raised;
  std::string pathAtRelease;
  ForcesDraw* view = nullptr;

  void Cursor() { raised += 'C'; }
  void Double() { raised += 'D'; }
  void Right() { raised += 'R'; }
  void Modified() { raised += 'M'; }
  void Release() {
    raised += 'X';
    for (const auto* node = view->draggedPath.first; node; node = node->next) {
      pathAtRelease += "(" + std::to_string(node->value.column) + "," + std::to_string(node->value.row) + ")";
    }
  }
};

class MapMouse : public ViewGameTest<ForcesDraw> {
 protected:
  void SetUp() override {
    OpenGame(20, 16);
    if (!view) return;
    auto keyState = std::make_unique<FixedKeyState>();
    keys = keyState.get();
    view->SetKeyState(std::move(keyState));
    recorder.view = view;
    view->cursorMovedCallback = std::make_unique<ClassCallbackk<Recorder>>(&recorder, &Recorder::Cursor);
    view->doubleClickCallback = std::make_unique<ClassCallbackk<Recorder>>(&recorder, &Recorder::Double);
    view->rightClickCallback = std::make_unique<ClassCallbackk<Recorder>>(&recorder, &Recorder::Right);
    view->modifiedRightClickCallback = std::make_unique<ClassCallbackk<Recorder>>(&recorder, &Recorder::Modified);
    view->dragReleaseCallback = std::make_unique<ClassCallbackk<Recorder>>(&recorder, &Recorder::Release);
    view->SetCursorHex(5, 5);
  }

  void Send(wxEventType type, HexCoor hex, long time = 0) {
    wxMouseEvent event(type);
    event.SetEventObject(view);
    event.SetPosition(wxPoint(view->HexCenterX(hex.column) - view->ScrollPixelX(),
                              view->HexCenterY(hex.column, hex.row) - view->ScrollPixelY()));
    event.SetTimestamp(time);
    view->GetEventHandler()->ProcessEvent(event);
  }
  void Press(HexCoor hex, long time = 0) { Send(wxEVT_LEFT_DOWN, hex, time ? time : NextTime()); }
  void Release(HexCoor hex) { Send(wxEVT_LEFT_UP, hex); }
  void Move(HexCoor hex) { Send(wxEVT_MOTION, hex); }
  void RightPress(HexCoor hex) { Send(wxEVT_RIGHT_DOWN, hex); }
  // Presses far apart in time are never a double click.
  long NextTime() { return clock += 10000; }

  std::string Path() const {
    std::string text;
    for (const auto* node = view->draggedPath.first; node; node = node->next) {
      text += "(" + std::to_string(node->value.column) + "," + std::to_string(node->value.row) + ")";
    }
    return text;
  }
  std::string Message() const { return view->mapMessage.c_str(); }

  FixedKeyState* keys = nullptr;
  Recorder recorder;
  long clock = 0;
};

TEST_F(MapMouse, APressMovesTheCursorAndAReleaseOnThePressedHexRaisesNothing) {
  Press({7, 6});
  EXPECT_TRUE(view->HasCapture());
  Release({7, 6});
  EXPECT_FALSE(view->HasCapture());
  EXPECT_EQ(view->cursorHex, HexCoor(7, 6));
  EXPECT_EQ(view->targetHex, HexCoor(7, 6));
  EXPECT_EQ(recorder.raised, "C");
  // A press on the cursor hex moves nothing; a release elsewhere ends the drag.
  Press({7, 6});
  Release({9, 6});
  EXPECT_EQ(recorder.raised, "CX");
  EXPECT_EQ(view->targetHex, HexCoor(9, 6));
  EXPECT_EQ(view->cursorHex, HexCoor(7, 6));
}

TEST_F(MapMouse, ShiftAndAClickShowTheRangeAndTheReleaseClearsItAndTheUndoRecord) {
  game->SaveHexState(5, 5);
  ASSERT_TRUE(game->CanUndoLastMovement());
  keys->shift = true;
  Press({8, 5});
  EXPECT_EQ(Message(), "Range: 3");
  EXPECT_EQ(view->cursorHex, HexCoor(5, 5));
  Move({5, 5});
  EXPECT_EQ(Message(), "Range: 0");
  Release({5, 5});
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(view->rangeHex, HexCoor(-1, -1));
  EXPECT_FALSE(game->CanUndoLastMovement());
  EXPECT_EQ(recorder.raised, "");
}

// Shift with a path to drag, and Shift while roaming, make an ordinary press.
TEST_F(MapMouse, ShiftMakesAnOrdinaryPressWhenAPathMayBeDraggedOrWhileRoaming) {
  const struct {
    bool dragPath;
    int selected;
    bool roaming;
    const char* message;
    HexCoor cursor;
  } cases[] = {
      {false, 0, false, "Range: 2", {5, 5}},
      {true, 0, false, "Range: 2", {5, 5}},
      {true, 2, false, "", {7, 5}},
      {false, 0, true, "", {7, 5}},
  };
  keys->shift = true;
  for (const auto& c : cases) {
    view->SetCursorHex(5, 5);
    view->dragPath = c.dragPath;
    game->selectedCount = c.selected;
    if (c.roaming) view->SetRoaming();
    Press({7, 5});
    EXPECT_EQ(Message(), c.message) << c.dragPath << c.selected << c.roaming;
    EXPECT_EQ(view->cursorHex, c.cursor);
    EXPECT_FALSE(view->IsRoaming());
    Release({7, 5});
  }
}

TEST_F(MapMouse, ADragExtendsCutsBackAndRestartsAtTheCursorHex) {
  view->dragPath = true;
  game->selectedCount = 1;
  Press({5, 5});
  EXPECT_EQ(Path(), "(5,5)");
  Move({6, 5});
  Move({7, 5});
  Move({8, 4});
  EXPECT_EQ(Path(), "(5,5)(6,5)(7,5)(8,4)");
  EXPECT_NE(game->TrailMark(6, 5), 0);
  // Back over the path: cut before the hex, which is taken again only when
  // it lies next to the last hex.
  Move({6, 5});
  EXPECT_EQ(Path(), "(5,5)");
  Move({6, 5});
  Move({7, 5});
  Move({6, 5});
  EXPECT_EQ(Path(), "(5,5)(6,5)");
  Move({7, 5});
  Move({9, 5});  // a skipped hex is not taken
  EXPECT_EQ(Path(), "(5,5)(6,5)(7,5)");
  Move({5, 5});
  EXPECT_EQ(Path(), "(5,5)");
  EXPECT_EQ(game->TrailMark(6, 5), 0);
  Move({5, 6});
  Release({5, 6});
  EXPECT_EQ(recorder.raised, "X");
  EXPECT_EQ(recorder.pathAtRelease, "(5,5)(5,6)");
  EXPECT_EQ(Path(), "");
  EXPECT_EQ(game->TrailMark(5, 5), 0);
}

TEST_F(MapMouse, NoPathIsDraggedInTheMeleePhaseOrWithoutSelectedUnits) {
  view->dragPath = true;
  for (auto [phase, selected] : {std::pair{int(MeleePhase), 1}, {int(MovementPhase), 0}}) {
    recorder = {"", "", view};
    game->phase = phase;
    game->selectedCount = selected;
    Press({5, 5});
    Move({6, 5});
    Release({6, 5});
    EXPECT_EQ(recorder.raised, "X") << phase << selected;
    EXPECT_EQ(recorder.pathAtRelease, "");
  }
}

TEST_F(MapMouse, RightClicksByModifier) {
  const struct {
    bool shift, alt, rightAlt, editing;
    char raised;
  } cases[] = {
      {false, false, false, false, 'R'}, {true, false, false, false, 'M'}, {false, true, false, false, 'M'},
      {false, false, true, false, 'M'},  {true, false, false, true, 'R'},  {false, true, false, true, 'M'},
      {false, false, true, true, 'M'},
  };
  for (const auto& c : cases) {
    recorder.raised.clear();
    *keys = {};
    keys->shift = c.shift, keys->alt = c.alt, keys->rightAlt = c.rightAlt;
    view->showAll = c.editing;
    RightPress({9, 7});
    EXPECT_EQ(recorder.raised, std::string(1, c.raised)) << c.shift << c.alt << c.rightAlt << c.editing;
    EXPECT_EQ(view->targetHex, HexCoor(9, 7));
    EXPECT_EQ(view->cursorHex, HexCoor(5, 5));
  }
}

TEST_F(MapMouse, RoamingMovesTheCursorWithTheMouseUntilAPress) {
  view->SetRoaming();
  Move({6, 6});
  Move({6, 6});
  Move({7, 6});
  EXPECT_EQ(recorder.raised, "CC");
  EXPECT_EQ(view->cursorHex, HexCoor(7, 6));
  Press({7, 6});
  Release({7, 6});
  Move({9, 9});
  EXPECT_FALSE(view->IsRoaming());
  EXPECT_EQ(view->cursorHex, HexCoor(7, 6));
}

// wxGTK's double click: press, release, press, double click, release. The
// second press is dropped: with Shift held it would show the read-out again.
TEST_F(MapMouse, ADoubleClickIsOnePressThenTheDoubleClick) {
  Press({8, 8}, 1000);
  Release({8, 8});
  keys->shift = true;
  Press({8, 8}, 1100);
  EXPECT_EQ(Message(), "");
  Send(wxEVT_LEFT_DCLICK, {8, 8});
  Release({8, 8});
  EXPECT_EQ(recorder.raised, "CD");
  EXPECT_FALSE(view->HasCapture());
}

TEST(SecondPressFilter, PairsPressesByTimeAndDistanceAndStartsAfreshAfterAPair) {
  SecondPressFilter filter(400, 4);
  EXPECT_FALSE(filter.IsSecondPress(1000, 10, 10));
  EXPECT_TRUE(filter.IsSecondPress(1300, 12, 9));
  EXPECT_FALSE(filter.IsSecondPress(1400, 12, 9));  // a third press starts over
  EXPECT_FALSE(filter.IsSecondPress(2000, 12, 9));  // too late
  EXPECT_FALSE(filter.IsSecondPress(2100, 30, 9));  // too far
  EXPECT_TRUE(filter.IsSecondPress(2200, 31, 9));
}

TEST_F(MapMouse, TheEditingReadOutShowsStepsAndCostOfThePathSearch) {
  view->showAll = true;
  Put(5, 5, "Reyes's Musketeers");
  keys->shift = true;
  Press({7, 5});
  const std::string shown = Message();
  EXPECT_EQ(shown.rfind("R: 2 / ", 0), 0u) << shown;
  Release({7, 5});
  EXPECT_EQ(Message(), "");
  // Outside the map's reach the search finds no path.
  game->Hex(9, 9).terrain = 0;
  view->SetCursorHex(9, 8);
  Press({9, 9});
  EXPECT_EQ(Message(), "R: 1 / -1 C: 0");
  Release({9, 9});
}

}  // namespace
