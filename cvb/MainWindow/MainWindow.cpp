/*
 * Turns the map's mouse callbacks and the Help-range menu commands into calls on the layers below.
 * The constructor hooks the handlers into the map view, and creation later builds the icon and two
 * dialogs kept for the frame's life. Mouse handlers read the view's cursor hex as the origin and
 * its target hex as the destination, test who has control, then pick fire, melee or movement from
 * the mode and phase. Menu events pass through one dispatcher that reports whether it knew the id,
 * so unknown ones travel on.
 */
#include "cvb/MainWindow/MainWindow.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/iconbndl.h>

#include "Ai/Control/Control.h"
#include "Base/Phase.h"
#include "Base/Title.h"
#include "addons/Callback.h"
#include "addons/Logging.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/OrderDialog.h"
#include "cvb/Dialogs/ParameterDialog.h"
#include "cvb/Dialogs/VolumeDialog.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

namespace {

// The log level is the distance from this id, so 1408 sets level 0, 1411 level 3 and 1417 level 9.
// The ids must stay consecutive.
constexpr int kFirstLogLevelCommand = 1408;
constexpr int kLastLogLevelCommand = 1417;
constexpr char kVersion[] = "4.06.5";

// Help commands that open a manual of the "Manuals" folder.
struct ManualCommand {
  int id;
  const char* manual;
};
// 1401 is not listed because its manual depends on the title type and is looked up when the
// command runs.
constexpr ManualCommand kManualCommands[] = {
    {1403, "Notes.pdf"}, {1404, "user.pdf"}, {1405, "Started.pdf"}, {1406, "changelog.pdf"}};

// The program's icon: a green hex with a red banner, drawn at each size.
wxIconBundle ProgramIcons() {
  wxIconBundle icons;
  for (int size : {16, 32, 48}) {
    wxBitmap bitmap(size, size);
    {
      // The inner block ends the device context's life, which releases the bitmap before the mask
      // and icon are made from it.
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      // All coordinates scale from these two. At size 32, q is 8 and h is 16: the pole stands at x
      // = 12 from y = 24 up to 5, and the banner starts at (12, 5), 10 wide and 8 high.
      const int q = size / 4, h = size / 2;
      const wxPoint hex[] = {{q, 1}, {size - q, 1}, {size - 1, h}, {size - q, size - 1}, {q, size - 1}, {0, h}};
      dc.SetPen(wxPen(wxColour(30, 50, 20), size >= 32 ? 2 : 1));
      dc.SetBrush(wxBrush(wxColour(70, 130, 50)));
      dc.DrawPolygon(6, hex);
      dc.SetPen(wxPen(wxColour(60, 40, 20), size >= 32 ? 2 : 1));
      dc.DrawLine(h - size / 8, size - q, h - size / 8, q / 2 + 1);
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(wxColour(200, 30, 30)));
      dc.DrawRectangle(h - size / 8, q / 2 + 1, size / 3, size / 4);
    }
    // White becomes transparent, so no part of the drawing may use pure white or it would vanish
    // with the background.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    icons.AddIcon(icon);
  }
  return icons;
}

}  // namespace

// Type 1 has a fixed version, types 2 to 4 show when this source was compiled, and any other value
// keeps kVersion.
std::string AboutText(int titleType) {
  std::string version = kVersion;
  if (titleType == 1)
    version = "4.04.6";
  else if (titleType >= 2 && titleType <= 4)
    version = std::string("4.0 Beta ") + __DATE__ + " " + __TIME__;
  return "Vellmark, Version " + version + "\n\nZEL LLC";
}

wxBEGIN_EVENT_TABLE(MainWindow, FileMenu)
  EVT_ERASE_BACKGROUND(MainWindow::OnEraseBackground)
  EVT_ACTIVATE(MainWindow::OnActivateApp)
  EVT_MENU_RANGE(WxCommandId(1401), WxCommandId(kLastLogLevelCommand), MainWindow::OnHelpCommand)
  EVT_MENU(WxCommandId(1111), MainWindow::OnHelpCommand)
wxEND_EVENT_TABLE()

MainWindow::MainWindow(const CharString& startFile, int requestedMode, bool openBattle, bool campaignBattle,
                       int campaignSide, const GameFactory& factory)
    : FileMenu(startFile, requestedMode, openBattle, campaignBattle, campaignSide, factory) {
  InstallMapCallbacks();
}

MainWindow::~MainWindow() {
  if (volumeDialog) volumeDialog->Destroy();
  if (parameterDialog) parameterDialog->Destroy();
}

// Each assignment replaces the callback held before, so a repeated call leaves one handler per
// action. The callbacks keep a plain pointer to this frame.
void MainWindow::InstallMapCallbacks() {
  Draw* view = MapView();
  view->cursorMovedCallback = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnCursorHexChanged);
  view->doubleClickCallback = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnHexDoubleClick);
  view->rightClickCallback = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnHexRightClick);
  view->modifiedRightClickCallback =
      std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnHexModifiedRightClick);
  view->dragReleaseCallback = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnHexDragReleased);
}

int MainWindow::OnCreate() {
  // When the base fails, no dialog is made and both pointers keep their values, which may be null;
  // other users of them therefore test first.
  if (FileMenu::OnCreate() == -1) return -1;
  SetIcons(ProgramIcons());
  if (parameterDialog) parameterDialog->Destroy();
  parameterDialog = new ParameterDialog(this);
  if (volumeDialog) volumeDialog->Destroy();
  volumeDialog = new VolumeDialog();
  volumeDialog->Create(this, true);
  return 0;
}

void MainWindow::HideMainDialogs() {
  if (parameterDialog) parameterDialog->Hide();
  if (volumeDialog) volumeDialog->Hide();
}

// --- Help menu, volume and log keys ---

bool MainWindow::RunHelpCommand(int id) {
  if (id >= kFirstLogLevelCommand && id <= kLastLogLevelCommand) {
    SetLogLevel(id - kFirstLogLevelCommand);
    return true;
  }
  for (const ManualCommand& command : kManualCommands) {
    if (command.id != id) continue;
    OpenManual(command.manual);
    return true;
  }
  switch (id) {
    case 1401:
      // A title type without an entry opens nothing, yet the command still counts as handled.
      if (const TitleTypeInfo* info = TitleTypeInfoOf(TitleType())) OpenManual(info->generalManual);
      return true;
    case 1402:
      if (parameterDialog) parameterDialog->ShowParameters(*Game());
      return true;
    case 1407:
      GetUi().MessageBox(AboutText(TitleType()), "About Vellmark", MB_OK);
      return true;
    case 1111:
      if (volumeDialog) {
        volumeDialog->Show();
        volumeDialog->Raise();
      }
      return true;
    default:
      return false;
  }
}

void MainWindow::OnHelpCommand(wxCommandEvent& event) {
  // Skipping passes an unknown id on to the other handlers of the event.
  if (!RunHelpCommand(CommandIdOf(event.GetId()))) event.Skip();
}

void MainWindow::OnActivateApp(wxActivateEvent& event) {
  event.Skip();
  // Edge scrolling pauses while another window is active.
  if (MapView()) MapView()->SetAppInactive(!event.GetActive());
}

// --- The map's mouse actions ---

void MainWindow::OnCursorHexChanged() {
  ClearLastEvent();
  ClearUndoMarks();
  UpdateCursorHex();
}

void MainWindow::OnHexDoubleClick() {
  if (!IsLocalControl()) return ShowStatusError("Cannot select units while under Remote Control");
  Panel()->ToggleSelectAll();
}

// The melee test decides between the two, so a click that is no melee target becomes a move.
void MainWindow::AttackOrMove() {
  const HexCoor cursor = MapView()->cursorHex, target = MapView()->targetHex;
  if (IsMeleeTarget(cursor.column, cursor.row, target.column, target.row))
    AttackByMouse();
  else
    MoveToTarget();
}

// The order of the tests sets the priority: a waiting order dialog, then a gun selected in the
// artillery dialog, then fire mode, and only then melee or movement.
void MainWindow::OnHexRightClick() {
  ClearLastEvent();
  ArtDialog::UnitRef* gun = Artillery() ? Artillery()->GetSelectedEntry() : nullptr;
  if (!IsLocalControl()) return ShowStatusError("Invalid command while under Remote Control");
  if (IsAIInControl()) return ShowStatusError("Invalid command while under A/I Control");
  const HexCoor cursor = MapView()->cursorHex, target = MapView()->targetHex;
  // A waiting order dialog takes the click whatever the mode.
  if (OnOrderRightClick(target.column, target.row)) {
    MapView()->Redraw();
    SetCursorHex(target.column, target.row);
    return;
  }
  if (gun) return FireArtilleryAt(*gun, target);
  if (!IsMoveMode()) return FireAtTarget();
  Control& game = *Game();
  // From here on it is the melee phase, where units move only to continue a charge.
  if (game.phase != MeleePhase) return AttackOrMove();
  const std::vector<int32_t> positions = SelectedPositions();
  if (positions.empty()) return BeginMeleeAt(target.column, target.row);
  const bool attackTest = IsMeleeTarget(cursor.column, cursor.row, target.column, target.row);
  const auto refuseOrAttack = [&] {
    if (attackTest)
      AttackByMouse();
    else
      ShowStatusError("Cannot move units unless in Movement Phase");
  };
  // A hex held by the other side can't be stepped into, so the charge test is left out and the
  // click is an attack or an error.
  if (game.HasUnits(target.column, target.row) && game.GetHexSide(target.column, target.row, false) != game.side)
    return refuseOrAttack();
  if (game.CanSelectionContinueCharge(UnitSelection(cursor.column, cursor.row, positions), target.column,
                                      target.row)) {
    // The prepared melee is dropped before the units step.
    ClearPreparedMelee();
    StepTo(target);
    return;
  }
  refuseOrAttack();
}

void MainWindow::OnHexModifiedRightClick() {
  if (!IsLocalControl()) return ShowStatusError("Invalid command while under Remote Control");
  if (!IsMoveMode()) return AutoFire();
  AttackOrMove();
}

void MainWindow::OnHexDragReleased() {
  if (!IsLocalControl()) return ShowStatusError("Invalid command while under Remote Control");
  // With nothing selected, a drag only moves the cursor to the hex where it ended, in either mode.
  if (SelectedPositions().empty()) {
    const HexCoor target = MapView()->targetHex;
    return SetCursorHex(target.column, target.row);
  }
  if (!IsMoveMode()) return FireAtTarget();
  AttackOrMove();
}
