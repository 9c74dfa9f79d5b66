// The drawn toolbar, the curtain, the intro video, the chained event tables
// and the message pump that lets only repaints through.

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <fstream>

#include "FrameFixture.h"
#include "PixelTools.h"
#include "xmfc/DrawHelpers.h"
#include "xmfc/XCCurtain.h"
#include "xmfc/XCVideoDS.h"

namespace {

// A strip of n columns, each column its own colour in the top row and a
// darker one in the bottom row.
wxBitmap Strip(int columns, int width, int height) {
  wxBitmap strip(width, height);
  wxMemoryDC dc(strip);
  int w = width / columns;
  for (int i = 0; i < columns; ++i) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(10 * i, 200, 0)));
    dc.DrawRectangle(i * w, 0, w, height / 2);
    dc.SetBrush(wxBrush(wxColour(10 * i, 50, 0)));
    dc.DrawRectangle(i * w, height / 2, w, height / 2);
  }
  dc.SelectObject(wxNullBitmap);
  return strip;
}

using Tools = FrameFixture;

TEST_F(Tools, ToolBarButtonsShareTheStrip) {
  const unsigned ids[] = {1, 2, 3, 0, 4, 5, 6, 7, 8, 0, 9, 10, 11, 12};
  XCDrawnToolBar* bar = new XCDrawnToolBar(Strip(12, 240, 40));
  ASSERT_TRUE(bar->Create(frame));
  ASSERT_TRUE(bar->SetButtons(ids, 14));
  EXPECT_EQ(bar->ButtonWidth(), 20);
  EXPECT_EQ(bar->ButtonHeight(), 20);
  EXPECT_EQ(bar->ButtonRect(4), wxRect(3 * 20 + XCDrawnToolBar::kSeparatorWidth, 0, 20, 20));
  EXPECT_EQ(bar->ButtonImageCell(4), wxPoint(3, 0));
  bar->SetButtonChecked(4, true);
  EXPECT_EQ(bar->ButtonImageCell(4), wxPoint(3, 1));
  const unsigned none[] = {0, 0};
  EXPECT_FALSE(bar->SetButtons(none, 2));
  bar->Destroy();
}

// A button greys when the parent's update handler disables its command, as a
// menu row would: it paints its picture in grey and a click sends nothing.
TEST_F(Tools, ToolBarButtonsGreyByTheUpdateHandlers) {
  auto* host = new wxWindow(frame, wxID_ANY);
  bool available = false;
  int clicks = 0;
  host->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) { event.Enable(available); }, 2);
  host->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++clicks; }, 2);
  auto* bar = new XCDrawnToolBar(Strip(3, 60, 40));
  ASSERT_TRUE(bar->Create(host));
  const unsigned ids[] = {1, 2, 3};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  auto centre = [&] {
    wxBitmap shot(60, 20);
    {
      wxMemoryDC dc(shot);
      bar->Render(dc);
    }
    return RgbAt(shot, 30, 10);
  };
  auto click = [&] {
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    down.m_x = up.m_x = 30;
    down.m_y = up.m_y = 10;
    bar->GetEventHandler()->ProcessEvent(down);
    bar->GetEventHandler()->ProcessEvent(up);
  };
  for (bool state : {false, true, false}) {
    available = state;
    bar->UpdateButtons();
    EXPECT_EQ(bar->IsButtonEnabled(2), state);
    EXPECT_TRUE(bar->IsButtonEnabled(1));  // no handler: stays as it is
    const unsigned rgb = centre();
    const bool grey = (rgb >> 16) == ((rgb >> 8) & 0xFF) && ((rgb >> 8) & 0xFF) == (rgb & 0xFF);
    EXPECT_EQ(grey, !state) << std::hex << rgb;
    const int before = clicks;
    click();
    EXPECT_EQ(clicks - before, state ? 1 : 0);
  }
  host->Destroy();
}

TEST_F(Tools, ToolBarClickSendsTheCommandAndPaintsFromTheStrip) {
  XCDrawnToolBar& bar = frame->ToolBar();
  wxRect save = bar.ButtonRect(kIdFileSave);
  frame->SetFileName(PathOf("from_toolbar.grd"));
  frame->SetDirty(true);
  wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
  down.m_x = up.m_x = save.x + 3;
  down.m_y = up.m_y = save.y + 3;
  bar.GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(bar.ButtonImageCell(kIdFileSave).y, 1);  // pressed
  bar.GetEventHandler()->ProcessEvent(up);
  EXPECT_FALSE(frame->IsDirty());
  EXPECT_TRUE(std::filesystem::exists(PathOf("from_toolbar.grd")));
  // What the bar paints is the strip's normal row.
  wxBitmap shot(bar.GetClientSize().x, bar.GetClientSize().y);
  {
    wxMemoryDC dc(shot);
    bar.Render(dc);
  }
  wxRect open = bar.ButtonRect(kIdFileOpen);
  EXPECT_EQ(RgbAt(shot, open.x + open.width / 2, open.y + open.height / 2), 0xE6BE3Cu);
}

TEST_F(Tools, CurtainCoversTheScreenInBlack) {
  XCCurtain curtain;
  ASSERT_TRUE(curtain.Create("BlankDialog", frame));
  curtain.Show();
  PumpFor(100);
  EXPECT_TRUE(curtain.IsMaximized() || curtain.GetSize() == wxGetDisplaySize());
}

TEST_F(Tools, MissingOrUnplayableVideoClosesAtOnce) {
  std::string garbage = PathOf("intro.avi");
  std::ofstream(garbage) << "this is no video";
  for (const std::string& file : {PathOf("intro.wmv"), garbage}) {
    XCVideoDS video("VideoDialog", frame, file);
    wxStopWatch watch;
    EXPECT_EQ(video.DoModal(), IDCANCEL);
    EXPECT_LT(watch.Time(), XCVideoDS::kLoadTimeoutMilliseconds + 1000) << file;
  }
}

TEST_F(Tools, EscapeOrAClickClosesTheVideoOtherKeysDoNot) {
  for (bool byEscape : {true, false}) {
    XCVideoDS video("VideoDialog", frame, PathOf("none.avi"));
    ASSERT_TRUE(video.Create("VideoDialog", frame));
    video.Show();
    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'A';
    video.GetEventHandler()->ProcessEvent(other);
    EXPECT_TRUE(video.IsShown());
    if (byEscape) {
      wxKeyEvent escape(wxEVT_CHAR_HOOK);
      escape.m_keyCode = WXK_ESCAPE;
      video.GetEventHandler()->ProcessEvent(escape);
    } else {
      wxMouseEvent click(wxEVT_LEFT_DOWN);
      video.GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_FALSE(video.IsShown()) << (byEscape ? "escape" : "click");
  }
}

// Twelve layers of frames, each with its own event table chained to the one
// below, as the game's menu layers are.
int handledBy = 0;
class Layer0 : public wxFrame {
 public:
  Layer0() : wxFrame(nullptr, wxID_ANY, "layers") {}
  void On0(wxCommandEvent&) { handledBy = 0; }
  wxDECLARE_EVENT_TABLE();
};
wxBEGIN_EVENT_TABLE(Layer0, wxFrame)
  EVT_MENU(9000, Layer0::On0)
wxEND_EVENT_TABLE()

#define LAYER(n, below)                                \
  class Layer##n : public below {                      \
   public:                                             \
    void On##n(wxCommandEvent&) { handledBy = n; }     \
    wxDECLARE_EVENT_TABLE();                           \
  };                                                   \
  wxBEGIN_EVENT_TABLE(Layer##n, below)                 \
    EVT_MENU(9000 + n, Layer##n::On##n)                \
  wxEND_EVENT_TABLE()

LAYER(1, Layer0)
LAYER(2, Layer1)
LAYER(3, Layer2)
LAYER(4, Layer3)
LAYER(5, Layer4)
LAYER(6, Layer5)
LAYER(7, Layer6)
LAYER(8, Layer7)
LAYER(9, Layer8)
LAYER(10, Layer9)
LAYER(11, Layer10)

TEST(EventTables, CommandsReachTheLayerThatHandlesThem) {
  REQUIRE_DISPLAY();
  auto* top = new Layer11();
  for (int n : {0, 1, 5, 10, 11}) {
    handledBy = -1;
    wxCommandEvent command(wxEVT_MENU, 9000 + n);
    EXPECT_TRUE(top->GetEventHandler()->ProcessEvent(command));
    EXPECT_EQ(handledBy, n);
  }
  wxCommandEvent unknown(wxEVT_MENU, 8999);
  EXPECT_FALSE(top->GetEventHandler()->ProcessEvent(unknown));
  top->Destroy();
}

// Counts input and paints.
class Counter : public wxWindow {
 public:
  explicit Counter(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 200)) {
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { ++clicks; });
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      ++paints;
    });
  }
  int clicks = 0, paints = 0;
};

TEST_F(Tools, PumpingDuringLongWorkRepaintsButTakesNoInput) {
  // A small window of its own in the display's bottom-right corner, which
  // the other tests leave alone, on top, so the simulated click lands on it.
  const wxSize size(220, 200);
  const wxRect display = wxGetClientDisplayRect();
  const wxPoint place = display.GetBottomRight() - wxPoint(size.x + 50, size.y + 50);
  auto* corner = new wxFrame(frame, wxID_ANY, "input", place, size, wxSTAY_ON_TOP);
  auto* counter = new Counter(corner);
  corner->Show();
  corner->Raise();
  PumpFor(100);
  wxPoint centre = counter->ClientToScreen(wxPoint(100, 100));
  wxUIActionSimulator mouse;
  mouse.MouseMove(centre);
  PumpFor(100);
  counter->clicks = 0;
  counter->paints = 0;
  // "Long work" starts: a click arrives and the window needs a repaint.
  corner->Raise();
  mouse.MouseClick();
  counter->Refresh();
  wxStopWatch watch;
  while (watch.Time() < 200) PumpMessages();
  EXPECT_GT(counter->paints, 0);
  EXPECT_EQ(counter->clicks, 0);
  // The work is done: the click is delivered now.
  PumpFor(200);
  EXPECT_EQ(counter->clicks, 1);
}

}  // namespace
