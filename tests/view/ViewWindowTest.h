#pragma once
// A map view of a given layer on an 800 x 600 client (or one a fixture sets) over a map of the test,
// with the home folder of the game's own data; skipped without a display.

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>

#include "GuiTest.h"
#include "addons/Startup.h"
#include "Base/Map/Map.h"

template <class View>
class ViewWindowTest : public testing::Test {
 protected:
  // Builds the view over the map (given the extra constructor arguments).
  template <class... Args>
  void Open(const Map& map, Args... args) {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    const wxSize display = wxGetDisplaySize();
    frame = new wxFrame(nullptr, wxID_ANY, "map view test", wxPoint(display.x / 20, display.y / 20));
    view = new View(&map, args...);
    view->Create(frame);
    frame->SetClientSize(clientSize);
    view->SetSize(clientSize);
    frame->Show();
    PumpFor(30);
    view->ResetView();
  }

  void TearDown() override {
    if (!frame) return;
    _GameHomeDirectory = savedHome;
    frame->Destroy();
    PumpFor(20);
  }

  wxSize clientSize{800, 600};
  wxFrame* frame = nullptr;
  View* view = nullptr;
  std::string savedHome;
};
