/*
 * Carries out the File and Scenario menus: it starts, reads and writes a scenario, exports the
 * order of battle and edits the header, description and conditions. File > Open and a scenario
 * from the command line meet in ReadScenario, which loads the game first, then the description
 * from the same stream, then resets the views. WriteDocument writes the two parts in the same
 * order. The game object and the description are the shared state, and a command that edits either
 * of them marks the document changed.
 */
#include "FileMenu.h"

#include <wx/utils.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "Ai/Control/Control.h"
#include "DescDialog.h"
#include "HeaderDialog.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/AtomicFile.h"
#include "addons/FileErrorText.h"
#include "addons/Paths.h"
#include "addons/RegularFile.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "xmfc/CommandIds.h"
#include "xmfc/XCFileDialog.h"
#include "view/Draw.h"

namespace cvedit {

namespace {

constexpr char kScenarioFilter[] = "Scenario Files (*.scn)|*.scn|";
constexpr char kWriteError[] = "Write Error";
constexpr char kFileReadError[] = "File Read Error";
constexpr char kStartupError[] = "Startup Error";
constexpr char kModuleDataError[] = "Error reading module data\n";
// The five condition ids follow the season numbers, so 303 less 301 is season 2.
constexpr int kFirstCondition = 301;

// One line per item, four blanks deeper for each level below the top.
void WriteIdLines(std::ostream& out, const OrderOfBattle& orderOfBattle, const Item& item, int depth) {
  // An item at depth 2 is indented by 8 blanks, followed by its path, one blank and its name.
  out << std::string(static_cast<std::size_t>(depth) * 4, ' ') << orderOfBattle.PathOf(&item).c_str() << ' '
      << item.name.c_str() << '\n';
  // Kinds above 4 are the leaves. The return must come before the cast below, which is valid only
  // for a CompoundItem.
  if (item.Kind() > 4) return;
  for (auto* node = static_cast<const CompoundItem&>(item).children.first; node; node = node->next) {
    WriteIdLines(out, orderOfBattle, *node->value, depth + 1);
  }
}

// A relative path is the home folder's.
std::string HomePath(const std::string& path) {
  // An absolute path, an empty one, or any path while no home folder is known, comes back
  // unchanged.
  if (path.empty() || path.front() == '/' || _GameHomeDirectory.empty()) return path;
  return _GameHomeDirectory + "/" + path;
}

// The name a file dialog chose, without its folder.
std::string PlainName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The file lies directly in the home folder's data folder: the scenario
// keeps only its name, so a file elsewhere would later be looked for there.
bool IsInFolder(const std::string& path, const char* folder) {
  std::error_code error;
  // Both sides are resolved the same way, so symbolic links and ".." do not make equal folders
  // look different. Comparing the direct parent refuses a file that lies one folder deeper.
  const auto expected = std::filesystem::weakly_canonical(std::filesystem::absolute(HomePath(folder)), error);
  // A folder that cannot be resolved counts as the wrong one, so the choice is refused.
  if (error) return false;
  const auto chosen = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
  return !error && chosen.parent_path() == expected;
}

}  // namespace

FileMenu::FileMenu(const std::string& commandLineScenario, std::unique_ptr<Control> scenario)
    : DisplayMenu(std::move(scenario)), commandLineScenario(commandLineScenario) {
  // Holds all ids of both menus, including the five that the event table sends to XCWindow.
  WireCommands({101, 102, 103, 104, 105, 106, 107, 108, 201, 202, 203, 204, 205, 301, 302, 303, 304, 305});
}

wxBEGIN_EVENT_TABLE(FileMenu, DisplayMenu)
  EVT_MENU(WxCommandId(101), XCWindow::OnFileNewCommand)
  EVT_MENU(WxCommandId(102), XCWindow::OnFileOpenCommand)
  EVT_MENU(WxCommandId(103), XCWindow::OnFileSaveCommand)
  EVT_MENU(WxCommandId(104), XCWindow::OnFileSaveAsCommand)
  EVT_MENU(WxCommandId(107), XCWindow::OnFileExitCommand)
  EVT_MENU_RANGE(WxCommandId(105), WxCommandId(106), FileMenu::OnCommand)
  EVT_MENU(WxCommandId(108), FileMenu::OnCommand)
  EVT_MENU_RANGE(WxCommandId(201), WxCommandId(205), FileMenu::OnCommand)
  EVT_MENU_RANGE(WxCommandId(301), WxCommandId(305), FileMenu::OnCommand)
  EVT_UPDATE_UI_RANGE(WxCommandId(301), WxCommandId(305), FileMenu::OnUpdateConditions)
wxEND_EVENT_TABLE()

void FileMenu::OnCommand(wxCommandEvent& event) {
  const int id = CommandIdOf(event.GetId());
  switch (id) {
    case 105: OnWriteOrgIds(); break;
    case 106: OnWriteOrderOfBattle(); break;
    case 108: OnShowFileNames(); break;
    case 201: OnHeader(); break;
    case 202: OnDescription(); break;
    case 203: OnRestoreUnits(); break;
    case 204: OnCheckLeaders(); break;
    case 205: OnCheckAI(); break;
    default:
      // The bounds admit 301 to 305 and keep the season within 0 to 4.
      if (id >= kFirstCondition && id <= kFirstCondition + 4) OnConditions(id - kFirstCondition);
      break;
  }
}

void FileMenu::OnUpdateConditions(wxUpdateUIEvent& event) {
  event.Enable(true);
  // Runs for each of the five items, so the mark moves to the new season by itself: with season 2
  // only 303 is checked.
  event.Check(Game()->season == CommandIdOf(event.GetId()) - kFirstCondition);
}

void FileMenu::GetOpenFileData(XCData& data) {
  data.flags = kOfnHideReadOnly | kOfnNoChangeDir | kOfnFileMustExist;
  data.SetFilter(kScenarioFilter);
  data.SetDefaultExtension("scn");
  data.SetFileName(std::string(kScenariosFolder) + "/scenario.scn");
  data.SetFolder(kScenariosFolder);
  data.binary = false;
}

void FileMenu::GetSaveFileData(XCData& data) {
  GetOpenFileData(data);
  // Replaces the flags that GetOpenFileData has just set. The demand for an existing file must go,
  // or a new name could not be saved, and a question before overwriting takes its place.
  data.flags = kOfnHideReadOnly | kOfnNoChangeDir | kOfnOverwritePrompt;
}

void FileMenu::NewDocument() {
  Control& game = *Game();
  // Done before the data files are chosen, so nothing is left pointing into an order of battle
  // that is about to be replaced.
  ForgetScenario();
  // These three names are what the file dialogs propose; each is overwritten by the name chosen.
  game.mapPath = "main.map";
  game.oobPath = "main.oob";
  game.pdtPath = "main.pdt";
  description.Clear();
  // The three choices build on each other, and the first that is cancelled or refused ends the
  // command before anything is loaded.
  if (!ChooseDataFile(kMapsFolder, "map", "Map Files (*.map)|*.map|", "map", game.mapPath)) return;
  if (!ChooseDataFile(kOobsFolder, "oob", "Oob Files (*.oob)|*.oob|", "order of battle", game.oobPath)) return;
  if (!ChooseDataFile(kDataFolder, "pdt", "Pdt Files (*.pdt)|*.pdt|", "parameter table", game.pdtPath)) return;
  HideMainDialogs();
  Update();
  CharString error;
  const bool loaded = game.LoadDataFiles(error);
  SetDirectory(kScenariosFolder);
  if (!loaded) {
    GetUi().MessageBox(std::string(kModuleDataError) + error.c_str(), kStartupError, MB_OK);
    // Never a map without its order of battle, or troops without their table.
    ClearToEmptyScenario();
    return;
  }
  // The first side comes from the parameter table, so it can be read only after the load.
  game.side = game.parameters->Value(IntParameter::FirstSide);
  // The views must show the new map before the header and description dialogs open over it.
  ResetViews();
  OnHeader();
  OnDescription();
}

// Returns true only when a file in the right folder was chosen; name goes in as the proposal and
// comes out as the plain file name. It is left alone when the dialog is cancelled.
bool FileMenu::ChooseDataFile(const char* folder, const char* extension, const char* filter, const char* what,
                              CharString& name) {
  SetDirectory(folder);
  XCFileOpenDialog dialog(folder, extension, name.c_str(), kOfnHideReadOnly | kOfnNoChangeDir | kOfnFileMustExist,
                          filter, this);
  if (dialog.DoModal() != IDOK) {
    SetDirectory(kScenariosFolder);
    return false;
  }
  const std::string path = dialog.GetPathName();
  if (!IsInFolder(path, folder)) {
    SetDirectory(kScenariosFolder);
    GetUi().MessageBox(std::string(kModuleDataError) + "The " + what + " file must be in the folder \"" + folder +
                           "\".",
                       kStartupError, MB_OK);
    ClearToEmptyScenario();
    return false;
  }
  // Only the name is kept, since the loader looks in the fixed folder; the check above makes sure
  // that this is the file the user picked.
  name = PlainName(path);
  Update();
  return true;
}

void FileMenu::ForgetScenario() {
  Control& game = *Game();
  game.Reset();
  // They point into the order of battle, which the next load replaces.
  game.keptUnits.Clear();
  game.columnMoveItem = nullptr;
}

// Leaves a consistent state with nothing in it, for a new scenario whose files were refused or
// failed to load. Pointers into the order of battle are dropped before it is cleared.
void FileMenu::ClearToEmptyScenario() {
  Control& game = *Game();
  ForgetScenario();
  // The qualified name picks the map's own Reset; the Reset in ForgetScenario is called on the
  // whole game.
  game.Map::Reset();
  game.orderOfBattle.Clear();
  game.mapPath = game.oobPath = game.pdtPath = "";
  // Nothing to load: the grids shrink to the single hex and the parameter
  // table to its defaults.
  CharString ignored;
  game.LoadDataFiles(ignored);
  ResetViews();
}

// The shared end of both ways to open a scenario. A null failureText shows the reader's own error,
// any other text replaces it, and an empty text shows no message.
bool FileMenu::ReadScenario(std::istream& in, const char* failureCaption, const char* failureText) {
  HideMainDialogs();
  Update();
  // The wait cursor lasts until the function returns, on the failure path too.
  wxBusyCursor wait;
  CharString error;
  if (!Game()->LoadFromText(in, error, true)) {
    // The scenario that was open stays, with its description and views.
    const std::string text = failureText ? failureText : error.c_str();
    if (!text.empty()) GetUi().MessageBox(text, failureCaption, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Continues at the point where LoadFromText stopped in the same stream, so nothing may read from
  // it in between.
  description.Read(in);
  ResetViews();
  // Comes last, so that the messages appear over the scenario they speak of.
  ShowCheckReports();
  return true;
}

bool FileMenu::ReadDocument(std::istream& in, const CharString&) {
  // The description follows where the scenario reader stops, so the reader
  // gets a stream that can go back (the frame's counting stream cannot).
  std::ostringstream whole;
  // An empty input only sets the fail bit of whole; str() still gives an empty text, which goes on
  // to the reader.
  whole << in.rdbuf();
  std::istringstream text(whole.str());
  return ReadScenario(text, "Scenario Data Error", nullptr);
}

// The reports only inform: the scenario stays open whatever they say, and a blank one is passed
// over.
void FileMenu::ShowCheckReports() {
  for (const ScenarioCheckReport& report : RunOpenChecks(*Game())) {
    if (!report.text.IsBlank()) GetUi().MessageBox(report.text.c_str(), report.caption, MB_OK);
  }
}

// Isolated units are reported for each side but do not stop the save. The result is false as soon
// as a part could not be written.
bool FileMenu::WriteDocument(std::ostream& out) {
  const char* captions[2] = {"Side A has isolated units", "Side B has isolated units"};
  for (int side = 0; side < 2; ++side) {
    List<HexCoor> changed;
    const CharString report = Game()->IsolationReport(CharString(), side, changed);
    if (!report.IsBlank()) GetUi().MessageBox(report.c_str(), captions[side], MB_OK);
  }
  wxBusyCursor wait;
  // A scenario text that could not be written gets no description after it:
  // the save fails and the old file stays.
  if (!Game()->WriteScenario(out)) return false;
  description.Write(out);
  UpdateCaption();
  // Checks the stream once more, so a failure while writing the description also fails the save.
  return static_cast<bool>(out);
}

bool FileMenu::OnFirstShow() {
  Update();
  // A scenario on the command line goes before the prompt option, and its failure is the only way
  // to a false result; cancelling the open dialog below still counts as success.
  if (!commandLineScenario.empty()) return OpenScenarioFile(commandLineScenario);
  if (Options().prompt.Get()) {
    SetDirectory(kScenariosFolder);
    OnFileOpen();
  }
  return true;
}

bool FileMenu::OpenScenarioFile(const std::string& path) {
  std::string contents;
  // The home folder is put in front of a relative path for reading only; the message shows the
  // path as it was given.
  if (const FileReadResult result = ReadRegularFile(HomePath(path), contents); result != FileReadResult::Read) {
    GetUi().MessageBox(CannotOpenText(path, result, errno), kFileReadError, MB_OK | MB_ICONWARNING);
    return false;
  }
  // The same line-end rule as File > Open.
  UnifyLineEnds(contents);
  std::istringstream in(contents);
  const bool read = ReadScenario(in, kFileReadError, "Error reading scenario file");
  // Marked changed and without a path: a save asks where to write it.
  if (read) SetDirty(true);
  return read;
}

void FileMenu::OnWriteOrgIds() {
  SetDirectory(kOobsFolder);
  XCFileSaveDialog dialog(kOobsFolder, "txt", "org.txt", kOfnHideReadOnly | kOfnNoChangeDir | kOfnOverwritePrompt,
                          "Text Files (*.txt)|*.txt|", this);
  if (dialog.DoModal() == IDOK) {
    Update();
    const SaveResult result = WriteOrgIds(dialog.GetPathName());
    // A file that could not be opened gets a message of its own; every other failure counts as a
    // write error.
    if (result == SaveResult::OpenFailed) GetUi().MessageBox("Error opening output file", kWriteError, MB_OK);
    else if (result != SaveResult::Saved) GetUi().MessageBox("Error writing to output file", kWriteError, MB_OK);
  }
  // Reached after a cancel and after a failed write too, so later dialogs start in the scenarios
  // folder again.
  SetDirectory(kScenariosFolder);
}

SaveResult FileMenu::WriteOrgIds(const std::string& path) const {
  const OrderOfBattle& orderOfBattle = Game()->orderOfBattle;
  // The callback writes the text and reports the stream's state, by which SaveThroughTemporary
  // learns whether the text is complete.
  return SaveThroughTemporary(path, [&](std::ostream& out) {
    out << "Order of Battle\n";
    // Top-level items start at depth 0, and WriteIdLines goes down from each, so a parent's line
    // stands before those of its children.
    for (auto* node = orderOfBattle.items.first; node; node = node->next) {
      WriteIdLines(out, orderOfBattle, *node->value, 0);
    }
    return static_cast<bool>(out);
  });
}

void FileMenu::OnWriteOrderOfBattle() {
  // Goes back to the file named in the scenario, without asking for a name; only a failure is
  // reported.
  const WriteBackResult result = WriteOrderOfBattleBack(Game()->orderOfBattle, Game()->oobPath.c_str());
  if (result != WriteBackResult::Written) GetUi().MessageBox(WriteBackErrorText(result), kWriteError, MB_OK);
}

void FileMenu::OnShowFileNames() {
  const Control& game = *Game();
  GetUi().MessageBox(std::string("Map filename: ") + game.mapPath.c_str() + "\nOob filename: " +
                         game.oobPath.c_str() + "\nPdt filename: " + game.pdtPath.c_str() + "\n",
                     "Scenario File Names", MB_OK);
}

void FileMenu::OnCheckLeaders() {
  bool found = false;
  // Both checks run while the list is built, before the first message appears. The flag found
  // brings the all-clear only when both reports are blank.
  for (const ScenarioCheckReport& report :
       {ScenarioCheckReport{"Duplicate Leader Check", Game()->CheckDuplicateLeaders()},
        ScenarioCheckReport{"Dangle Leader Check", Game()->CheckDanglingLeaders()}}) {
    if (report.text.IsBlank()) continue;
    GetUi().MessageBox(report.text.c_str(), report.caption, MB_OK);
    found = true;
  }
  if (!found) GetUi().MessageBox("*** No duplicate or dangling leaders ***", "Leader Check", MB_OK);
}

void FileMenu::OnCheckAI() {
  const CharString report = Game()->CheckAIOrders();
  // One box appears either way, so the user can tell that the check has run.
  GetUi().MessageBox(report.IsBlank() ? "*** No units without AI orders ***" : report.c_str(), "Unit AI Order Check",
                     MB_OK);
}

void FileMenu::OnHeader() {
  Control& game = *Game();
  // An untitled scenario shows the name of its file.
  game.fileName = PlainName(GetFilename().c_str());
  std::vector<int> nations;
  // Offers only nations that occur in the order of battle, and stops at the smaller of the title's
  // count and kMaxNations.
  for (int nation = 0; nation < NationCount() && nation < kMaxNations; ++nation) {
    if (game.orderOfBattle.HasNation(nation)) nations.push_back(nation);
  }
  HeaderDialog dialog(this, ScenarioHeader::Of(game), nations);
  // Cancel leaves the header values of the game as they were.
  if (dialog.DoModal() != IDOK) return;
  dialog.ReadControls();
  const ScenarioHeader& header = dialog.Values();
  // Applied first, because the title and the date warnings below are worked out from the updated
  // game. The warnings do not undo it: decreasing victory levels are kept.
  header.ApplyTo(game);
  SetTitle(wxString::FromUTF8(game.DisplayTitle().c_str()));
  if (VictoryLevelsDecrease(header.victoryLevels)) {
    GetUi().MessageBox("Warning: victory points should not decrease with level", "Victory Point Values", MB_OK);
  }
  for (const ScriptDateWarning& warning : ScriptDateWarnings(game, header.phase)) {
    GetUi().MessageBox(warning.text, warning.caption, MB_OK);
  }
  RefreshAtCursor();
  SetDirty(true);
}

void FileMenu::OnDescription() {
  DescDialog dialog(this, description);
  if (dialog.DoModal() != IDOK) return;
  // The description is replaced as a whole, and only after OK.
  description = dialog.ReadControls();
  SetDirty(true);
}

void FileMenu::OnConditions(int season) {
  Game()->season = season;
  SetDirty(true);
  // The views are reset after the season is stored, so they are rebuilt with the new one.
  ResetViews();
}

}  // namespace cvedit

namespace cvedit {

// The View menu's highlight of units below full strength.
constexpr int kBelowStrengthHighlight = 6;

// Works on all units at once and therefore asks first. The sight marker is cleared before the
// question, so it is gone even when the answer is No. The highlight mode tested at the end is 6,
// which is item 1007 less 1001; in the other modes the refresh at the cursor is enough.
void FileMenu::OnRestoreUnits() {
  ClearSightMarker();
  const int answer = GetUi().MessageBox("Are you sure you want to restore all units?", "Restore Units Dialog",
                                        MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) return;
  Game()->RestoreUnits();
  SetDirty(true);
  RefreshAtCursor();
  // The below-strength highlight shows what changed across the whole map.
  if (MapView()->highlightMode == kBelowStrengthHighlight) MapView()->Redraw();
}

}  // namespace cvedit
