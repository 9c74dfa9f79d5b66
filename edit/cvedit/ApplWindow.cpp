/*
 * Builds the editor's main frame and keeps the map view, hex panel and status bar on the same hex
 * and selection of one game. The constructor makes the objects, OnCreate creates their windows,
 * and Destroy saves the options before the destructor takes the parts down. Cursor moves reach
 * OnCursorMoved, which feeds the panel through UpdateCursorHex; the panel's selection then reaches
 * the map through UpdateSelection. Size events and full-screen changes share one layout path,
 * OnSize.
 */
#include "ApplWindow.h"

#include <wx/accel.h>
#include <wx/display.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "Ai/Control/Control.h"
#include "EditorResources.h"
#include "StartUp.h"
#include "UnitDialog.h"
#include "addons/UiServices.h"
#include "cvb/Appl/FrameLayout.h"
#include "cvb/Appl/FrameStart.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "view/KeyState.h"
#include "xmfc/CommandIds.h"
#include "xmfc/ScrollAxis.h"
#include "xmfc/XCDrawnToolBar.h"

namespace cvedit {

namespace {

constexpr int kOrganisationHighlight = 10;
constexpr int kMaxSelection = 128;

}  // namespace

const MapUnit* ApplWindow::UnitInStack(HexCoor hex, int row) const {
  if (!game->IsOnMap(hex.column, hex.row)) return nullptr;
  // Row 0 is the first unit of the stack; a row past the end runs off the list and gives null.
  auto* node = game->UnitsAt(hex.column, hex.row).first;
  for (int i = 0; node && i < row; ++i) node = node->next;
  return node ? &node->value : nullptr;
}

bool ModifierKeys::IsControlDown() const { return wxGetKeyState(WXK_CONTROL); }
bool ModifierKeys::IsRightAltDown() const { return MakeKeyboardState()->IsRightAltDown(); }
bool ModifierKeys::IsAltDown() const { return MakeKeyboardState()->IsAltDown(); }

ApplWindow::ApplWindow(std::unique_ptr<Control> scenario)
    : XCWindow(nullptr, kEditorCaption, CharString()),
      game(scenario ? std::move(scenario) : Control::Create()),
      keys(std::make_unique<ModifierKeys>()) {
  mapView = new Draw(static_cast<const Map*>(game.get()), game.get());
  hexInfo = new HexInfo(game.get(), mapView);
  hexInfo->SetSelectionCallback(std::make_unique<ClassCallbackk<ApplWindow>>(this, &ApplWindow::UpdateSelection));
  unitDialog = new UnitDialog(game.get());
  WireCommands({1701, 1503});
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateStatusText(); }, refusalTimer.GetId());
}

ApplWindow::~ApplWindow() {
  // The windows read the game: they go first, the game after them.
  delete mapView;
  mapView = nullptr;
  DestroyToolBar();
  delete hexInfo;
  hexInfo = nullptr;
  DetachStatusBar(*this, statusBar);
  if (unitDialog) unitDialog->Destroy();
  unitDialog = nullptr;
  reachableHexes.Clear();
  // The frame deletes a menu bar it still holds, so the bar is detached before it is deleted here.
  SetMenuBar(nullptr);
  delete mainMenu;
  mainMenu = nullptr;
  for (GameOptions::SerializedOptionBase* option : Options().InRegistrationOrder()) option->RemoveChangeCallback();
  optionRegistry.reset();
  game.reset();
}

// Entries are tried in order until a handler takes the event. The update entry for 1701 therefore
// has to stand before the range 101 to 1999, or OnUpdateCommand would take its updates and the
// check mark would not follow the mode.
wxBEGIN_EVENT_TABLE(ApplWindow, XCWindow)
  EVT_SIZE(ApplWindow::OnSizeEvent)
  EVT_KEY_DOWN(ApplWindow::OnKeyDownEvent)
  EVT_MENU(WxCommandId(1701), ApplWindow::OnPlacingCommand)
  EVT_UPDATE_UI(WxCommandId(1701), ApplWindow::OnUpdatePlacing)
  EVT_MENU(WxCommandId(1503), ApplWindow::OnFollowMouseCommand)
  EVT_UPDATE_UI_RANGE(WxCommandId(101), WxCommandId(1999), ApplWindow::OnUpdateCommand)
  EVT_UPDATE_UI(WxCommandId(40005), ApplWindow::OnUpdateCommand)
wxEND_EVENT_TABLE()

void ApplWindow::OnSizeEvent(wxSizeEvent&) {
  const wxSize client = GetClientSize();
  OnSize(client.x, client.y);
}

void ApplWindow::OnKeyDownEvent(wxKeyEvent& event) {
  // The arrow keys scroll the map by one line.
  const int key = event.GetKeyCode();
  const int dx = key == WXK_LEFT ? -1 : key == WXK_RIGHT ? 1 : 0;
  const int dy = key == WXK_UP ? -1 : key == WXK_DOWN ? 1 : 0;
  if (mapView && dx) mapView->HorizontalAction(dx < 0 ? ScrollAction::LineBack : ScrollAction::LineForward);
  if (mapView && dy) mapView->VerticalAction(dy < 0 ? ScrollAction::LineBack : ScrollAction::LineForward);
  event.Skip();
}

// A menu item no layer handles yet is shown greyed.
void ApplWindow::OnUpdateCommand(wxUpdateUIEvent& event) {
  event.Enable(IsWired(CommandIdOf(event.GetId())));
}

void ApplWindow::OnUpdatePlacing(wxUpdateUIEvent& event) {
  // The mode is read anew on each update event, so the check mark, button and cursor also follow a
  // held Control key, which sends no command.
  event.Check(IsMoveMode());
  if (toolBar) toolBar->SetButtonChecked(1701, IsMoveMode());
  ApplyCursor();
}

void ApplWindow::OnFollowMouseCommand(wxCommandEvent&) { mapView->SetRoaming(); }

int ApplWindow::OnCreate() {
  if (!GetHandle()) return -1;
  has3DSymbols = Has3DSymbolSheets();
  if (!mapView->Create(this)) return -1;
  RunAfterFirstPaint(*mapView, *this, firstPaintPending, [this] { OnFirstPaint(); });
  InstallViewCallbacks();
  RegisterOptions();
  statusBar = AttachStatusBar(*this);
  CreateToolBar();
  hexInfo->Create(this);
  unitDialog->Create(this);
  LoadMainMenu();
  CreateDialogs();
  // Comes last because OnSize ignores calls without a map window and places the toolbar and panel,
  // which have to exist by now.
  Relayout();
  return 0;
}

void ApplWindow::InstallViewCallbacks() {
  // The editor sees every unit; its roaming mode is command 1503.
  mapView->showAll = true;
  mapView->cursorMovedCallback = std::make_unique<ClassCallbackk<ApplWindow>>(this, &ApplWindow::OnCursorMoved);
  mapView->doubleClickCallback = std::make_unique<ClassCallbackk<ApplWindow>>(this, &ApplWindow::OnDoubleClick);
}

void ApplWindow::OnCursorMoved() {
  ClearSightMarker();
  UpdateCursorHex();
}

void ApplWindow::OnDoubleClick() { hexInfo->ToggleSelectAll();
}

void ApplWindow::LoadMainMenu() {
  // The menu builder's lambda holds this set by reference, so it may run only while LoadMainMenu
  // does.
  const std::set<int> pruned = PrunedMenuItems(InstalledMenuConditions());
  mainMenu = BuildMenuBar(EditorMenuRows(), [this, &pruned](wxMenu& menu, const MenuRow& row) {
    if (pruned.count(row.id)) return;
    menu.Append(WxCommandId(row.id), wxString::FromUTF8(row.text), wxString::FromUTF8(EditorPrompt(row.id)),
                CarriesCheckMark(*this, row.id) ? wxITEM_CHECK : wxITEM_NORMAL);
  });
  SetMenuBar(mainMenu);
  std::vector<wxAcceleratorEntry> keysTable;
  for (const AccelRow& row : EditorAccelRows()) keysTable.emplace_back(row.flags, row.key, WxCommandId(row.command));
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keysTable.size()), keysTable.data()));
}

void ApplWindow::OnFirstPaint() {
  if (!firstPaintPending) return;
  // Cleared before the call, so a paint caused by OnFirstShow does not run it a second time.
  firstPaintPending = false;
  OnFirstShow();
}

bool ApplWindow::Destroy() {
  // The flag keeps a repeated call from saving the options and destroying the dialogs again. Both
  // happen here, while the view and the game still exist.
  if (!destroyed) {
    destroyed = true;
    refusalTimer.Stop();
    SaveOptions();
    DestroyDialogs();
  }
  return XCWindow::Destroy();
}

void ApplWindow::ResetViews() {
  mapView->ClearOverlay();
  mapView->ClearHighlight();
  ClearSightMarker();
  mapView->ResetView();
  HideDialogs();
  unitDialog->Refresh();
  UpdateCaption();
  UpdateStatusText();
  UpdateCursorHex();
  const HexCoor centre = game->OrgCentreHex(nullptr);
  if (game->IsOnMap(centre.column, centre.row)) JumpToHex(centre.column, centre.row, true);
}

CharString ApplWindow::GetStatusText() { return game->GetStatusText(); }

void ApplWindow::ClearSightMarker() {
  const HexCoor marker = game->blockingHex;
  if (!marker.IsValid()) return;
  // Reset before drawing, so that the hex is redrawn without the marker.
  game->blockingHex = HexCoor();
  if (game->IsOnMap(marker.column, marker.row)) mapView->DrawHex(marker.column, marker.row);
}

void ApplWindow::UpdateCursorHex() {
  const HexCoor hex = mapView->cursorHex;
  // The panel gets the hex first, because UpdateSelection reads the selected rows from its stack
  // list.
  hexInfo->SetHex(hex.column, hex.row);
  UpdateSelection();
  if (statusBar) statusBar->SetHexText(hex.column, hex.row);
}

void ApplWindow::MoveCursorTo(int column, int row) {
  // An unchanged hex is not set again, yet the panel is still refreshed, since the units there may
  // have changed.
  if (mapView->cursorHex != HexCoor(column, row)) mapView->SetCursorHex(column, row);
  UpdateCursorHex();
}

void ApplWindow::JumpToHex(int column, int row, bool centre) {
  MoveCursorTo(column, row);
  Update();
  mapView->ScrollToHex(column, row, centre);
}

void ApplWindow::RefreshAtCursor() {
  mapView->Redraw();
  const HexCoor hex = mapView->cursorHex;
  if (game->IsOnMap(hex.column, hex.row)) mapView->DrawHex(hex.column, hex.row);
  UpdateCursorHex();
}

void ApplWindow::ShowHexAndSelect(int column, int row, const int* positions, int count) {
  std::vector<int> rows(positions, positions + count);
  // Positions count from 1 and rows from 0, so {1, 3} becomes {0, 2}; the caller's array stays as
  // it was.
  for (int& position : rows) --position;
  mapView->SelectHex(column, row, rows.data(), count);
  hexInfo->SelectHex(column, row, rows.data(), count);
  if (statusBar) statusBar->SetHexText(column, row);
}

void ApplWindow::UpdateStatusText() {
  if (statusBar) statusBar->SetStatusText(wxString::FromUTF8(GetStatusText().c_str()), 0);
}

void ApplWindow::SetDirty(bool value) {
  XCWindow::SetDirty(value);
  if (!value) return;
  // An edit ends a pending refusal message: the timer is stopped and the normal text returns at
  // once.
  refusalTimer.Stop();
  UpdateStatusText();
}

void ApplWindow::ShowStatusError(const std::string& text) {
  if (statusBar) statusBar->SetStatusText(wxString::FromUTF8(text), 0);
  // When the time is up, the handler bound in the constructor puts the normal text back.
  refusalTimer.StartOnce(kRefusalMilliseconds);
  if (mapView->beepOnError) wxBell();
}

void ApplWindow::UpdateCaption() {
  SetTitle(wxString::FromUTF8(std::string(GetFilename().c_str()) + " - " + game->DisplayTitle().c_str()));
}

std::vector<int> ApplWindow::SelectedRows() const {
  // Every selected row counts: a stack has no limit the frame would cut.
  const int rowCount = hexInfo->StackList().Count();
  // The buffer starts with at least 128 entries and is then cut to the number GetSelections
  // returns: 200 rows with 3 selected give 200 entries, then 3.
  std::vector<int> rows(static_cast<std::size_t>(std::max(rowCount, kMaxSelection)));
  rows.resize(static_cast<std::size_t>(hexInfo->StackList().GetSelections(rows.data(), static_cast<int>(rows.size()))));
  return rows;
}

void ApplWindow::UpdateSelection() {
  const std::vector<int> rows = SelectedRows();
  mapView->SelectUnits(rows.data(), static_cast<int>(rows.size()));
  // Only the first selected unit decides the highlight. With nothing selected the old highlight
  // stays; a unit whose side is under fog of war clears it.
  if (mapView->highlightMode == kOrganisationHighlight && !rows.empty()) {
    const MapUnit* unit = UnitInStack(mapView->cursorHex, rows[0]);
    if (unit && unit->item && !game->HasFogOfWar(NationSide(unit->item->nation))) {
      mapView->HighlightOrganization(unit->Organisation(), unit->item);
    } else {
      mapView->ClearHighlight();
    }
  }
  if (mapView->OverlayMode() == Draw::kOverlayCommandRange) HighlightCommandRange();
  if (mapView->OverlayMode() == Draw::kOverlayReachableHexes) HighlightReachableHexes();
}

bool ApplWindow::IsMoveMode() const {
  // Control reverses the mode while held. On Windows the AltGr key also reports Control as down,
  // so a pressed right Alt cancels the reversal.
  const bool invert = keys->IsControlDown() && !keys->IsRightAltDown();
  return invert ? !placing : placing;
}

void ApplWindow::TogglePlacing() {
  placing = !placing;
  ApplyCursor();
}

void ApplWindow::ApplyCursor() {
  if (mapView && mapView->GetHandle()) mapView->SetCursorIndex(IsMoveMode() ? kPlaceCursor : kMoveCursor);
}

void ApplWindow::ToggleFullScreen() {
  fullScreen = !fullScreen;
  Relayout();
}

void ApplWindow::SelectZoom(int type) {
  // Types run from 0 to 4, and 3 and 4 need the 3D symbol sheets; without them SelectZoom(3) does
  // nothing.
  if (type < 0 || type > 4 || (type >= 3 && !has3DSymbols)) return;
  Update();
  mapView->SetZoom(type, keys->IsAltDown() || keys->IsRightAltDown());
}

void ApplWindow::HighlightSelectedOrganization() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  const MapUnit* unit = UnitInStack(mapView->cursorHex, rows.front());
  if (!unit || !unit->item) return;
  // Unlike UpdateSelection, this acts whatever highlightMode holds, and for a side under fog of
  // war it hands over no organisation.
  if (game->HasFogOfWar(NationSide(unit->item->nation)))
    mapView->HighlightOrganization(nullptr, nullptr);
  else
    mapView->HighlightOrganization(unit->Organisation(), unit->item);
  hexInfo->Repaint();
}

void ApplWindow::OnSize(int width, int height) {
  // Size events can come before the map window exists or while the frame is minimised; both are
  // ignored.
  if (IsIconized() || !mapView || !mapView->GetHandle()) return;
  int top = 0;
  if (toolBarHost) {
    // Wrapping comes first, since it can change the toolbar's height, which is the space the map
    // and panel have to leave free at the top.
    if (toolBar) toolBar->WrapToWidth(width);
    top = toolBar ? toolBar->GetSize().y : 0;
    toolBarHost->SetSize(0, 0, width, top);
  }
  PlaceMapAndPanel(*mapView, *hexInfo, width, height, top, fullScreen);
}

void ApplWindow::Relayout() {
  const wxSize client = GetClientSize();
  OnSize(client.x, client.y);
}

}  // namespace cvedit
