/*
 * Commands from the menu, keys and wheel all end in RunCommand, which acts on the view, the mode
 * or the file hooks and then brings the check marks up to date. Clicks take another path: the view
 * stores the click point and calls back, the edit mode picks a corner or a label action, and an
 * edit that took effect goes through Changed, which passes the rectangle to the view, redraws and
 * sets dirty. Loading ends in ShowDocument instead, which leaves dirty alone. The constructor
 * builds the view first, because the options, the check marks and the status line read their state
 * from it.
 */
#include "MainWindow.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "LabelDialog.h"
#include "SubmapArt.h"
#include "SubmapCommands.h"
#include "addons/FileErrorText.h"
#include "addons/Manuals.h"
#include "addons/MessageBoxX.h"
#include "addons/Paths.h"
#include "addons/Registry.h"
#include "addons/RegularFile.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/JumpDialog.h"
#include "cvsub/model/SubmapEditing.h"
#include "view/ArtLayoutUnits.h"
#include "xmfc/XCFileDialog.h"

namespace {

constexpr char kOpenInitialName[] = "Maps/";
constexpr int kIdView = 100;

// Program texts are UTF-8; bytes that are not valid UTF-8 give an empty wxString.
wxString Text(const std::string& text) { return wxString::FromUTF8(text); }

// Commands whose menu item carries a check mark.
bool IsCheckCommand(int id) {
  // BuildMenus, OnUpdateCommand and ShowChecks share this list, since wxWidgets allows Check only
  // on items that were appended as check items. kIdToggleMode is left out because ShowChecks sets
  // its toolbar button separately.
  switch (id) {
    case kIdCornerMode: case kIdLabelMode: case kIdMapLabels: case kIdZoomExtremeOut: case kIdZoomOut2D:
    case kIdZoomNormal2D: case kIdPromptForMap: case kIdHexOutlines: case kIdBlinkHotSpot: case kIdAutoScroll:
      return true;
    default:
      return false;
  }
}

// Submap files in "Maps", as text; the dialogs keep the current folder.
void SubmapFileData(XCData& data, uint32_t flags) {
  data.flags = flags | kOfnHideReadOnly | kOfnNoChangeDir;
  data.SetFilter(kSubmapFileFilter);
  data.SetDefaultExtension(kSubmapDefaultExtension);
  data.SetFileName(kOpenInitialName);
  data.SetFolder(kMapsFolder);
}

// "Hex 12, 7   Submap 10, 8 to 29, 21 (20 x 14)": where the cursor is and
// what the submap covers, in the map's own hex numbers.
std::string StatusLine(HexCoor cursor, const SubmapDocument& document) {
  // The far corner is inclusive, hence the minus 1: columns from 10 with width 20 end at 10 + 20 -
  // 1 = 29, rows from 8 with height 14 at 21. An invalid cursor drops the "Hex" part and leaves
  // the submap part.
  std::ostringstream text;
  if (cursor.IsValid()) text << "Hex " << cursor.column << ", " << cursor.row << "   ";
  text << "Submap " << document.originColumn << ", " << document.originRow << " to "
       << document.originColumn + document.width - 1 << ", " << document.originRow + document.height - 1 << " ("
       << document.width << " x " << document.height << ")";
  return text.str();
}

// A missing value counts as the default, and every value other than 0 as on.
bool IsOn(const char* name, int32_t defaultValue) { return ReadRegistryInt(kOptionsSection, name, defaultValue) != 0; }

}  // namespace

MainWindow::MainWindow(const CharString& startupFile)
    : XCWindow(nullptr, kProgramCaption), startupFile(startupFile) {
  SetDirectory(kMapsFolder);
  // The view gets the address of the map member, so loading must fill this same object and the
  // view must go before it does.
  view = new MapEdit(&map);
  view->onLeftClick = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnLeftClick);
  view->onRightClick = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnRightClick);
  view->Create(this, kIdView);
  BuildAccelerators();
  SetIcons(SubmapProgramIcons());
  CreateStatusBar(1);
  SetStatusText(kReadyText);
  BuildToolBar();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(toolBar, 0, wxEXPAND);
  sizer->Add(view, 1, wxEXPAND);
  SetSizer(sizer);
  BuildMenus();
  labelDialog = new LabelDialog(this);
  editMode = kCornerMode;
  // This needs the view, whose switches it sets, and comes before ShowChecks so that the first
  // check marks show the stored options.
  ReadOptions();

  Bind(wxEVT_MENU, &MainWindow::OnMenuCommand, this);
  Bind(wxEVT_UPDATE_UI, &MainWindow::OnUpdateCommand, this);
  Bind(wxEVT_SIZE, &MainWindow::OnSize, this);
  Bind(wxEVT_ACTIVATE, &MainWindow::OnActivate, this);
  // The frame paints nothing of its own: its children cover it.
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  // The wheel zooms; bound on the view, it comes before the view's own scrolling.
  view->Bind(wxEVT_MOUSEWHEEL, &MainWindow::OnWheel, this);
  ShowChecks();
  UpdateTitle();
}

// The options are written only here, at the normal end of the window. The
// view goes first: it draws the map, which goes with the frame.
MainWindow::~MainWindow() {
  // Three of the four options are read from the view, so they are written before it is deleted.
  WriteOptions();
  delete view;
  // OnActivate tests this pointer, so an activation event during the rest of the teardown finds
  // null and not a deleted view.
  view = nullptr;
  if (labelDialog) labelDialog->Destroy();
}

// --- Building the window ---

void MainWindow::BuildMenus() {
  auto* bar = new wxMenuBar;
  for (const SubmapMenu& entry : SubmapMenus()) {
    auto* menu = new wxMenu;
    for (int id : entry.commands) {
      if (id == 0) {
        menu->AppendSeparator();
        continue;
      }
      // The result is used without a test, so an id listed in SubmapMenus must also have an entry
      // in the command table. Only 0, the separator, needs none.
      const SubmapCommandText* command = FindSubmapCommand(id);
      if (IsCheckCommand(id)) menu->AppendCheckItem(id, Text(command->menuText), Text(PromptOf(*command)));
      else menu->Append(id, Text(command->menuText), Text(PromptOf(*command)));
    }
    bar->Append(menu, entry.title);
  }
  SetMenuBar(bar);
}

void MainWindow::BuildToolBar() {
  toolBar = new XCDrawnToolBar(SubmapToolButtonStrip(), std::array<wxColour, 3>{
      *wxWHITE, wxColour(kButtonLight, kButtonLight, kButtonLight), wxColour(kButtonDark, kButtonDark, kButtonDark)});
  toolBar->Create(this);
  std::vector<unsigned> buttons;
  for (int id : SubmapToolbarCommands()) buttons.push_back(static_cast<unsigned>(id));
  toolBar->SetButtons(buttons.data(), static_cast<int>(buttons.size()));
  for (unsigned id : buttons) {
    // An id of 0 has no command and gets no help text.
    if (const SubmapCommandText* command = id ? FindSubmapCommand(static_cast<int>(id)) : nullptr)
      toolBar->SetButtonHelp(id, Text(ToolTipOf(*command)), Text(PromptOf(*command)));
  }
}

void MainWindow::BuildAccelerators() {
  std::vector<wxAcceleratorEntry> entries;
  // The keys count without modifiers. wxWidgets turns each into a menu event with the command's
  // id, so it reaches OnMenuCommand like a menu choice.
  for (const SubmapAccelerator& key : SubmapAccelerators()) entries.emplace_back(wxACCEL_NORMAL, key.key, key.command);
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void MainWindow::OnSize(wxSizeEvent& event) {
  // The toolbar wraps first, so its height already fits the new width when the default size
  // handling, let through by Skip, lays out the children.
  if (toolBar) toolBar->WrapToWidth(GetClientSize().x);
  event.Skip();
}

void MainWindow::OnActivate(wxActivateEvent& event) {
  // Edge scrolling waits while the program is in the background.
  if (view) view->SetAppInactive(!event.GetActive());
  event.Skip();
}

void MainWindow::OnWheel(wxMouseEvent& event) {
  // One event makes one zoom step, however large the rotation, and a rotation of 0 does nothing.
  // The event is not skipped, so the view does not scroll as well. Going through RunCommand keeps
  // the zoom limits and the check marks in step.
  if (event.GetWheelRotation() > 0) RunCommand(kIdZoomIn);
  else if (event.GetWheelRotation() < 0) RunCommand(kIdZoomOutStep);
}

// --- Commands ---

void MainWindow::OnMenuCommand(wxCommandEvent& event) {
  // Ids outside the command table are passed on, so that other handlers still get their menu
  // events.
  if (!FindSubmapCommand(event.GetId())) {
    event.Skip();
    return;
  }
  RunCommand(event.GetId());
}

void MainWindow::OnUpdateCommand(wxUpdateUIEvent& event) {
  // The zoom limits below repeat those in RunCommand; a change to one needs the same change in the
  // other, or an enabled item would do nothing.
  const int id = event.GetId();
  // Zoom In and Zoom Out grey where their step would do nothing.
  if (id == kIdZoomIn) event.Enable(view->zoomType < kZoom2D200);
  else if (id == kIdZoomOutStep) event.Enable(view->zoomType > kZoom2D50 && view->zoomType <= kZoom2D200);
  else if (IsCheckCommand(id)) event.Check(IsCommandChecked(id));
  else event.Skip();
}

void MainWindow::RunCommand(int id) {
  switch (id) {
    case kIdFileNew: OnFileNew(); break;
    case kIdFileOpen: OnFileOpen(); break;
    case kIdFileSave: OnFileSave(); break;
    case kIdFileSaveAs: OnFileSaveAs(); break;
    case kIdFileExit: OnFileExit(); break;
    case kIdCornerMode: SetMode(kCornerMode); break;
    case kIdLabelMode: SetMode(kLabelMode); break;
    case kIdToggleMode: SetMode(editMode == kCornerMode ? kLabelMode : kCornerMode); break;
    case kIdMapLabels: view->SetLabels(!view->labelsShown); break;
    case kIdJumpMap: JumpMap(); break;
    case kIdZoomExtremeOut: Zoom(kZoom2D50); break;
    case kIdZoomOut2D: Zoom(kZoom2D100); break;
    case kIdZoomNormal2D: Zoom(kZoom2D200); break;
    case kIdZoomIn:
      // Stepping by one takes the zoom types from kZoom2D50 to kZoom2D200 as consecutive numbers.
      // At kZoom2D200 or above this does nothing, and the step out likewise does nothing outside
      // its range.
      if (view->zoomType < kZoom2D200) Zoom(view->zoomType + 1);
      break;
    case kIdZoomOutStep:
      if (view->zoomType > kZoom2D50 && view->zoomType <= kZoom2D200) Zoom(view->zoomType - 1);
      break;
    case kIdPromptForMap: prompt = !prompt; break;
    case kIdHexOutlines: view->ToggleOutlines(); break;
    case kIdBlinkHotSpot: view->ToggleBlink(); break;
    case kIdAutoScroll: view->SetEdgeScroll(!view->IsEdgeScroll()); break;
    case kIdHelpContents: OpenManual(kSubmapManual); break;
    case kIdHelpAbout:
      // The version is the date on which this source file was compiled, so it stays the same when
      // only other files are rebuilt.
      MessageBoxX(std::string(kProgramCaption) + ", Version " + __DATE__, kAboutCaption, MB_OK);
      break;
    case kIdLineUp: view->ScrollUp(); break;
    case kIdLineDown: view->ScrollDown(); break;
    case kIdLineLeft: view->ScrollLeft(); break;
    case kIdLineRight: view->ScrollRight(); break;
    default: break;
  }
  // wxWidgets flips a check item by itself when it is chosen. Choosing Corner Mode while already
  // in it would clear the mark, so the marks are set again from the real state after every
  // command.
  ShowChecks();
}

bool MainWindow::IsCommandChecked(int id) const {
  switch (id) {
    case kIdCornerMode: return editMode == kCornerMode;
    case kIdLabelMode: return editMode == kLabelMode;
    // The toggle button looks pressed in corner mode and released in label mode.
    case kIdToggleMode: return editMode == kCornerMode;
    case kIdMapLabels: return view->labelsShown;
    case kIdZoomExtremeOut: return view->zoomType == kZoom2D50;
    case kIdZoomOut2D: return view->zoomType == kZoom2D100;
    case kIdZoomNormal2D: return view->zoomType == kZoom2D200;
    case kIdPromptForMap: return prompt;
    case kIdHexOutlines: return view->hexOutlines;
    case kIdBlinkHotSpot: return view->blink;
    case kIdAutoScroll: return view->IsEdgeScroll();
    default: return false;
  }
}

void MainWindow::ShowChecks() {
  if (toolBar) toolBar->SetButtonChecked(kIdToggleMode, IsCommandChecked(kIdToggleMode));
  // There is no menu bar until BuildMenus has run.
  if (wxMenuBar* bar = GetMenuBar()) {
    for (const SubmapMenu& menu : SubmapMenus()) {
      for (int id : menu.commands) {
        if (IsCheckCommand(id)) bar->Check(id, IsCommandChecked(id));
      }
    }
  }
}

void MainWindow::SetMode(int mode) {
  editMode = mode;
  // The labels follow the mode, so choosing a mode overrides an earlier Map Labels choice, even
  // when the mode stays the same.
  view->SetLabels(mode == kLabelMode);
}

void MainWindow::Zoom(int type) { view->SetZoom(type); }

void MainWindow::JumpMap() {
  JumpDialog dialog(kJumpDialogTemplate, this, *view, JumpDialog::Buttons::OkCancel);
  // OK without a click keeps the view where it is.
  if (dialog.DoModal() != 1 || !dialog.Picked()) return;
  Repaint();
  view->JumpToPoint(dialog.ClickedPoint());
  // JumpToPoint has moved the cursor hex, so the status line is written after it.
  ShowStatus();
}

// --- Clicks on the map ---

void MainWindow::OnLeftClick() {
  const HexCoor hex = view->ClickedHex();
  if (editMode == kCornerMode) SetTopLeftCorner(hex.column, hex.row);
  else AddLabelAt(view->ClickPoint());
  // The cursor moves even when the corner was refused or the label dialog cancelled. Changed has
  // by then written the status with the old cursor hex, so it is written again below.
  view->SetCursorHex(hex.column, hex.row);
  ShowStatus();
}

void MainWindow::OnRightClick() {
  const HexCoor hex = view->ClickedHex();
  // In label mode the exact click point is passed on, not the hex, because labels have positions
  // of their own.
  if (editMode == kCornerMode) SetBottomRightCorner(hex.column, hex.row);
  else PickUpLabel(view->ClickPoint());
  view->SetCursorHex(hex.column, hex.row);
  ShowStatus();
}

void MainWindow::Changed() {
  // After a label edit the rectangle is the same as before, so the view keeps its terrain cache; a
  // moved corner drops it. The redraw is needed in both cases.
  view->SetSubmapRect(document.originColumn, document.originRow, document.width, document.height);
  view->Redraw();
  dirty = true;
  ShowStatus();
}

void MainWindow::ShowStatus() { SetStatusText(Text(StatusLine(view->cursorHex, document))); }

void MainWindow::SetTopLeftCorner(int column, int row) {
  // The leading :: picks the model's free function over this method of the same name. When it
  // returns false nothing is redrawn and the document is not marked as changed.
  if (::SetTopLeftCorner(document, column, row)) Changed();
}

void MainWindow::SetBottomRightCorner(int column, int row) {
  if (::SetBottomRightCorner(document, column, row)) Changed();
}

void MainWindow::AddLabelAt(MapPoint point) {
  if (labelDialog->Run() != 1) return;
  // The position goes into a copy, so the dialog's own label is left as Run built it, ready to be
  // offered at the next click.
  MapLabel label = labelDialog->label;
  const Geometry::MapPosition at = view->PointToMapPosition(point.x, point.y);
  label.x = at.x;
  label.y = at.y;
  AddSubmapLabel(document, map, label);
  Changed();
}

void MainWindow::PickUpLabel(MapPoint point) {
  const Geometry::MapPosition at = view->PointToMapPosition(point.x, point.y);
  MapLabel picked;
  // With no label picked up, the document stays unmarked and the dialog keeps its label.
  if (!PickUpSubmapLabel(document, map, at.x, at.y, picked)) return;
  // The next add offers the same label: a pick-up and an add move it.
  labelDialog->label = picked;
  Changed();
}

// --- Document hooks ---

void MainWindow::NewDocument() {
  SetDirectory(kMapsFolder);
  XCFileOpenDialog dialog(kMapsFolder, kSubmapDefaultExtension, kNewSubmapMapName, kOfnFileMustExist | kOfnHideReadOnly,
                          kSubmapFileFilter, this);
  // Cancel returns before the document, the map or the view is touched.
  if (dialog.DoModal() != 1) return;
  // Our dialogs keep the current folder: the chosen path is opened as it is.
  NewSubmapFromMap(dialog.GetPathName(), document, map);
  ShowDocument();
}

bool MainWindow::ReadDocument(std::istream& in, const CharString& path) {
  const SubmapOpenResult result = OpenSubmapFile(in, path.c_str(), document, map);
  if (result.clearFileName) {
    // A submap started from a full map has no name of its own yet.
    _filename = "";
    fileName = "";
  }
  // The view is refreshed even when the result is not ok, since the call above was free to change
  // both the document and the map.
  ShowDocument();
  return result.ok;
}

bool MainWindow::WriteDocument(std::ostream& out) {
  document.Write(out);
  UpdateTitle();
  // A failed write shows only in the stream's state, so that is tested after the whole document
  // has been written.
  return !out.fail();
}

void MainWindow::GetOpenFileData(XCData& data) { SubmapFileData(data, kOfnFileMustExist); }

void MainWindow::GetSaveFileData(XCData& data) { SubmapFileData(data, kOfnOverwritePrompt); }

void MainWindow::ShowDocument() {
  view->SetSubmapRect(document.originColumn, document.originRow, document.width, document.height);
  view->ResetView();
  // The rectangle and the view reset come first, then the jump to the centre of the origin hex.
  // The jump also makes that hex the cursor hex, which ShowStatus below reports.
  view->JumpToPoint(view->HexCenter(document.originColumn, document.originRow));
  editMode = kCornerMode;
  view->SetLabels(false);
  // OpenStartupFile gets here without RunCommand, so the check marks are updated here too.
  ShowChecks();
  UpdateTitle();
  ShowStatus();
}

void MainWindow::UpdateTitle() { ShowCaptionAndPath(kProgramCaption); }

// --- Start-up ---

void MainWindow::StartUp() {
  // A start-up file rules out the prompt, even when opening that file fails.
  if (startupFile.Length() != 0) {
    OpenStartupFile();
    return;
  }
  if (!prompt) return;
  SetDirectory(kMapsFolder);
  OnFileOpen();
}

void MainWindow::OpenStartupFile() {
  _filename = startupFile;
  std::string contents;
  const std::optional<std::string> located = LocateGameFile(startupFile.c_str());
  // A file that cannot be located counts as missing, and no read is tried.
  const FileReadResult result = located ? ReadRegularFile(*located, contents) : FileReadResult::Missing;
  if (result != FileReadResult::Read) {
    _filename = "";
    MessageBoxX(CannotOpenText(startupFile.c_str(), result, errno), "File Open Error", MB_OK | MB_ICONWARNING);
    return;
  }
  // The whole file is held in memory, so its line ends can be made uniform before the parser sees
  // them.
  UnifyLineEnds(contents);
  std::istringstream in(contents);
  if (!ReadDocument(in, located->c_str())) {
    // A file that could not be read keeps no name that a later Save would
    // write over.
    _filename = "";
    fileName = "";
    UpdateTitle();
    MessageBoxX(kMapFileReadError, kFileReadErrorCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  // ReadDocument does not touch dirty, so a successful load clears it here.
  dirty = false;
  UpdateTitle();
}

// --- Options ---

void MainWindow::ReadOptions() {
  // Without stored values the prompt, blinking and outlines are on and edge scrolling is off.
  prompt = IsOn("prompt", 1);
  // The view offers only a toggle for blinking, so it is called only when the stored value differs
  // from the current state.
  if (IsOn("blink", 1) != view->blink) view->ToggleBlink();
  if (IsOn("outlines", 1) && !view->hexOutlines) view->ToggleOutlines();
  view->SetEdgeScroll(IsOn("auto", 0));
}

void MainWindow::WriteOptions() {
  // The names must match those in ReadOptions, or a setting would fall back to its default at the
  // next start. The edit mode and zoom type are not stored.
  WriteRegistryInt(kOptionsSection, "prompt", prompt ? 1 : 0);
  WriteRegistryInt(kOptionsSection, "blink", view->blink ? 1 : 0);
  WriteRegistryInt(kOptionsSection, "outlines", view->hexOutlines ? 1 : 0);
  WriteRegistryInt(kOptionsSection, "auto", view->IsEdgeScroll() ? 1 : 0);
}
