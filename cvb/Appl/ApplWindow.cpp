/*
 * Builds the main frame around one game object and keeps its windows in line with it. The
 * constructor makes the game first, then the sound objects and the views that point to it;
 * OnCreate makes the actual windows, with the options loaded early because later steps read them.
 * The first paint, of the frame or of the map, ends the start by removing the intro cover and
 * calling OnFirstShow once. After that, commands, keys and timers come in through the event table,
 * and ResetViews and OnGameLoaded refresh everything when the game's state is replaced. Destroy
 * saves the options while the object is whole, and the destructor then takes the parts down, views
 * before game.
 */
#include "cvb/Appl/ApplWindow.h"

#include <wx/accel.h>
#include <wx/filefn.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "addons/Logging.h"
#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "addons/Registry.h"
#include "addons/UiServices.h"
#include "cvb/Appl/FrameStart.h"
#include "cvb/Appl/MenuLabels.h"
#include "cvb/Appl/MenuPruning.h"
#include "cvb/Resources/MainMenu.h"
#include "cvb/Resources/ProgramAccel.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xdx/SoundSoLoud.h"
#include "xdx/WxAudioOwner.h"
#include "xmfc/CommandIds.h"
#include "xmfc/XCCurtain.h"
#include "xmfc/XCDrawnToolBar.h"

bool ApplWindow::continuousModeOn = false;
bool ApplWindow::verboseReports = false;
bool ApplWindow::commandReportOpen = false;

namespace {

constexpr char kInstallSection[] = "Install";
constexpr int kSampleRate = 44100;
constexpr int kBusCount = 3;
constexpr int kMaxVoices = 16;
// One bit of the rule word: optionalRules 0x30 has it set, 0x20 does not.
constexpr uint32_t kRulePlayInPhases = 0x10;

CharString InstallFolder(const char* name, const char* fallback) {
  return CharString(ReadRegistryString(kInstallSection, name, fallback).c_str());
}

}  // namespace

std::unique_ptr<Control> DefaultGameFactory() { return Control::Create(); }

// Either returns what the factory made or doesn't return at all: both handlers show their message
// and fall through to the exit with status 1. std::exit doesn't unwind the stack, so destructors
// of local objects further up don't run.
std::unique_ptr<Control> CreateGameState(const GameFactory& factory) {
  try {
    return factory();
  } catch (const std::runtime_error& error) {
    GetUi().MessageBox(error.what(), "Weapon data initialization error", MB_OK | MB_ICONWARNING);
  } catch (...) {
    // Every later step of the frame needs a game: without one the program
    // cannot go on, so it ends as it does for a run-time error.
    std::cerr << "An unexpected, non-runtime error occurred during Control construction." << std::endl;
    GetUi().MessageBox("An unexpected, non-runtime error occurred during Control construction.",
                       "Weapon data initialization error", MB_OK | MB_ICONWARNING);
  }
  std::exit(1);
}

ApplWindow::ApplWindow(bool campaignBattle, int campaignSide, const GameFactory& factory)
    : XCWindow(nullptr, "", CharString()),
      campaignBattle(campaignBattle),
      campaignSide(campaignSide),
      aiTimer(this, kAITimer),
      replayTimer(this, kReplayTimer),
      turnTimer(this, kTurnTimer),
      moveSoundTimer(this, kMoveSoundTimer) {
  game = CreateGameState(factory);
  soundTable = std::make_unique<SoundTable>();
  // A file that can't be found is passed over quietly; one that is found but can't be read is
  // logged. The start goes on in both cases.
  if (auto path = LocateGameFile(kSoundTableFile); path && !soundTable->ReadFile(*path))
    LOG_MESSAGE(LogDestination::ErrorLog, false, LogKind::Error, 0, "%s could not be read: the default sounds play",
                path->c_str());
  soundsFolder = InstallFolder("sounds", "Media");
  musicFolder = InstallFolder("music", "Music");
  backgroundFolder = InstallFolder("back", "Background");
  videosFolder = InstallFolder("videos", "Media");
  audio = std::make_unique<SoundSoLoud>(kSampleRate, kBusCount, kMaxVoices, false);
  // The view gets the same object twice, once as its Map part and once as the full game. Neither
  // view owns it, which is why the destructor deletes them before the game.
  mapView = new Draw(static_cast<const Map*>(game.get()), game.get());
  hexInfo = new HexInfo(game.get(), mapView);
  hexInfo->SetSelectionCallback(std::make_unique<ClassCallbackk<ApplWindow>>(this, &ApplWindow::UpdateSelection));
  // Both owners start as this frame, so the saved one is usable even before a report context has
  // been set.
  reportOwner = this;
  savedReportOwner = this;
  keys = MakeKeyboardKeys();
  beep = [] { wxBell(); };
}

ApplWindow::~ApplWindow() {
  moveSoundTimer.Stop();
  aiTimer.Stop();
  // The windows read the game: they go first, the game after them.
  delete mapView;
  // Set to null because OnKeyDown and OnUpdateRoamingMode test this pointer, and the remaining
  // steps still take windows apart.
  mapView = nullptr;
  DestroyToolBar();
  delete hexInfo;
  hexInfo = nullptr;
  DetachStatusBar(*this, statusBar);
  game.reset();
  soundTable.reset();
  audio.reset();
  reachableHexes.Clear();
  // Detaches the bar from the frame first, so that the delete below is the only one.
  SetMenuBar(nullptr);
  delete mainMenu;
  mainMenu = nullptr;
  optionRegistry.reset();
}

GameOptions::GameOptionSet& ApplWindow::Options() const { return GameOptions::TheGameOptions(); }

// The frame's message map; the layers above chain their own tables to it.
wxBEGIN_EVENT_TABLE(ApplWindow, XCWindow)
  EVT_SIZE(ApplWindow::OnSizeEvent)
  EVT_PAINT(ApplWindow::OnPaintEvent)
  EVT_KEY_DOWN(ApplWindow::OnKeyDownEvent)
  EVT_TIMER(wxID_ANY, ApplWindow::OnTimerEvent)
  wx__DECLARE_EVT0(wxEVT_AUDIO_NOTIFY, wxThreadEventHandler(ApplWindow::OnSoundNotifyEvent))
  EVT_MENU(WxCommandId(1505), ApplWindow::OnRoamingModeCommand)
  EVT_MENU(WxCommandId(1506), ApplWindow::OnContinuousModeCommand)
  EVT_MENU(WxCommandId(1508), ApplWindow::OnVerboseReportsCommand)
  EVT_MENU(WxCommandId(1615), ApplWindow::OnMoveFireModeCommand)
  EVT_UPDATE_UI(WxCommandId(1505), ApplWindow::OnUpdateRoamingMode)
  EVT_UPDATE_UI(WxCommandId(1615), ApplWindow::OnUpdateMoveFireMode)
wxEND_EVENT_TABLE()

void ApplWindow::OnSizeEvent(wxSizeEvent&) {
  const wxSize client = GetClientSize();
  OnSize(client.x, client.y);
}

void ApplWindow::OnPaintEvent(wxPaintEvent&) {
  // A paint handler has to create this object even when it draws nothing; on Windows the area
  // otherwise stays invalid and paint events keep coming.
  wxPaintDC dc(this);
  OnFirstPaint();
}

void ApplWindow::OnKeyDownEvent(wxKeyEvent& event) {
  OnKeyDown(event.GetKeyCode());
  // Lets the key go on to wxWidgets' further handling after the map has scrolled.
  event.Skip();
}

void ApplWindow::OnTimerEvent(wxTimerEvent& event) { OnTimer(event.GetId()); }

void ApplWindow::OnSoundNotifyEvent(wxThreadEvent& event) { OnSoundNotify(event.GetInt()); }

void ApplWindow::OnUpdateRoamingMode(wxUpdateUIEvent& event) { event.Check(mapView && mapView->IsRoaming()); }

void ApplWindow::OnUpdateMoveFireMode(wxUpdateUIEvent& event) {
  // The button is down in fire mode. IsMoveMode takes the Ctrl key into account, so the button
  // also changes while the key is held.
  event.Check(!IsMoveMode());
  // The cursor follows the mode and the Ctrl key.
  Options().cursorSize.Register();
}

// Returns -1 if the frame has no native window or the map view can't be created, otherwise 0. The
// steps after these two tests don't stop the start.
int ApplWindow::OnCreate() {
  if (!GetHandle()) return -1;
  has3DImages = Has3DSymbolSheets();
  if (!mapView->Create(this)) return -1;
  // The map view's first paint calls the same method as the frame's own; firstPaintPending lets
  // only the earlier of the two take effect.
  RunAfterFirstPaint(*mapView, *this, firstPaintPending, [this] { OnFirstPaint(); });
  RegisterOptions();
  statusBar = AttachStatusBar(*this);
  // The toolbar's type and category and the panel's place came with the options.
  CreateToolBar();
  hexInfo->Create(this);
  LoadMainMenu();
  std::vector<wxAcceleratorEntry> keysTable;
  for (const AccelRow& row : ProgramAccelRows()) keysTable.emplace_back(row.flags, row.key, WxCommandId(row.command));
  for (const MenuRow& menuRow : MainMenuRows()) {
    // Needs the menu already loaded and pruned: an item that was removed is not found, so its key
    // isn't entered in the table either.
    if (menuRow.kind != MenuRowKind::Item || !mainMenu->FindItem(WxCommandId(menuRow.id))) continue;
    if (const std::optional<AccelRow> row = BareMenuKey(menuRow.id, menuRow.text))
      keysTable.emplace_back(row->flags, row->key, WxCommandId(row->command));
  }
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keysTable.size()), keysTable.data()));
  CreateDialogs();
  if (Options().intro.Get() && !campaignBattle) PlayIntro();
  InitializeSoundEngine();
  StartMusicAndBackground();
  if (Options().started.Get()) {
    // Cleared before the manual opens, so the next start doesn't open it again.
    Options().started.Set(false);
    OpenManual("Started.pdf");
  }
  return 0;
}

void ApplWindow::LoadMainMenu() {
  mainMenu = BuildMenuBar(MainMenuRows(), [this](wxMenu& menu, const MenuRow& row) {
    // wxWidgets can tick only items created as check items, so the kind has to be settled here,
    // when the item is appended.
    menu.Append(WxCommandId(row.id), wxString::FromUTF8(MenuLabelForWx(row.text)), wxEmptyString,
                CarriesCheckMark(*this, row.id) ? wxITEM_CHECK : wxITEM_NORMAL);
  });
  MenuFacts facts;
  facts.campaignBattle = campaignBattle;
  facts.has3DImages = has3DImages;
  facts.hasMusicFolder = wxDirExists(wxString::FromUTF8(LocateGameFile(musicFolder.c_str()).value_or("")));
  facts.hasBackgroundFolder = wxDirExists(wxString::FromUTF8(LocateGameFile(backgroundFolder.c_str()).value_or("")));
  facts.siegeTitle = IsSpecialTitle();
  facts.archerStakes = TitleHasArcherStakes();
  facts.titleNumber = TitleNumber();
  const MenuPruning plan = PlanMenuPruning(facts);
  SetMenuBar(mainMenu);
  ApplyMenuPruning(plan);
  // Comes after the pruning, so removed items are simply not found and the side names set here win
  // over a renamed label.
  UpdateAIMenu();
}

void ApplWindow::ApplyMenuPruning(const MenuPruning& plan) {
  for (int id : plan.removed) {
    wxMenu* owner = nullptr;
    // FindItem also reports the menu that directly holds the item, which may be a submenu; Destroy
    // has to be called on that one, and it deletes the item as well.
    if (mainMenu->FindItem(WxCommandId(id), &owner) && owner) owner->Destroy(WxCommandId(id));
  }
  for (const auto& [id, text] : plan.renamed) {
    if (wxMenuItem* item = mainMenu->FindItem(WxCommandId(id))) item->SetItemLabel(wxString::FromUTF8(text));
  }
  if (plan.musicOff) Options().music.Set(false);
}

void ApplWindow::OnFirstPaint() {
  if (!firstPaintPending) return;
  // Cleared before OnFirstShow, so a paint that arrives while that call is running doesn't start
  // it a second time.
  firstPaintPending = false;
  if (introCover) {
    introCover->Destroy();
    introCover = nullptr;
  }
  OnFirstShow();
}

void ApplWindow::OnDestroy() {
  SaveOptions();
  DestroyDialogs();
}

// A second call skips OnDestroy, so options are saved and dialogs taken down once. This happens
// before the destructor, while the option registry and the game still exist.
bool ApplWindow::Destroy() {
  if (!destroyed) {
    destroyed = true;
    OnDestroy();
  }
  return XCWindow::Destroy();
}

bool ApplWindow::IsMoveMode() const {
  // Ctrl flips the mode while it is held, except together with the right Alt key, since AltGr is
  // reported as Ctrl plus Alt on many keyboards. In move mode Ctrl alone gives false, and Ctrl
  // with right Alt still gives true.
  const bool invert = keys->IsControlDown() && !keys->IsRightAltDown();
  return invert ? !moveMode : moveMode;
}

// Keeps one earlier mode, not a stack. From move mode, two calls with false in a row leave false
// as the saved mode, and RestoreMoveMode then stays in fire mode.
void ApplWindow::SetMoveMode(bool move) {
  savedMoveMode = moveMode;
  moveMode = move;
}

void ApplWindow::RestoreMoveMode() { moveMode = savedMoveMode; }

void ApplWindow::ToggleFullScreenMap() {
  fullScreenMap = !fullScreenMap;
  Relayout();
}

void ApplWindow::OnRoamingMode() {
  if (mapView->IsRoaming())
    mapView->ClearRoaming();
  else
    mapView->SetRoaming();
}

void ApplWindow::OnContinuousMode() {
  // Switches between 0 and 2: 0 becomes 2 and stays, 2 becomes 4 and goes back to 0. A value of 1
  // would become 3 and also end at 0.
  continuousMode += 2;
  if (continuousMode > 2) continuousMode = 0;
  GetUi().MessageBox(continuousMode ? "Mode ON" : "Mode OFF", "Continuous Mode", MB_OK);
  continuousModeOn = continuousMode != 0;
}

void ApplWindow::OnVerboseReports() {
  verboseReports = !verboseReports;
  GetUi().MessageBox(verboseReports ? "Verbose reports ON" : "Verbose reports OFF", "Verbose Reports", MB_OK);
}

void ApplWindow::OnMoveFireMode() {
  // Flips the stored mode, while the button shows the effective one, which is the opposite as long
  // as Ctrl is held.
  moveMode = !moveMode;
  if (drawnToolBar) drawnToolBar->SetButtonChecked(1615, !IsMoveMode());
}

void ApplWindow::OnKeyDown(int keyCode) {
  if (!mapView) return;
  switch (keyCode) {
    case WXK_LEFT: mapView->ScrollLeft(); break;
    case WXK_UP: mapView->ScrollUp(); break;
    case WXK_RIGHT: mapView->ScrollRight(); break;
    case WXK_DOWN: mapView->ScrollDown(); break;
    default: break;
  }
}

void ApplWindow::OnTimer(int id) {
  if (id != kMoveSoundTimer) return;
  // Stopping it makes the timer fire once per start; the letter then goes back to blank. Other
  // timer ids were turned away above.
  moveSoundTimer.Stop();
  movementSoundLetter = ' ';
}

void ApplWindow::ResetViews() {
  mapView->ClearHighlight();
  mapView->ClearOverlay();
  // Highlight and overlay go before the reset, since they belong to the old state; title, status
  // text and cursor hex read the game and therefore follow it.
  game->Reset();
  SetDirty(false);
  ClearLastEvent();
  ClearUndoMarks();
  HideDialogs();
  mapView->Redraw();
  SetTitle(wxString::FromUTF8(game->DisplayTitle().c_str()));
  UpdateStatusText();
  UpdateCursorHex();
}

bool ApplWindow::OnGameLoaded() {
  mapView->ClearHighlight();
  mapView->ClearOverlay();
  ClearLastEvent();
  // The loaded game brings its own rule word, so the turn menu may have to switch between turns
  // and phases.
  UpdateTurnMenu();
  UpdateAIMenu();
  mapView->ResetView();
  HideDialogs();
  SetTitle(campaignBattle ? wxString("Campaign Game") : wxString::FromUTF8(game->DisplayTitle().c_str()));
  UpdateStatusText();
  UpdateCursorHex();
  const HexCoor centre = game->OrgCentreHex(nullptr);
  JumpToHexIfMoved(centre.column, centre.row, true);
  return true;
}

CharString ApplWindow::GetStatusText() { return game->GetStatusText(); }

void ApplWindow::UpdateTurnMenu() {
  if (!mainMenu) return;
  const bool phases = (game->optionalRules & kRulePlayInPhases) != 0;
  mainMenu->SetMenuLabel(1, phases ? "&Phase" : "&Turn");
  // from is the command that must not be in the menu and to the one that must: playing in phases
  // replaces 202 with 201, otherwise 201 gives way to 202. If from isn't found the menu is already
  // right, so repeated calls don't add a second Next.
  const int from = phases ? 202 : 201, to = phases ? 201 : 202;
  if (wxMenuItem* next = mainMenu->FindItem(WxCommandId(from))) {
    wxMenu* menu = next->GetMenu();
    // Menu and position are read before Destroy frees the item; the new one then goes into the
    // same place.
    const int position = menu->GetMenuItems().IndexOf(next);
    menu->Destroy(next);
    menu->Insert(static_cast<size_t>(position), WxCommandId(to), "Next");
  }
  if (drawnToolBar) drawnToolBar->ReplaceButtonId(static_cast<unsigned>(from), static_cast<unsigned>(to));
  mainMenu->Refresh();
}

void ApplWindow::UpdateAIMenu() {
  if (!mainMenu) return;
  static const char* const kModes[4] = {" (Manual)", " (Command Control)", " (Automatic)",
                                        " (Automatic with Fog-of-War)"};
  for (int side = 0; side < 2; ++side) {
    const TitleRow* title = InstalledTitle();
    const char* name = title ? (side == 0 ? title->sideA : title->sideB) : (side == 0 ? "Side A" : "Side B");
    for (int mode = 0; mode < 4; ++mode) {
      // The ids run in fours per side: side 1 with mode 2 is 900 + 4 + 2 = 906, and the whole
      // range is 900 to 907.
      if (wxMenuItem* item = mainMenu->FindItem(WxCommandId(900 + side * 4 + mode)))
        item->SetItemLabel(wxString::FromUTF8(std::string(name) + kModes[mode]));
    }
  }
  mainMenu->Refresh();
}
