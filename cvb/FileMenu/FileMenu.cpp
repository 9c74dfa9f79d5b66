/*
 * Carries out the File commands and brings battles and scenarios into the game. A command is first
 * held against a table of refusals, then a dialog or a start argument supplies a name, and
 * OpenBattleFile or StartScenario reads the file. The play mode chooses the file format, so
 * reading, checking and writing each switch on it and have to agree. Start-up and the file
 * selection share the fields requestedMode, openBattle and startFile; a network game sets them
 * early, but a host begins the battle only when OnSessionKey reports the key.
 */
#include "cvb/FileMenu/FileMenu.h"

#include <filesystem>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "Ai/Control/Control.h"
#include "addons/Paths.h"
#include "addons/RegularFile.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/FileSelDialog.h"
#include "cvb/Dialogs/LeaderDialog.h"
#include "cvb/Dialogs/RuleDialog.h"
#include "cvb/Dialogs/SetupDialogs.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "view/Draw.h"
#include "xmfc/CommandIds.h"
#include "xmfc/DrawHelpers.h"
#include "xmfc/XCFileDialog.h"

namespace {

constexpr uint32_t kOpenFlags = kOfnFileMustExist | kOfnNoChangeDir | kOfnHideReadOnly;
constexpr uint32_t kSaveFlags = kOfnOverwritePrompt | kOfnHideReadOnly | kOfnNoChangeDir;

constexpr char kReplayRefusal[] = "Replay has to be finished first";
constexpr char kAutoFireRefusal[] = "Auto defensive fire has to be finished first";
constexpr char kAIRefusal[] = "Active A/I has to be paused or finished first";
constexpr char kWaitingRefusal[] = "Waiting for connection from Modem Caller";

// The checks of a File command, in the order they are made; a null text is
// a check the command does not make.
struct FileRefusals {
  const char* campaign;
  const char* waiting;
  const char* caller;
  const char* saveDisabled;
  bool replay;
  const char* remote;
  bool busy;  // automatic defensive fire or an active A/I
};

// New and Open are barred in a campaign battle and while the host waits; only Save looks at
// whether saving is disabled; a snapshot is barred by nothing but a running replay. The tables are
// static because a reference to them is returned.
const FileRefusals& RefusalsOf(FileMenu::FileCommand command) {
  static const FileRefusals kNew{"New battle cannot be started during campaign battle", kWaitingRefusal,
                                 "Modem host is responsible for starting scenario", nullptr, true,
                                 "Cannot start new scenario while under Remote Control", true};
  static const FileRefusals kOpen{"New battle cannot be opened during campaign battle", kWaitingRefusal,
                                  "Modem host is responsible for reading battle file", nullptr, true,
                                  "Cannot read battle file while under Remote Control", true};
  static const FileRefusals kSave{nullptr, nullptr, "Modem host is responsible for saving battle file",
                                  "File Save has been disabled in this game", true, nullptr, true};
  static const FileRefusals kSelection{nullptr, nullptr, nullptr, nullptr, true, nullptr, true};
  static const FileRefusals kSnapshot{nullptr, nullptr, nullptr, nullptr, true, nullptr, false};
  switch (command) {
    case FileMenu::FileCommand::New: return kNew;
    case FileMenu::FileCommand::Open: return kOpen;
    case FileMenu::FileCommand::Save: return kSave;
    case FileMenu::FileCommand::Selection: return kSelection;
    case FileMenu::FileCommand::Snapshot: break;
  }
  return kSnapshot;
}

// The battle file of a play mode: default name, filter, extension, binary.
struct BattleFileKind {
  const char* name;
  const char* filter;
  const char* extension;
  bool binary;
};

// The mode decides which reader ReadDocument uses, so the dialogs offer the extension that the
// current mode writes.
BattleFileKind BattleFileOf(int playMode) {
  switch (playMode) {
    case kPlayByEmail: return {"battle.bte", "PBEM Battle Files (*.bte)|*.bte|", "bte", false};
    case kPlayHotSeat: return {"battle.btt", "Hot Seat Battle Files (*.btt)|*.btt|", "btt", false};
    case kPlayNetworkHost:
    case kPlayNetworkCaller: return {"battle.btx", "Encrypted Battle Files (*.btx)|*.btx|", "btx", true};
    default: return {"battle.btl", "Battle Files (*.btl)|*.btl|", "btl", false};
  }
}

bool StartsWithFolder(const std::string& name, const char* folder) {
  // The slash belongs to the test: folder "abc" matches "abc/x" but not "abcd/x".
  const std::string prefix = std::string(folder) + "/";
  return name.compare(0, prefix.size(), prefix) == 0;
}

void Warn(const char* text, const char* caption) { GetUi().MessageBox(text, caption, MB_OK | MB_ICONWARNING); }

// "-k" plays a battle the outside campaign launcher has prepared as
// "<file>.btc"; started by hand on a plain scenario there is none.
std::string NotACampaignBattleText(const std::string& battleFile) {
  std::string named = std::filesystem::path(battleFile).filename().string();
  // 4 is the length of ".btc", so "x.scn.btc" is named as "x.scn" in the text.
  if (named.size() > 4 && named.compare(named.size() - 4, 4, ".btc") == 0) named.resize(named.size() - 4);
  return named + " is not a prepared campaign battle: the campaign launcher, which is not part of this game, "
                 "prepares " + named + ".btc before it starts the game with -k. To play the battle by hand, "
                 "start the game without -k: vmk " + named;
}

// The whole file as text, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  const auto located = LocateGameFile(path);
  std::string contents;
  if (!located || ReadRegularFile(*located, contents) != FileReadResult::Read) return std::nullopt;
  // Line ends are made uniform here, so the parsers get the same text whatever system wrote the
  // file.
  UnifyLineEnds(contents);
  return contents;
}

}  // namespace

std::string SavedBattlePath(const std::string& name) {
  // A saved battle named after its scenario goes into the saves folder. The sizeof counts the
  // closing null of the folder's array, which makes up for the slash: for "abc/x" it is 4 and
  // leaves "x". This needs an array, not a pointer.
  if (StartsWithFolder(name, kScenariosFolder)) return GameFile(kSavesFolder, name.substr(sizeof(kScenariosFolder)));
  // OpenStartFile's path passes through here twice, so a name that is already complete must come
  // back unchanged.
  if (StartsWithFolder(name, kSavesFolder) || (!name.empty() && name[0] == '/')) return name;
  return GameFile(kSavesFolder, name);
}

wxBEGIN_EVENT_TABLE(FileMenu, DisplayMenu)
  EVT_MENU_RANGE(WxCommandId(101), WxCommandId(108), FileMenu::OnFileCommand)
wxEND_EVENT_TABLE()

FileMenu::FileMenu(const CharString& startFile, int requestedMode, bool openBattle, bool campaignBattle,
                   int campaignSide, const GameFactory& factory)
    : DisplayMenu(campaignBattle, campaignSide, factory),
      startFile(startFile),
      requestedMode(requestedMode),
      openBattle(openBattle) {
  SetDirectory("");
  // A campaign battle is saved beside the launcher's file, under its own name.
  if (campaignBattle && this->startFile.Length() != 0) this->startFile += ".btc";
  // Until OnSessionKey clears this, RefusalOf turns down New and Open on the host.
  waitingForKey = requestedMode == kPlayNetworkHost;
  if (requestedMode == kPlayByEmail && campaignBattle) exchangeState = kExchangeCampaignBattle;
}

void FileMenu::OnFileCommand(wxCommandEvent& event) {
  switch (CommandIdOf(event.GetId())) {
    case 101: OnNew(); break;
    case 102: OnOpen(); break;
    case 103: OnFileSave(); break;
    case 104: OnFileSaveAs(); break;
    case 105: OnSelection(); break;
    case 106: OnSnapshot(); break;
    case 107: OnReplay(); break;
    case 108: OnFileExit(); break;
    default: event.Skip(); break;
  }
}

// --- Refusals ---

std::string FileMenu::RefusalOf(FileCommand command) {
  // The first check that applies supplies the text, so the order decides which reason the player
  // reads. An empty result means that the command may run.
  const FileRefusals& checks = RefusalsOf(command);
  if (checks.campaign && campaignBattle) return checks.campaign;
  if (checks.waiting && waitingForKey) return checks.waiting;
  if (checks.caller && playMode == kPlayNetworkCaller) return checks.caller;
  if (checks.saveDisabled && IsSaveDisabled()) return checks.saveDisabled;
  if (checks.replay && IsReplaying()) return kReplayRefusal;
  // Play by e-mail and the network host are exempt: they may start or open a battle while the side
  // to move is not theirs.
  if (checks.remote && playMode != kPlayByEmail && playMode != kPlayNetworkHost && !IsLocalControl())
    return checks.remote;
  if (checks.busy && IsAutoDefensiveFire()) return kAutoFireRefusal;
  if (checks.busy && IsAIActive()) return kAIRefusal;
  return {};
}

// --- Commands ---

void FileMenu::OnNew() {
  if (const std::string refusal = RefusalOf(FileCommand::New); !refusal.empty()) return ShowStatusError(refusal);
  SetDirectory(kScenariosFolder);
  OnFileNew();
}

void FileMenu::OnOpen() {
  if (const std::string refusal = RefusalOf(FileCommand::Open); !refusal.empty()) return ShowStatusError(refusal);
  SetDirectory(kSavesFolder);
  OnFileOpen();
}

void FileMenu::OnFileSave() {
  if (const std::string refusal = RefusalOf(FileCommand::Save); !refusal.empty()) return ShowStatusError(refusal);
  SetDirectory(kSavesFolder);
  // The qualified call goes to the document's own save; an unqualified one would call this method
  // again.
  XCWindow::OnFileSave();
}

void FileMenu::OnFileSaveAs() {
  if (const std::string refusal = RefusalOf(FileCommand::Save); !refusal.empty()) return ShowStatusError(refusal);
  SetDirectory(kSavesFolder);
  XCWindow::OnFileSaveAs();
}

void FileMenu::OnSelection() {
  if (const std::string refusal = RefusalOf(FileCommand::Selection); !refusal.empty())
    return ShowStatusError(refusal);
  // Cancel ends the command before the running game is touched.
  if (!RunFileSelection()) return;
  HideMainDialogs();
  // The old mode has to be left before a new one is entered, and if it cannot be left, the current
  // game goes on.
  if (!LeaveSpecialMode()) return;
  EnterRequestedMode();
  // The scenario or battle of a network game is not started from here; on the host OnSessionKey
  // does that.
  if (requestedMode == kPlayNetworkHost || requestedMode == kPlayNetworkCaller) return;
  if (openBattle) {
    OpenStartFile();
  } else if (startFile.Length() != 0) {
    // StartScenario sets no file name itself. Without this, a later save would go onto the file of
    // the battle played before.
    SetFileName("");
    StartScenario(startFile.c_str());
  }
}

void FileMenu::OnSnapshot() {
  if (const std::string refusal = RefusalOf(FileCommand::Snapshot); !refusal.empty())
    return ShowStatusError(refusal);
  SetDirectory(kSavesFolder);
  XCFileSaveDialog dialog(kSavesFolder, "jpg", "snapshot.jpg", kSaveFlags,
                          "JPEG Files (*.jpg, *.jpeg)|*.jpg;*.jpeg|PNG Files (*.png)|*.png|BMP Files (*.bmp)|*.bmp|",
                          this);
  if (dialog.DoModal() != IDOK) return;
  Repaint();
  try {
    MapView()->SaveSnapshot(dialog.GetPathName());
  } catch (const std::exception& error) {
    // Writing the picture can throw; caught here, a failure costs the snapshot and not the
    // program.
    GetUi().MessageBox(error.what(), "Snapshot Error", MB_OK | MB_ICONWARNING);
  }
}

void FileMenu::OnReplay() {
  if (playMode != kPlayNormal) {
    GetUi().MessageBox("Cannot replay while using Special modes", "Replay Error", MB_OK);
    return;
  }
  // The replay takes the place of the current battle, so that battle must agree to close first.
  if (!CanClose()) return;
  SetDirectory(kSavesFolder);
  XCFileOpenDialog dialog(kSavesFolder, "btr", "main.btr", kOpenFlags, "Replay Files (*.btr)|*.btr|", this);
  if (dialog.DoModal() != IDOK) return;
  HideMainDialogs();
  StartReplay(dialog.GetPathName(), true);
}

// --- Document hooks ---

bool FileMenu::CanClose() {
  // A campaign battle is saved without a question whenever it closes.
  if (campaignBattle) {
    SetDirectory(kSavesFolder);
    // Called past this class's own OnFileSave, so the refusals for replay, automatic fire and A/I
    // do not stop this save.
    XCWindow::OnFileSave();
    return true;
  }
  return DisplayMenu::CanClose();
}

void FileMenu::NewDocument() {
  SetDirectory(kScenariosFolder);
  XCFileOpenDialog dialog(kScenariosFolder, "scn", "main.scn", kOpenFlags, "Scenario Files (*.scn)|*.scn|", this);
  if (dialog.DoModal() != IDOK) return;
  HideMainDialogs();
  StartScenario(dialog.GetPathName());
}

// Replaces the current battle with the one in the stream. False leaves it to the caller to tell
// the player; on success the state is sent on where others follow the game.
bool FileMenu::ReadDocument(std::istream& in, const CharString&) {
  HideMainDialogs();
  Repaint();
  // Read into memory first, because the text is parsed twice: once as a trial and once for real.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  bool read = false;
  {
    // The block ends the wait cursor before OnGameLoaded and the sending run.
    WaitCursor wait;
    // A file that does not read leaves the battle on the map untouched, and
    // with it the e-mail state of the game being played.
    if (!DocumentReadsWhole(text)) return false;
    std::istringstream document(text);
    switch (playMode) {
      // The exchange resets its e-mail state once the side key is right.
      case kPlayByEmail:
      case kPlayHotSeat: read = ReadExchangeBattle(document); break;
      case kPlayNetworkHost:
      case kPlayNetworkCaller:
        ResetPbemState();
        read = ReadEncryptedBattle(document);
        break;
      default:
        ResetPbemState();
        read = Game()->ReadBattle(document, false);
        break;
    }
  }
  if (!read) return false;
  // The host sends the battle just read, and a recorded game does the same so that its record
  // starts from this state.
  if (playMode == kPlayNetworkHost || playMode == kPlayRecordBattle) SendBattleState();
  if (playMode != kPlayByEmail && playMode != kPlayHotSeat) OnGameLoaded();
  return true;
}

// The exchange file and the plain battle are tried whole on a fresh game
// object; the network save checks itself the same way before it changes
// anything.
bool FileMenu::DocumentReadsWhole(const std::string& text) const {
  std::istringstream trial(text);
  switch (playMode) {
    case kPlayByEmail:
    case kPlayHotSeat: {
      ExchangeRead exchange;
      std::string error;
      // The error text is dropped, as this is only a trial; the caller needs just yes or no.
      return ReadExchangeFile(trial, exchange, error);
    }
    case kPlayNetworkHost:
    // True here means "not checked", not "readable": ReadEncryptedBattle can still fail
    // afterwards.
    case kPlayNetworkCaller: return true;
    default: return Control::ReadBattleFresh(trial, false) != nullptr;
  }
}

// Keep the cases in step with ReadDocument: what a mode writes here must be what the same mode
// reads there.
bool FileMenu::WriteDocument(std::ostream& out) {
  WaitCursor wait;
  switch (playMode) {
    case kPlayByEmail:
    case kPlayHotSeat: return WriteExchangeBattle(out);
    case kPlayNetworkHost:
    case kPlayNetworkCaller: return WriteEncryptedBattle(out);
    default: return Game()->WriteBattle(out);
  }
}

void FileMenu::GetOpenFileData(XCData& data) {
  const BattleFileKind kind = BattleFileOf(playMode);
  data.SetFileName(kind.name);
  data.SetFolder(kSavesFolder);
  data.SetFilter(kind.filter);
  data.SetDefaultExtension(kind.extension);
  data.binary = kind.binary;
  data.flags = kOpenFlags;
}

void FileMenu::GetSaveFileData(XCData& data) {
  GetOpenFileData(data);
  // Only the flags differ from opening: a save asks before it overwrites and does not demand an
  // existing file.
  data.flags = kSaveFlags;
}

// --- Frame hooks ---

bool FileMenu::OnGameLoaded() {
  if (!DisplayMenu::OnGameLoaded()) return false;
  // An e-mail battle can be loaded while the other side is to move, and local control then ends at
  // once.
  if (!IsLocalControl() && playMode == kPlayByEmail && !IsReplaying()) EndPbemLocalControl();
  return true;
}

// Whatever becomes of the hot-seat hand-over below, the result is true, since the phase itself has
// advanced by then.
bool FileMenu::AdvancePhase(bool send) {
  if (!DisplayMenu::AdvancePhase(send)) return false;
  EndPbemLocalControl();
  // Hot-seat: the game goes to the other player through its file.
  if (!IsLocalControl() && playMode == kPlayHotSeat && !IsReplaying()) {
    SetDirectory(kSavesFolder);
    XCWindow::OnFileSave();
    if (CanClose()) {
      ResetViews();
      // Reading the saved file back runs the hot-seat exchange in ReadDocument for the player who
      // takes over. The views are reset first, so the previous player's map is not left showing.
      OpenBattleFile(GetFilename().c_str());
    }
  }
  return true;
}

bool FileMenu::OnFirstShow() {
  DisplayMenu::OnFirstShow();
  // The first paint calls this hook: the action, which may run modal
  // dialogs, waits until the frame has been painted whole.
  CallAfter([this] { RunStartupAction(); });
  return true;
}

bool FileMenu::RunStartupAction() {
  Repaint();
  HideMainDialogs();
  // The selection appears when the option asks for it and the start arguments name neither a mode
  // nor a file. It can change the mode, the file and openBattle, so it has to come before they are
  // used below.
  if (Options().prompt.Get() && requestedMode == kPlayNormal && startFile.Length() == 0) RunFileSelection();
  EnterRequestedMode();
  // The campaign battle needs its file name early, since it is saved without a dialog.
  if (campaignBattle && startFile.Length() != 0) SetFileName(startFile);
  // Network games skip both branches below; their start waits for the connection.
  const bool network = requestedMode == kPlayNetworkHost || requestedMode == kPlayNetworkCaller;
  if (openBattle && !network) {
    if (startFile.Length() == 0) {
      SetDirectory(kSavesFolder);
      OnOpen();
    } else {
      OpenStartFile();
    }
    return true;
  }
  if (startFile.Length() != 0 && !network) {
    // StartScenario returns false without a message when the file is missing, so the campaign case
    // is explained here.
    if (campaignBattle && !FileExists(GameFile(kScenariosFolder, startFile.c_str()))) {
      Warn(NotACampaignBattleText(startFile.c_str()).c_str(), "Campaign Battle");
      return false;
    }
    return StartScenario(startFile.c_str());
  }
  return true;
}

void FileMenu::OnSessionKey() {
  // The first key starts the waiting battle. Later ones merely renew the encryption, and the host
  // is told so.
  if (!waitingForKey) {
    if (playMode == kPlayNetworkHost) GetUi().MessageBox("New encryption key has been received", "Modem Message", MB_OK);
    return;
  }
  // Cleared before OnOpen or OnNew, which would otherwise refuse with the waiting message.
  waitingForKey = false;
  if (openBattle) {
    if (startFile.Length() == 0) {
      SetDirectory(kSavesFolder);
      OnOpen();
    } else {
      OpenStartFile();
    }
  } else if (startFile.Length() != 0) {
    StartScenario(startFile.c_str());
  } else {
    SetDirectory(kScenariosFolder);
    OnNew();
  }
}

void FileMenu::EnterRequestedMode() {
  switch (requestedMode) {
    case kPlayNetworkHost: OnDirectPlayHost(); break;
    case kPlayNetworkCaller: OnDirectPlayCaller(); break;
    case kPlayByEmail: StartPbem(); break;
    case kPlayHotSeat: OnHotSeat(); break;
    default: break;
  }
}

// --- Starting and opening ---

void FileMenu::OpenStartFile() {
  // The document takes the name only once the battle has been read: a
  // failed read must not lead a later save onto the file it could not read.
  const std::string path = SavedBattlePath(startFile.c_str());
  startFile = path.c_str();
  OpenBattleFile(path);
}

bool FileMenu::OpenBattleFile(const std::string& name) {
  const std::string path = SavedBattlePath(name);
  // A missing file fails without a box; the warnings below are for files that exist but cannot be
  // read.
  if (!FileExists(path)) return false;
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    Warn("Unable to open battle file", "File Open Error");
    return false;
  }
  std::istringstream in(*text);
  // Cleared before the read, so afterwards it tells of this read alone: when it is set, the
  // failure gets no error box.
  readWithdrawn = false;
  if (!ReadDocument(in, path.c_str())) {
    if (!readWithdrawn) Warn("Error reading battle file", "File Read Error");
    return false;
  }
  // Set after a successful read, so a failed one leaves the old name and the changed state as they
  // were.
  SetFileName(path.c_str());
  SetDirty(false);
  return true;
}

// Starts a scenario in a fixed order: read the file, ask for the set-up, build the battle, let
// leaders be chosen, then tell the other players and the frame. The document's file name is not
// touched.
bool FileMenu::StartScenario(const std::string& name) {
  const std::string path = GameFile(kScenariosFolder, name);
  if (!FileExists(path)) return false;
  // Read before the set-up is asked, so an unreadable file does not cost the player a round of
  // dialogs.
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    Warn("Unable to open scenario file", "File Read Error");
    return false;
  }
  encryptedGame = false;
  const ScenarioSetup setup = AskScenarioSetup();
  Control& game = *Game();
  CharString report;
  List<Placement> placements;
  List<int32_t> released, withdrawn;
  List<HexCoor> changed;
  {
    WaitCursor wait;
    std::istringstream in(*text);
    if (!game.StartScenario(setup.modes, setup.fog, in, report, placements, released, withdrawn, changed)) {
      Warn("Error reading scenario file", "File Read Error");
      return false;
    }
  }
  // Done after the scenario has been read, so a failed start keeps the e-mail state of the game in
  // play.
  ResetPbemState();
  game.SetOptionalRules(setup.rules);
  game.advantage = setup.advantage;
  PaintLoadedMap();
  // The leader dialog chooses from the new battle's forces, so it has to follow
  // game.StartScenario. It can appear twice when both sides use this mode.
  for (int side = 0; side < 2; ++side) {
    if (setup.modes[side] != kAICommandControl) continue;
    LeaderDialog leaders(this, side, game);
    leaders.DoModal();
    game.SetCommandControl(side, leaders.chosen);
  }
  if (playMode == kPlayHotSeat) {
    if (Options().beep.Get() && beep) beep();
    MapView()->Refresh();
    // Both sides are still under fog while this box is up, so the map gives nothing away until the
    // right player confirms; the lines below then lift the fog for the side to move.
    GetUi().MessageBox("Ready for " + std::string(SideName(game.side).c_str()) + " player", "Hot-Seat Play", MB_OK);
    SetLocalSide(game.side);
    game.SetFogOfWar(game.side, false);
    game.SetFogOfWar(1 - game.side, true);
  }
  if (SendsFullState()) {
    // Receivers get the whole state first, then the releases and changed hexes that belong to it.
    RestartExchange();
    SendBattleState();
    SendReleases(released);
    SendHexList(changed);
  }
  battleEnded = false;
  // A scenario just started exists in no save file yet, so it counts as changed.
  ModemMenu::SetModified(true);
  if (campaignBattle) {
    SetDirectory(kSavesFolder);
    XCWindow::OnFileSave();
  }
  // The report is held back when the side to move is under fog, as it could reveal what the map
  // hides.
  if (report.Length() != 0 && !game.HasFogOfWar(game.side))
    GetUi().MessageBox(report.c_str(), "New Scenario Message", MB_OK);
  OnGameLoaded();
  ResetSpeed();
  StartIfComputerSide();
  return true;
}

void FileMenu::PaintLoadedMap() {
  // The boxes that follow a scenario's start (leaders, announcements) stand
  // over the new battle's map, not over the empty one the set-up was asked on.
  MapView()->ResetView();
  MapView()->Update();
}

// Outside hot-seat play the result of DoModal is not looked at: however the dialog is closed, its
// current settings are used. The local side is set along the way, except in a campaign battle that
// is not played by e-mail.
ScenarioSetup FileMenu::AskScenarioSetup() {
  ScenarioSetup setup;
  const auto rules = static_cast<uint32_t>(Options().rules.Get());
  setup.rules = rules;
  if (campaignBattle) {
    CampaignDialog dialog(kCampaignDialogTemplate, this, rules);
    dialog.DoModal();
    // A campaignSide other than 1 counts as side 0.
    const int side = campaignSide == 1 ? 1 : 0;
    setup.modes[side] = dialog.Mode();
    // By e-mail both sides are played under the chosen mode; otherwise the opponent is fully
    // automatic.
    setup.modes[1 - side] = playMode == kPlayByEmail ? dialog.Mode() : kAIAutomatic;
    // The player's side sees freely and the other is under fog: side 0 gives {false, true}.
    setup.fog = {side != 0, side == 0};
    setup.rules = dialog.Rules();
    if (playMode == kPlayByEmail) SetLocalSide(side);
  } else if (playMode == kPlayNormal || playMode == kPlayRecordBattle) {
    ChooseDialog dialog(kChooseDialogTemplate, this, rules);
    dialog.DoModal();
    int modes[2];
    bool fog[2];
    dialog.GetResults(modes, fog);
    setup.modes = {modes[0], modes[1]};
    setup.fog = {fog[0], fog[1]};
    setup.advantage = dialog.Advantage();
    setup.rules = dialog.Rules();
    // The player takes the side without fog. With fog on neither side, or on side 1 alone, that is
    // side 0.
    SetLocalSide(fog[0] ? 1 : 0);
  } else if (playMode == kPlayHotSeat) {
    RuleDialog dialog(kRuleDialogTemplate, this, rules, false);
    // Cancel keeps the rules from the options.
    if (dialog.DoModal() == IDOK) setup.rules = dialog.RuleMask();
    setup.fog = {true, true};
    // The side to move at the start is the side that moves first in each turn.
    SetLocalSide(Game()->side);
  } else {
    // This branch serves play by e-mail and network play.
    NewModemDialog dialog(kNewModemDialogTemplate, this, rules);
    dialog.DoModal();
    const int local = dialog.LocalSide();
    SetLocalSide(local);
    setup.fog[local] = false;
    setup.fog[1 - local] = dialog.OtherSideFog();
    setup.advantage = dialog.Advantage();
    setup.rules = dialog.Rules();
  }
  // The rules chosen become the preset of the next set-up dialog.
  Options().rules.Set(static_cast<int>(setup.rules));
  return setup;
}

bool FileMenu::RunFileSelection() {
  FileSelDialog dialog(kFileSelDialogTemplate, this);
  // Cancel returns before the four fields below change, so the earlier request stays in force.
  if (dialog.DoModal() != IDOK) return false;
  requestedMode = dialog.PlayMode();
  openBattle = !dialog.IsNewGame();
  startFile = dialog.SelectedFile().c_str();
  // Set again as in the constructor, because the mode may have just become, or ceased to be, that
  // of a network host.
  waitingForKey = requestedMode == kPlayNetworkHost;
  return true;
}
