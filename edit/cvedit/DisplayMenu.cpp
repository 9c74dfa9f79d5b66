/*
 * Runs the View and Highlight commands of the map view, each by its id. Menu items, the mouse
 * wheel and the Tab key all end in RunViewCommand, which sends highlight ids to OnHighlight and
 * looks the others up in one constant table. An action is offered to the view first and handled by
 * the frame only when the view declines it, and ViewCheckMark asks in the same order so that the
 * marks follow the same state. The map view must exist before its wheel and key handlers are
 * bound, so OnCreate lets the base layer finish first.
 */
#include "DisplayMenu.h"

#include "OrgDialog.h"
#include "cvb/DisplayMenu/ViewActions.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "view/UnitHighlight.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

using GameOptions::TypedOption;

// These bounds feed the event table as ranges, so an id added to kViewCommands outside them would
// be wired but would never reach OnViewCommand.
constexpr int kFirstViewId = 901, kLastViewId = 925;
// A highlight id less 1001 is the view's highlight mode: 1007 is mode 6. The whole range is
// served, also the ids that have no item in the Highlight submenu.
constexpr int kFirstHighlightId = 1001, kLastHighlightId = 1018;
constexpr int kOrganisationHighlightId = 1011;
constexpr int kZoomIn = 1501, kZoomOut = 1502;
constexpr int kUnitStrengthId = 920;
// Zoom types run from 0 to 4, the values of rows 921 to 925 and the range that InitialZoomType
// accepts.
constexpr int kLastZoomType = 4;

// The meaning of value depends on action: an overlay mode, a number display or a zoom type. The
// option is a member pointer, so the table stays constant and is applied to whatever set Options()
// returns; it is null except in Option rows and may be followed only there.
struct ViewCommand {
  int id;
  ViewAction action;
  int value = 0;
  TypedOption<bool> EditorOptionSet::*option = nullptr;
};

constexpr ViewCommand kViewCommands[] = {
    {901, ViewAction::UnitsOff},
    {902, ViewAction::Option, 0, &EditorOptionSet::bases},
    {903, ViewAction::Option, 0, &EditorOptionSet::flags},
    {904, ViewAction::Option, 0, &EditorOptionSet::leaders},
    {905, ViewAction::Objectives},
    {906, ViewAction::SupplySources},
    {907, ViewAction::Overlay, Draw::kOverlayReachableHexes},
    {908, ViewAction::Overlay, Draw::kOverlayVisibleHexes},
    {909, ViewAction::Overlay, Draw::kOverlayCommandRange},
    {910, ViewAction::FullScreen},
    {911, ViewAction::Labels},
    {912, ViewAction::Contours},
    {913, ViewAction::Organisations},
    {914, ViewAction::Find},
    {915, ViewAction::Jump},
    {916, ViewAction::Option, 0, &EditorOptionSet::colors},
    {917, ViewAction::NumberDisplay, 0},
    {918, ViewAction::NumberDisplay, 1},
    {919, ViewAction::NumberDisplay, 2},
    {920, ViewAction::NumberDisplay, 3},
    {921, ViewAction::Zoom, 0},
    {922, ViewAction::Zoom, 1},
    {923, ViewAction::Zoom, 2},
    {924, ViewAction::Zoom, 3},
    {925, ViewAction::Zoom, 4},
    {kZoomIn, ViewAction::ZoomIn},
    {kZoomOut, ViewAction::ZoomOut},
};

const ViewCommand* FindViewCommand(int id) {
  for (const ViewCommand& command : kViewCommands)
    if (command.id == id) return &command;
  return nullptr;
}

bool IsHighlightId(int id) { return id >= kFirstHighlightId && id <= kLastHighlightId; }

}  // namespace

// Every id has to be wired here, because OnUpdateView leaves an unwired item to other handlers
// instead of enabling it.
DisplayMenu::DisplayMenu(std::unique_ptr<Control> scenario) : UnitsMenu(std::move(scenario)) {
  for (const ViewCommand& command : kViewCommands) WireCommands({command.id});
  for (int id = kFirstHighlightId; id <= kLastHighlightId; ++id) WireCommands({id});
}

// Defined here, where OrgDialog is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
DisplayMenu::~DisplayMenu() = default;

wxBEGIN_EVENT_TABLE(DisplayMenu, UnitsMenu)
  EVT_MENU_RANGE(WxCommandId(kFirstViewId), WxCommandId(kLastViewId), DisplayMenu::OnViewCommand)
  EVT_MENU_RANGE(WxCommandId(kFirstHighlightId), WxCommandId(kLastHighlightId), DisplayMenu::OnViewCommand)
  EVT_MENU_RANGE(WxCommandId(kZoomIn), WxCommandId(kZoomOut), DisplayMenu::OnViewCommand)
  EVT_UPDATE_UI_RANGE(WxCommandId(kFirstViewId), WxCommandId(kLastViewId), DisplayMenu::OnUpdateView)
  EVT_UPDATE_UI_RANGE(WxCommandId(kFirstHighlightId), WxCommandId(kLastHighlightId), DisplayMenu::OnUpdateView)
  EVT_UPDATE_UI_RANGE(WxCommandId(kZoomIn), WxCommandId(kZoomOut), DisplayMenu::OnUpdateZoomStep)
wxEND_EVENT_TABLE()

int DisplayMenu::OnCreate() {
  if (UnitsMenu::OnCreate() != 0) return -1;
  int type = InitialZoomType(Options());
  // Types 3 and 4 are the 3D views. With a stored type of 4 and no 3D symbols the editor starts at
  // 2, the 2D normal view.
  if (type >= 3 && !Has3DSymbols()) type = 2;
  SelectZoom(type);
  MapView()->Bind(wxEVT_MOUSEWHEEL, &DisplayMenu::OnWheelEvent, this);
  MapView()->Bind(wxEVT_KEY_DOWN, &DisplayMenu::OnMapKey, this);
  return 0;
}

void DisplayMenu::CreateDialogs() {
  UnitsMenu::CreateDialogs();
  orgDialog = std::make_unique<OrgDialog>(this, Game());
}

void DisplayMenu::DestroyDialogs() {
  // The reverse of CreateDialogs: this layer's dialog goes before those of the layer below.
  orgDialog.reset();
  UnitsMenu::DestroyDialogs();
}

void DisplayMenu::OnViewCommand(wxCommandEvent& event) {
  if (!RunViewCommand(CommandIdOf(event.GetId()))) event.Skip();
}

void DisplayMenu::OnUpdateView(wxUpdateUIEvent& event) {
  const int id = CommandIdOf(event.GetId());
  if (!IsWired(id)) {
    event.Skip();
    return;
  }
  event.Enable(true);
  // An empty result means the command has no state, which differs from false: Check is then not
  // called at all.
  if (const std::optional<bool> checked = ViewCheckMark(id)) event.Check(*checked);
}

void DisplayMenu::OnWheelEvent(wxMouseEvent& event) {
  // With the option off the wheel is the view's own: it scrolls the map.
  if (!Options().wheel.Get()) {
    event.Skip();
    return;
  }
  OnWheel(event.GetWheelRotation());
}

// Zoom-In and Zoom-Out grey at the closest and the farthest zoom.
void DisplayMenu::OnUpdateZoomStep(wxUpdateUIEvent& event) {
  const int type = MapView()->zoomType;
  event.Enable(CommandIdOf(event.GetId()) == kZoomIn ? type < kLastZoomType : type > 0);
}

void DisplayMenu::OnWheel(int wheelDelta) {
  // The option is tested again because OnWheel is public and can be called without OnWheelEvent.
  // Only the sign counts, so a rotation of 240 zooms one step, just as 120 does.
  if (!Options().wheel.Get() || wheelDelta == 0) return;
  RunViewCommand(wheelDelta > 0 ? kZoomIn : kZoomOut);
}

// GTK keeps Tab from the menu's keys: the map view passes it on.
void DisplayMenu::OnMapKey(wxKeyEvent& event) {
  // Only the bare Tab is taken; with a modifier, such as Shift+Tab, it goes on to the default
  // handling like any other key.
  if (event.GetKeyCode() == WXK_TAB && !event.HasAnyModifiers()) {
    RunViewCommand(kUnitStrengthId);
    return;
  }
  event.Skip();
}

bool DisplayMenu::RunViewCommand(int id) {
  if (IsHighlightId(id)) {
    OnHighlight(id);
    return true;
  }
  const ViewCommand* command = FindViewCommand(id);
  if (!command) return false;
  Draw& view = *MapView();
  // True means the view has done the action by itself, and running the switch as well would be
  // wrong. What arrives below needs the frame or its options.
  if (RunViewOnlyAction(view, command->action, command->value)) return true;
  switch (command->action) {
    case ViewAction::Option: {
      TypedOption<bool>& option = Options().*command->option;
      // Only the option is set here; the change callbacks installed by the frame carry the new
      // value to the view.
      option.Set(!option.Get());
      break;
    }
    case ViewAction::Overlay: ToggleOverlay(command->value); break;
    case ViewAction::FullScreen: ToggleFullScreen(); break;
    case ViewAction::Zoom: SelectZoom(command->value); break;
    case ViewAction::ZoomIn:
      // At type 4 the command does nothing but still counts as handled, so the result is true.
      if (view.zoomType < kLastZoomType) SelectZoom(view.zoomType + 1);
      break;
    case ViewAction::ZoomOut:
      if (view.zoomType > 0) SelectZoom(view.zoomType - 1);
      break;
    case ViewAction::Organisations: OnShowOrganization(); break;
    case ViewAction::Find: OnFind(); break;
    case ViewAction::Jump: OnJumpDialog(); break;
    default: break;  // the view's alone, above
  }
  return true;
}

std::optional<bool> DisplayMenu::ViewCheckMark(int id) const {
  const Draw& view = *MapView();
  // Mode 6 marks item 1007 and no other, since the modes map one to one onto the ids.
  if (IsHighlightId(id)) return view.highlightMode + kFirstHighlightId == id;
  const ViewCommand* command = FindViewCommand(id);
  if (!command) return std::nullopt;
  if (const std::optional<bool> shown = ViewShowsAction(view, command->action, command->value)) return *shown;
  switch (command->action) {
    case ViewAction::Option: return (Options().*command->option).Get();
    case ViewAction::FullScreen: return IsFullScreen();
    default: return std::nullopt;  // a command that shows no state: no check mark
  }
}

void DisplayMenu::ToggleOverlay(int mode) {
  Draw& view = *MapView();
  view.ToggleOverlay(mode);
  // After the toggle a different mode means the overlay was just switched off, so there are no
  // hexes to work out.
  if (view.OverlayMode() != mode) return;
  if (mode == Draw::kOverlayReachableHexes) HighlightReachableHexes();
  if (mode == Draw::kOverlayCommandRange) HighlightCommandRange();
}

void DisplayMenu::OnHighlight(int id) {
  if (id == kOrganisationHighlightId)
    OnOrganisationHighlight();
  else
    MapView()->ToggleHighlight(id - kFirstHighlightId);
}

void DisplayMenu::OnOrganisationHighlight() {
  // False from the step means the highlight has to be built from the selected organisation;
  // otherwise only the panel is repainted. Either Alt key is passed on to the step.
  if (!StepOrganisationHighlight(*MapView(), Keys().IsAltDown() || Keys().IsRightAltDown())) {
    HighlightSelectedOrganization();
    return;
  }
  Panel()->Repaint();
}

}  // namespace cvedit
