/*
 * Turns the View menu, its keys and the mouse wheel into changes of the map view or of the game's
 * options. Menu and key events arrive at RunViewCommand with an id, which is looked up in one
 * table; actions that concern the view alone go to RunViewOnlyAction, and the rest are handled in
 * the switch here. ZoomIn and ZoomOut build the id of a zoom item and come back through the same
 * entry. Check marks run the same way in the other direction, from id to table row to the view or
 * option that holds the state.
 */
#include "cvb/DisplayMenu/DisplayMenu.h"

#include <wx/menu.h>

#include "Ai/Control/Control.h"
#include "Base/Phase.h"
#include "cvb/Dialogs/JumpDialog.h"
#include "cvb/Dialogs/OrgDialog.h"
#include "cvb/DisplayMenu/ViewActions.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "view/KeyState.h"
#include "view/UnitHighlight.h"
#include "xmfc/CommandIds.h"

namespace {

using GameOptions::GameOptionSet;
using GameOptions::TypedOption;

constexpr int kFirstViewId = 701;
constexpr int kLastViewId = 730;
constexpr int kFirstHighlightId = 801;
constexpr int kLastHighlightId = 818;
// This id and kCommandedHighlightId lie inside the highlight range but are treated apart in
// OnHighlight, because they need the frame and not just a mode number.
constexpr int kOrganisationHighlightId = 811;
constexpr int kCommandedHighlightId = 817;
constexpr int kFirstKeyId = 1501;
constexpr int kLastKeyId = 1504;
// Lies inside the View range. ZoomIn and ZoomOut add a zoom type to it, so the zoom ids have to
// stay consecutive and in the order of the types.
constexpr int kFirstZoomId = 725;  // zoom types 0 to 4 follow
constexpr int kLastZoomType = kZoom3D100;

constexpr char kReachableRefusal[] = "Cannot highlight reachable hexes unless in Movement Phase";
constexpr char kFireRangeRefusal[] = "Cannot highlight fire range unless in Movement/Fire Phase";

using Action = ViewAction;


// One row of the command table. What `value` means depends on the action: an overlay mode, the
// index of a number display or a zoom type.
struct ViewCommand {
  int id;
  Action action;
  int value = 0;
  // A pointer to member, so the table can be constant while the options object is looked up at run
  // time. Option rows must set it, since it is dereferenced without a test.
  TypedOption<bool> GameOptionSet::*option = nullptr;
};

// A new command needs a row here and an id inside one of the ranges of the event table, or its
// event does not arrive. Values of the NumberDisplay rows index an array of four in
// ViewActions.cpp and must stay within 0 to 3.
constexpr ViewCommand kViewCommands[] = {
    {701, Action::UnitsOff},
    {702, Action::Option, 0, &GameOptionSet::bases},
    {703, Action::Option, 0, &GameOptionSet::flags},
    {704, Action::Option, 0, &GameOptionSet::carnage},
    {705, Action::Option, 0, &GameOptionSet::leaders},
    {706, Action::Objectives},
    {707, Action::SupplySources},
    {708, Action::Overlay, Draw::kOverlayReachableHexes},
    {709, Action::Overlay, Draw::kOverlayVisibleHexes},
    {710, Action::Overlay, Draw::kOverlayCommandRange},
    {711, Action::FullScreen},
    {712, Action::Option, 0, &GameOptionSet::labels},
    {713, Action::Option, 0, &GameOptionSet::contours},
    {714, Action::Option, 0, &GameOptionSet::slopes},
    {715, Action::Option, 0, &GameOptionSet::outlines},
    {716, Action::NumberDisplay, 0},
    {717, Action::NumberDisplay, 1},
    {718, Action::NumberDisplay, 2},
    {719, Action::NumberDisplay, 3},
    {720, Action::Organisations},
    {721, Action::Find},
    {722, Action::Jump},
    {723, Action::AIOrders},
    {724, Action::Option, 0, &GameOptionSet::colors},
    {725, Action::Zoom, 0},
    {726, Action::Zoom, 1},
    {727, Action::Zoom, 2},
    {728, Action::Zoom, 3},
    {729, Action::Zoom, 4},
    {730, Action::Overlay, Draw::kOverlayFireRange},
    {1501, Action::ZoomIn},
    {1502, Action::ZoomOut},
    {1503, Action::NextStack},
    {1504, Action::PreviousStack},
};

// Null for an id without a row, which includes the highlights 801 to 818; callers test for those
// first.
const ViewCommand* FindViewCommand(int id) {
  for (const ViewCommand& command : kViewCommands)
    if (command.id == id) return &command;
  return nullptr;
}

bool IsHighlightId(int id) { return id >= kFirstHighlightId && id <= kLastHighlightId; }

// The menu items that show a check mark: every highlight, and the View
// commands but the dialogs (the keys have no item).
bool HasCheckMark(int id) {
  if (IsHighlightId(id)) return true;
  const ViewCommand* command = FindViewCommand(id);
  // The key commands, 1501 and up, do have rows, so they must be turned away by number.
  if (!command || id >= kFirstKeyId) return false;
  return command->action != Action::Organisations && command->action != Action::Find && command->action != Action::Jump;
}

}  // namespace

// Highlights and keys share the handler of the View items, as RunViewCommand tells them apart by
// id. Of the keys, just the two zoom steps get an update handler, since stack stepping is not
// greyed here.
wxBEGIN_EVENT_TABLE(DisplayMenu, MeleeMenu)
  EVT_MENU_RANGE(kFirstViewId, kLastViewId, DisplayMenu::OnViewCommand)
  EVT_MENU_RANGE(kFirstHighlightId, kLastHighlightId, DisplayMenu::OnViewCommand)
  EVT_MENU_RANGE(kFirstKeyId, kLastKeyId, DisplayMenu::OnViewCommand)
  EVT_UPDATE_UI_RANGE(kFirstViewId, kLastViewId, DisplayMenu::OnUpdateViewItem)
  EVT_UPDATE_UI_RANGE(kFirstHighlightId, kLastHighlightId, DisplayMenu::OnUpdateViewItem)
  EVT_UPDATE_UI_RANGE(kFirstKeyId, kFirstKeyId + 1, DisplayMenu::OnUpdateZoomStep)
  EVT_MOUSEWHEEL(DisplayMenu::OnMouseWheelEvent)
wxEND_EVENT_TABLE()

DisplayMenu::~DisplayMenu() = default;

int DisplayMenu::OnCreate() {
  // The base layer comes first because the lines below already use the map view; its failure is
  // passed on as -1.
  if (MeleeMenu::OnCreate() != 0) return -1;
  // The map view is where the wheel turns; it zooms rather than scrolls while "wheel" is on.
  MapView()->Bind(wxEVT_MOUSEWHEEL, &DisplayMenu::OnMouseWheelEvent, this);
  // Going through SelectZoom applies its checks: an unusable "initial" type leaves the view at the
  // zoom it has.
  SelectZoom(static_cast<int>(Options().initial.Get()));
  return 0;
}

void DisplayMenu::CreateDialogs() {
  MeleeMenu::CreateDialogs();
  orgDialog = new OrgDialog(kOrgDialogTemplate, this, Game());
  orgDialog->Create(this);
  // Both callbacks keep a pointer to this frame, which is why DestroyDialogs drops them before the
  // dialog goes.
  orgDialog->selectionChanged =
      std::make_unique<ClassCallbackk<DisplayMenu>>(this, &DisplayMenu::OnOrganisationSelected);
  orgDialog->closed = std::make_unique<ClassCallbackk<DisplayMenu>>(this, &DisplayMenu::OnOrganisationClosed);
}

void DisplayMenu::DestroyDialogs() {
  if (orgDialog) {
    // With the callbacks gone, nothing the dialog does while it is being destroyed can reach this
    // frame. The pointer is then cleared, because the other methods take a null orgDialog to mean
    // that there is no dialog.
    orgDialog->selectionChanged.reset();
    orgDialog->closed.reset();
    orgDialog->Destroy();
    orgDialog = nullptr;
  }
  MeleeMenu::DestroyDialogs();
}

bool DisplayMenu::OnGameLoaded() {
  // A dialog on screen is refilled at once. A hidden one is merely emptied, as OnShowOrganization
  // fills it when it is next opened.
  if (orgDialog && orgDialog->IsShown())
    orgDialog->ShowOrganizations(true);
  else if (orgDialog)
    orgDialog->Tree().DeleteAllItems();
  return MeleeMenu::OnGameLoaded();
}

void DisplayMenu::OnKeyDown(int keyCode, bool autoRepeat) {
  MeleeMenu::OnKeyDown(keyCode, autoRepeat);
  // 719 is number display 3, the unit strengths.
  if (keyCode == WXK_TAB) RunViewCommand(719);
}

void DisplayMenu::OnViewCommand(wxCommandEvent& event) {
  // Skipping an unknown id lets wxWidgets go on looking for another handler.
  if (!RunViewCommand(CommandIdOf(event.GetId()))) event.Skip();
}

void DisplayMenu::OnUpdateViewItem(wxUpdateUIEvent& event) {
  const int id = CommandIdOf(event.GetId());
  // Items without a mark are left alone, since wxWidgets objects to checking an item that is not
  // checkable.
  if (HasCheckMark(id)) event.Check(IsViewItemChecked(id));
}

// Zoom In and Zoom Out grey at the closest and the farthest zoom.
void DisplayMenu::OnUpdateZoomStep(wxUpdateUIEvent& event) {
  const int type = MapView()->zoomType;
  // A higher type is closer, so at type 4 Zoom In greys, and at type 0 Zoom Out does. A type
  // outside 0 to 4 greys both, in line with the tests in ZoomIn and ZoomOut.
  if (CommandIdOf(event.GetId()) == kFirstKeyId) event.Enable(type >= 0 && type < kLastZoomType);
  else event.Enable(type > 0 && type <= kLastZoomType);
}

// True says that the id is a View command, not that something changed: a refused overlay also
// returns true, so its event is not passed on.
bool DisplayMenu::RunViewCommand(int id) {
  if (IsHighlightId(id)) {
    OnHighlight(id);
    return true;
  }
  const ViewCommand* command = FindViewCommand(id);
  if (!command) return false;
  Draw& view = *MapView();
  // False means that the action needs the frame and nothing has been done yet, so the switch can
  // take over.
  if (RunViewOnlyAction(view, command->action, command->value)) return true;
  switch (command->action) {
    case Action::Option: {
      TypedOption<bool>& option = Options().*command->option;
      option.Set(!option.Get());
      break;
    }
    case Action::Overlay: {
      const int mode = command->value;
      // The phase is tested before the toggle, so a refusal leaves the overlay now on the map as
      // it is.
      if (mode == Draw::kOverlayReachableHexes && Game()->phase != MovementPhase) {
        ShowStatusError(kReachableRefusal);
        break;
      }
      if (mode == Draw::kOverlayFireRange && Game()->phase == MeleePhase) {
        ShowStatusError(kFireRangeRefusal);
        break;
      }
      view.ToggleOverlay(mode);
      // Choosing the overlay that is already on switches it off, and the mode then no longer
      // matches. There is nothing to work out for the map in that case.
      if (view.OverlayMode() != mode) break;
      if (mode == Draw::kOverlayReachableHexes) ShowReachableHexes();
      if (mode == Draw::kOverlayCommandRange) ShowCommandRange();
      if (mode == Draw::kOverlayFireRange) ShowFireRange();
      break;
    }
    case Action::FullScreen: ToggleFullScreenMap(); break;
    case Action::Zoom: SelectZoom(command->value); break;
    case Action::ZoomIn: ZoomIn(); break;
    case Action::ZoomOut: ZoomOut(); break;
    case Action::NextStack: OnNextStack(true); break;
    case Action::PreviousStack: OnNextStack(false); break;
    case Action::Organisations: OnShowOrganization(); break;
    case Action::Find: OnFindUnit(); break;
    case Action::Jump: OnJumpDialog(); break;
    default: break;  // the view's alone, above
  }
  return true;
}

bool DisplayMenu::IsViewItemChecked(int id) {
  const Draw& view = *MapView();
  // Highlight modes are numbered like the menu ids: 805 stands for mode 4. Reordering either side
  // breaks both this test and OnHighlight.
  if (IsHighlightId(id)) return view.highlightMode == id - kFirstHighlightId;
  const ViewCommand* command = FindViewCommand(id);
  if (!command) return false;
  // An empty optional is not the same as false: it means that the view does not decide this mark,
  // and the options or the frame are asked instead.
  if (const std::optional<bool> shown = ViewShowsAction(view, command->action, command->value)) return *shown;
  switch (command->action) {
    case Action::Option: return (Options().*command->option).Get();
    case Action::FullScreen: return IsFullScreenMap();
    default: return false;
  }
}

void DisplayMenu::OnHighlight(int id) {
  Draw& view = *MapView();
  if (id == kOrganisationHighlightId) {
    OnOrganisationHighlight();
  } else if (id == kCommandedHighlightId) {
    // Choosing the item a second time ends the highlight. Toggling by mode number would do for
    // that, but switching it on has to go through the frame's own method.
    if (view.highlightMode == kHighlightCommanded)
      view.ToggleHighlight(kNoHighlight);
    else
      HighlightCommandedUnits();
  } else {
    view.ToggleHighlight(id - kFirstHighlightId);
  }
}

void DisplayMenu::OnOrganisationHighlight() {
  const KeyState& keys = Keys();
  // The right Alt key is asked for separately, so either key climbs.
  const bool climb = keys.IsAltDown() || keys.IsRightAltDown();
  // With an organisation already lit, the step changes or ends that highlight; otherwise the
  // selection provides a new one.
  if (!StepOrganisationHighlight(*MapView(), climb)) HighlightSelectedOrganization();
  Panel()->Repaint();
}

void DisplayMenu::SelectZoom(int type) {
  if (type < 0 || type > kLastZoomType) return;
  // Stops menu, keys, wheel and start-up alike from choosing a 3D type without its pictures, as
  // they all end up here.
  if ((type == kZoom3D50 || type == kZoom3D100) && !has3DImages) return;
  // Pending painting is finished at the old zoom before the zoom changes.
  Update();
  const KeyState& keys = Keys();
  MapView()->SetZoom(type, keys.IsAltDown() || keys.IsRightAltDown());
}

void DisplayMenu::ZoomIn() {
  const int type = MapView()->zoomType;
  // From type 1 this runs 725 + 1 + 1 = 727, the item for type 2. At the closest zoom nothing
  // happens.
  if (type >= 0 && type < kLastZoomType) RunViewCommand(kFirstZoomId + type + 1);
}

void DisplayMenu::ZoomOut() {
  const int type = MapView()->zoomType;
  if (type > 0 && type <= kLastZoomType) RunViewCommand(kFirstZoomId + type - 1);
}

int DisplayMenu::OnMouseWheel(int wheelDelta) {
  if (!Options().wheel.Get()) return 0;
  // Just the sign counts: one wheel event is one zoom step, however large its rotation.
  if (wheelDelta > 0) ZoomIn();
  else if (wheelDelta < 0) ZoomOut();
  return 0;
}

void DisplayMenu::OnMouseWheelEvent(wxMouseEvent& event) {
  // With the option off the wheel is the view's own: it scrolls the map.
  if (!Options().wheel.Get()) {
    event.Skip();
    return;
  }
  // The event is not skipped here, so the view does not scroll in addition to zooming.
  OnMouseWheel(event.GetWheelRotation());
}

void DisplayMenu::OnJumpDialog() {
  if (JumpDialog::JumpView(this, *MapView())) UpdateCursorHex();
}
