// The map viewer: shows a map, or a scenario's map with its units, of the
// home folder in the main map view, until the game window stands. Runs from the home folder; the
// argument names the file ("Maps/Brackwater.map", "Scenarios/MorrowKeep.scn";
// the bundled battle without one). Keys 1-5 choose the zoom type, S the
// season, O the hex outlines, C the contours, L the labels, E the elevations,
// G the coordinates, U the units, T leaders on top, Y the unit symbol style,
// H the next highlight mode, D division colours, N unit strength, M combat
// modifiers, V the visible hexes from the cursor, A the computer's orders,
// K night shading,
// P a snapshot of the whole map, B the cursor blink, Escape ends; a click
// moves the cursor, roaming (R) lets it follow the mouse, a right click names
// the hex; Shift and a click show the range.

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Map/MapFile.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Logging.h"
#include "addons/Paths.h"
#include "addons/Startup.h"
#include "addons/Callback.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/WxUi.h"

namespace {

constexpr char kDefaultFile[] = "Scenarios/MorrowKeep.scn";
constexpr char kZoomNames[kZoomTypeCount][24] = {"2D 50 %", "2D 100 %", "2D 200 %", "3D 50 %", "3D 100 %"};
constexpr char kSeasonNames[5][12] = {"no season", "snow", "frozen", "autumn", "arid"};

std::string fileToOpen = kDefaultFile;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The map of the file: a map file is read as it is, anything else as a scenario or battle.
class LoadedMap {
 public:
  bool Load(const std::string& path, std::string& error) {
    if (EndsWith(path, ".map")) {
      mapPath = path;
      plain = std::make_unique<Map>();
      return LoadMapFile(*plain, path, &error);
    }
    CharString errorText;
    game = LoadBattle<Control>(path, true, nullptr, errorText);
    error = errorText.c_str();
    return game != nullptr;
  }
  const Map* Get() const { return game ? static_cast<const Map*>(game.get()) : plain.get(); }
  Control* Game() const { return game.get(); }
  // The map's file name, which names its background picture.
  std::string MapName() const { return game ? game->mapPath.c_str() : mapPath; }

 private:
  std::unique_ptr<Map> plain;
  std::unique_ptr<Control> game;
  std::string mapPath;
};

// The main map view with a season of its own, which the S key steps through
// (a battle starts with its own).
class ViewerView : public Draw {
 public:
  using Draw::Draw;
  int GetSeason() override { return season < 0 ? Draw::GetSeason() : season; }
  void NextSeason() {
    season = (GetSeason() + 1) % 5;
    ReloadSeasonImages();
  }

 private:
  int season = -1;
};

class ViewerFrame : public wxFrame {
 public:
  ViewerFrame(const std::string& name, const Map* map, Control* game)
      : wxFrame(nullptr, wxID_ANY, "Map viewer - " + wxString::FromUTF8(name)), name(name) {
    view = new ViewerView(map, game);
    view->Create(this);
    // A battle's hexes are shown in the hex panel, docked left.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (game) {
      panel = new HexInfo(game, view);
      panel->Create(this);
      panel->SetMinSize(wxSize(HexInfo::kDockedWidth, -1));
      row->Add(panel, 0, wxEXPAND);
    }
    row->Add(view, 1, wxEXPAND);
    SetSizer(row);
    CreateStatusBar(2);
    // The hex read-out is short; the key list takes the rest of the line.
    const int statusWidths[] = {230, -1};
    SetStatusWidths(2, statusWidths);
    const wxSize screen = wxGetDisplaySize();
    SetSize(screen.x / 10, screen.y / 10, screen.x * 4 / 5, screen.y * 4 / 5);
    Bind(wxEVT_CHAR_HOOK, &ViewerFrame::OnKey, this);
    view->cursorMovedCallback = std::make_unique<ClassCallbackk<ViewerFrame>>(this, &ViewerFrame::CursorMoved);
    view->rightClickCallback = std::make_unique<ClassCallbackk<ViewerFrame>>(this, &ViewerFrame::ShowTarget);
    view->modifiedRightClickCallback = std::make_unique<ClassCallbackk<ViewerFrame>>(this, &ViewerFrame::ShowTarget);
    ShowState();
  }

  void Start(const std::string& mapName) {
    view->mapName = mapName.c_str();
    view->ResetView();
    if (panel) panel->SetHex(view->cursorHex.column, view->cursorHex.row);
    view->SetFocus();
  }

 private:
  void OnKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const HexCoor centre = view->PointToHex(view->ScrollPixelX() + view->GetClientSize().x / 2,
                                            view->ScrollPixelY() + view->GetClientSize().y / 2);
    if (key >= '1' && key <= '5') view->SetZoomType(key - '1', centre.column, centre.row);
    else if (key == 'O') view->ToggleOutlines();
    else if (key == 'C') view->ToggleContours();
    else if (key == 'S') view->NextSeason();
    else if (key == 'L') view->SetLabels(!view->labelsShown);
    else if (key == 'E') view->ToggleElevations();
    else if (key == 'G') view->ToggleCoordinates();
    else if (key == 'P') SaveSnapshot();
    else if (key == 'B') view->ToggleBlink();
    else if (key == 'U') view->ToggleUnitsShown();
    else if (key == 'T') view->SetLeadersOnTop(!view->leadersOnTop);
    else if (key == 'Y') NextSymbolStyle();
    else if (key == 'H') NextHighlight();
    else if (key == 'D') view->SetDivisionColors(!view->divisionColours);
    else if (key == 'N') ToggleOverlay(&MapState::showUnitStrength);
    else if (key == 'M') ToggleOverlay(&MapState::showCombatModifiers);
    else if (key == 'R') view->IsRoaming() ? view->ClearRoaming() : view->SetRoaming();
    else if (key == 'V') view->ToggleOverlay(Draw::kOverlayVisibleHexes);
    else if (key == 'A') view->ToggleAIOrders();
    else if (key == 'K') view->SetNightShading(!view->nightShading);
    else if (key == WXK_ESCAPE) Close();
    else event.Skip();
    ShowState();
  }

  // The whole map as a picture in the temporary folder.
  void SaveSnapshot() {
    const std::string path = (std::filesystem::temp_directory_path() / "viewer-snapshot.png").string();
    try {
      view->SaveSnapshot(path);
      SetStatusText("Snapshot saved as " + wxString::FromUTF8(path), 0);
    } catch (const std::runtime_error& error) {
      wxMessageBox(error.what(), "Map viewer", wxOK | wxICON_ERROR);
    }
  }

  // The highlight modes in turn, then none.
  void NextHighlight() {
    const int next = view->highlightMode + 1;
    if (next >= kHighlightModeCount) view->ToggleHighlight(view->highlightMode);
    else view->ToggleHighlight(next);
  }

  void ToggleOverlay(bool MapState::*overlay) {
    const bool on = !(view->*overlay);
    view->KeepOnlyOverlay(overlay);
    view->*overlay = on;
    view->Redraw();
  }

  void NextSymbolStyle() {
    view->unitSymbols = (view->unitSymbols + 1) % kSymbolStyleCount;
    view->Redraw();
  }

  // A right click names the hex it was made on, as the game's commands will read it.
  void ShowTarget() {
    const HexCoor& hex = view->targetHex;
    wxString text = wxString::Format("Target %d, %d", hex.column, hex.row);
    if (const MapUnit* top = view->TopUnit(hex.column, hex.row)) text += "  " + wxString::FromUTF8(top->Name().c_str());
    SetStatusText(text, 0);
  }

  void CursorMoved() {
    if (panel) panel->SetHex(view->cursorHex.column, view->cursorHex.row);
    ShowState();
  }

  void ShowState() {
    const Map& map = *view->map;
    const HexCoor& hex = view->cursorHex;
    wxString text = wxString::Format("Hex %d, %d", hex.column, hex.row);
    if (map.IsOnMap(hex.column, hex.row)) {
      text += wxString::Format("  %s  level %d", map.TerrainLabelAt(hex.column, hex.row),
                               map.ElevationLevel(hex.column, hex.row));
      if (const MapUnit* top = view->TopUnit(hex.column, hex.row)) text += "  " + wxString::FromUTF8(top->Name().c_str());
    }
    SetStatusText(text, 0);
    SetStatusText(wxString::Format("%s, %s   1-5 zoom  S season  O outlines  C contours  L labels  "
                                   "E heights  G coords  U units  T leaders  Y symbols  H highlight %d  D divisions  N strength  M modifiers  "
                                   "V visible  A orders  K night  R roam  B blink  Esc quit",
                                   kZoomNames[view->zoomType], kSeasonNames[view->GetSeason()], view->highlightMode),
                  1);
  }

  std::string name;
  ViewerView* view = nullptr;
  HexInfo* panel = nullptr;
};

class ViewerApp : public wxApp {
 public:
  bool OnInit() override {
    InstallWxUi();
    std::string error;
    if (!loaded.Load(fileToOpen, error)) {
      wxMessageBox(wxString::FromUTF8(error.empty() ? fileToOpen + " cannot be read" : error),
                   "Map viewer - " + wxString::FromUTF8(fileToOpen), wxOK | wxICON_ERROR);
      return false;
    }
    auto* frame = new ViewerFrame(fileToOpen, loaded.Get(), loaded.Game());
    frame->Show();
    frame->Start(loaded.MapName());
    return true;
  }

 private:
  LoadedMap loaded;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(ViewerApp);

int main(int argc, char** argv) {
  RouteWxDiagnosticsToStderr();
  StartupSettings settings = StartupSettingsFromMain(argc, argv);
  settings.logFiles = LogFileSet::ScenarioEditor;
  settings.versionText = "1.0";
  if (!StartupServices(settings)) return 1;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  for (const std::string& argument : settings.arguments)
    if (!argument.empty() && argument[0] != '-') fileToOpen = argument;
  return wxEntry(argc, argv);
}
