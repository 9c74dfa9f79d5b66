// The floor of the start benchmark: a bare wxWidgets frame that shows itself
// and paints once, built with the same toolkit and flags as the game.

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

namespace {

class BareFrame : public wxFrame {
 public:
  BareFrame() : wxFrame(nullptr, wxID_ANY, "Bare Frame") {
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
    });
  }
};

class BareApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new BareFrame();
    frame->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(BareApp);
