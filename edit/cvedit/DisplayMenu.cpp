#include "DisplayMenu.h"

#include "view/Draw.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kZoomIn = 1501, kZoomOut = 1502;
constexpr int kFirstZoomCommand = 921;

}  // namespace

DisplayMenu::DisplayMenu(std::unique_ptr<Control> scenario) : UnitsMenu(std::move(scenario)) {
  WireCommands({901, 902, 903, 904, 905, 910, 911, 916, 921, 922, 923, 924, 925, kZoomIn, kZoomOut});
}

wxBEGIN_EVENT_TABLE(DisplayMenu, UnitsMenu)
  EVT_MENU_RANGE(WxCommandId(901), WxCommandId(925), DisplayMenu::OnViewCommand)
  EVT_MENU_RANGE(WxCommandId(kZoomIn), WxCommandId(kZoomOut), DisplayMenu::OnViewCommand)
  EVT_UPDATE_UI_RANGE(WxCommandId(901), WxCommandId(925), DisplayMenu::OnUpdateView)
wxEND_EVENT_TABLE()

int DisplayMenu::OnCreate() {
  if (UnitsMenu::OnCreate() != 0) return -1;
  int type = InitialZoomType(Options());
  if (type >= 3 && !Has3DSymbols()) type = 2;
  SelectZoom(type);
  MapView()->Bind(wxEVT_MOUSEWHEEL, &DisplayMenu::OnWheel, this);
  return 0;
}

void DisplayMenu::OnViewCommand(wxCommandEvent& event) {
  const int id = CommandIdOf(event.GetId());
  if (!IsWired(id)) {
    event.Skip();
    return;
  }
  RunViewCommand(id);
}

void DisplayMenu::OnUpdateView(wxUpdateUIEvent& event) {
  const int id = CommandIdOf(event.GetId());
  if (!IsWired(id)) {
    event.Skip();
    return;
  }
  event.Enable(true);
  event.Check(IsViewChecked(id));
}

void DisplayMenu::OnWheel(wxMouseEvent& event) {
  if (!Options().wheel.Get() || event.GetWheelRotation() == 0) return;
  RunViewCommand(event.GetWheelRotation() > 0 ? kZoomIn : kZoomOut);
}

void DisplayMenu::RunViewCommand(int id) {
  Draw* view = MapView();
  EditorOptionSet& o = Options();
  switch (id) {
    case 901: view->ToggleUnitsShown(); break;
    case 902: o.bases.Set(!o.bases.Get()); break;
    case 903: o.flags.Set(!o.flags.Get()); break;
    case 904: o.leaders.Set(!o.leaders.Get()); break;
    case 905: view->ToggleObjectives(); break;
    case 910: ToggleFullScreen(); break;
    case 911: view->SetLabels(!view->labelsShown); break;
    case 916: o.colors.Set(!o.colors.Get()); break;
    case kZoomIn: SelectZoom(view->zoomType + 1); break;
    case kZoomOut: SelectZoom(view->zoomType - 1); break;
    default:
      if (id >= kFirstZoomCommand && id <= kFirstZoomCommand + 4) SelectZoom(id - kFirstZoomCommand);
      break;
  }
}

bool DisplayMenu::IsViewChecked(int id) const {
  const Draw* view = MapView();
  switch (id) {
    case 901: return !view->unitsShown;
    case 902: return !Options().bases.Get();
    case 903: return !Options().flags.Get();
    case 904: return Options().leaders.Get();
    case 905: return view->objectivesShown;
    case 910: return IsFullScreen();
    case 911: return view->labelsShown;
    case 916: return Options().colors.Get();
    default: return id >= kFirstZoomCommand && id <= kFirstZoomCommand + 4 && view->zoomType == id - kFirstZoomCommand;
  }
}

}  // namespace cvedit
