/*
 * Plays a script on the running main window in a user's place. Start sets the window and runs the
 * first commands, and a timer then goes on calling RunCommands, which takes lines until one has to
 * wait, fails or ends the script. Run carries out one line and its Outcome decides what follows. A
 * waiting line is run again at each tick, with `waiting` and `deadline` holding its time limit,
 * and `error` carries the reason for a failure to the log. Dialogs that come up meanwhile are met
 * by `answers`.
 */
#include "ScriptRunner.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Ai/Control/Control.h"
#include "Units/OrderOfBattle/Item.h"
#include "addons/SettingsStore.h"
#include "cvb/Dialogs/CommDialog.h"
#include "cvb/Dialogs/MultiDialog.h"
#include "cvb/MainWindow/MainWindow.h"
#include "cvb/PeerSession/DirectPlayLink.h"
#include "cvb/PlayModes/SharedText.h"
#include "view/Draw.h"
#include "xmfc/CommandIds.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr int kTickMs = 20;
constexpr double kDefaultWaitSeconds = 20;

// A word that is not a number counts as 0.
int Number(const std::string& word) { return std::atoi(word.c_str()); }

// A file that is missing gives an empty text, which the conditions "same" and "changed" take as
// not written yet. Binary mode keeps the bytes as they were written, since the texts are compared
// exactly.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The words before the first "name=value" word, and the wait's time limit.
double WithinSeconds(const std::vector<std::string>& words) {
  // The limit is in seconds and may have a fraction: within=0.5 is half a second.
  for (const NamedWord& named : NamedWords(words, 1))
    if (named.name == "within") return std::atof(named.value.c_str());
  return kDefaultWaitSeconds;
}

// Drops the command and the time limit, so that the condition's kind comes first: "wait players 2
// within=5" gives "players" and "2".
std::vector<std::string> Condition(const std::vector<std::string>& words) {
  std::vector<std::string> condition;
  for (size_t i = 1; i < words.size(); ++i)
    if (words[i].rfind("within=", 0) != 0) condition.push_back(words[i]);
  return condition;
}

}  // namespace

// The dialog hook in `answers` registers itself here, so dialogs are caught even before Start is
// called.
ScriptRunner::ScriptRunner(std::string name, std::vector<ScriptLine> lines, std::string syncFolder,
                           std::function<void(int)> finish)
    : name(std::move(name)),
      lines(std::move(lines)),
      syncFolder(std::move(syncFolder)),
      finish(std::move(finish)),
      answers([this](const std::string& text) { Log(text); }),
      tick(this) {
  Bind(wxEVT_TIMER, &ScriptRunner::OnTick, this);
}

// The timer sends its events to this object, so it is stopped before the members go.
ScriptRunner::~ScriptRunner() { tick.Stop(); }

void ScriptRunner::Log(const std::string& text) const {
  // The name tells apart the players whose output shares one log. Flushing each line keeps the log
  // complete up to a crash.
  std::fprintf(stderr, "[%s] %s\n", name.c_str(), text.c_str());
  std::fflush(stderr);
}

void ScriptRunner::Start(MainWindow* frame) {
  window = frame;
  // The script's first commands run before the window's start-up action
  // (which runs once the window is painted): their answers and session
  // settings stand when it asks.
  RunCommands();
  tick.Start(kTickMs);
}

// Only the first call counts, so `finish` is called once, with 0 for success and 1 for failure.
void ScriptRunner::End(int code) {
  if (ended) return;
  // Set before `finish` is called, so that nothing it sets off can run further commands.
  ended = true;
  tick.Stop();
  Log(code == 0 ? "script done" : "script failed");
  finish(code);
}

void ScriptRunner::OnTick(wxTimerEvent&) { RunCommands(); }

void ScriptRunner::RunCommands() {
  // A command may run a nested event loop; the tick must not run the next
  // command inside it.
  if (running || ended) return;
  running = true;
  while (!ended) {
    // Looked at before every line and also after the last, so a stray dialog raised by the final
    // command still fails the run. A script that ends by "exit" leaves without this look.
    if (!answers.Unexpected().empty()) {
      Log("a dialog came that the script does not answer");
      End(1);
      break;
    }
    if (next >= lines.size()) {
      End(0);
      break;
    }
    const ScriptLine& line = lines[next];
    const Outcome outcome = Run(line);
    // `next` and `waiting` stay as they are, so the next tick runs the same line against the same
    // deadline.
    if (outcome == Outcome::Again) break;
    if (outcome == Outcome::Failed) {
      Log("line " + std::to_string(line.number) + " (" + line.words[0] + "): " + error);
      End(1);
      break;
    }
    if (outcome == Outcome::Exit) {
      End(0);
      break;
    }
    ++next;
    // Cleared only when a line is finished, so the next wait or pump sets a deadline of its own.
    waiting = false;
  }
  running = false;
}

ScriptRunner::Outcome ScriptRunner::Run(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const std::string& command = w[0];
  // The count includes the command itself: need(3) asks for two words after it.
  auto need = [&](size_t count) {
    if (w.size() >= count) return true;
    error = "too few words";
    return false;
  };
  // "wait" tries its condition until the time limit, "expect" only once.
  if (command == "wait") return need(2) ? Wait(w, false) : Outcome::Failed;
  if (command == "expect") return need(2) ? Wait(w, true) : Outcome::Failed;
  if (command == "log") {
    // Only the first word is logged, so a text with blanks has to stand in quotes.
    Log(line.words.size() > 1 ? line.words[1] : "");
    return Outcome::Next;
  }
  if (command == "answer" || command == "always")
    return need(2) && ReplyFrom(w, command == "always") ? Outcome::Next : Outcome::Failed;
  if (command == "menu") {
    if (!need(2)) return Outcome::Failed;
    Log("menu " + w[1]);
    // Kept for comparison: the status is logged only when the command changed it.
    const std::string before = StatusText();
    wxCommandEvent event(wxEVT_MENU, WxCommandId(Number(w[1])));
    event.SetEventObject(window);
    // The handler runs to its end here, with any modal dialog it opens. The "answer" lines for
    // such a dialog must therefore stand before the "menu" line.
    window->ProcessWindowEvent(event);
    // A refusal goes to the status bar.
    if (StatusText() != before) Log("status \"" + StatusText() + "\"");
    return Outcome::Next;
  }
  if (command == "select") return need(3) && Select(w) ? Outcome::Next : Outcome::Failed;
  if (command == "rclick") {
    if (!need(3)) return Outcome::Failed;
    ClickHex(Number(w[1]), Number(w[2]), true);
    return Outcome::Next;
  }
  if (command == "chat") return need(2) && Chat(w) ? Outcome::Next : Outcome::Failed;
  if (command == "multi") return need(3) && Multi(w) ? Outcome::Next : Outcome::Failed;
  if (command == "setting") {
    // A value of the game's own settings (this copy's settings file).
    if (!need(4)) return Outcome::Failed;
    // Stored unsigned, so -1 becomes 4294967295.
    GetSettings().SetInt(w[1], w[2], static_cast<uint32_t>(Number(w[3])));
    return Outcome::Next;
  }
  if (command == "session") {
    // How long the next session keeps a silent peer.
    for (const NamedWord& named : NamedWords(w, 1)) {
      if (named.name == "timeout") {
        window->sessionSettings.heartbeatTimeoutMs = Number(named.value);
      } else {
        error = "unknown session word " + named.name;
        return Outcome::Failed;
      }
    }
    return Outcome::Next;
  }
  if (command == "signal") {
    if (!need(2)) return Outcome::Failed;
    // The file's existence is the signal, which "sync" waits for. The name inside only tells a
    // reader who sent it.
    std::ofstream(std::filesystem::path(syncFolder) / w[1]) << name << "\n";
    return Outcome::Next;
  }
  if (command == "pump") {
    // A pause that lets the window's events run.
    if (!need(2)) return Outcome::Failed;
    // The first call only sets the deadline, and later ticks compare with it. "pump 500" so takes
    // about 25 ticks of 20 ms, during which the window's events run.
    if (!waiting) {
      waiting = true;
      deadline = Clock::now() + std::chrono::milliseconds(Number(w[1]));
    }
    return Clock::now() >= deadline ? Outcome::Next : Outcome::Again;
  }
  if (command == "show") {
    // With a column and a row the hex is shown, otherwise the state of the game.
    Log(w.size() >= 3 ? HexLine(Number(w[1]), Number(w[2])) : StateLine());
    return Outcome::Next;
  }
  if (command == "battle") return need(2) && WriteBattle(w[1]) ? Outcome::Next : Outcome::Failed;
  if (command == "exit") return Outcome::Exit;
  error = "unknown command";
  return Outcome::Failed;
}

// Shared by "wait" and "expect". The condition is tried before the time is looked at, so one that
// comes true at the last tick still passes.
ScriptRunner::Outcome ScriptRunner::Wait(const std::vector<std::string>& words, bool once) {
  const std::vector<std::string> condition = Condition(words);
  // Set on the first try only. Setting it at each tick would push the limit ahead forever.
  if (!waiting) {
    waiting = true;
    // Seconds to milliseconds: 1.5 gives 1500.
    deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(WithinSeconds(words) * 1000));
  }
  std::string what;
  if (Holds(condition, what)) return Outcome::Next;
  // A text here means the condition itself is malformed, so waiting longer cannot help. This
  // relies on `error` being empty beforehand, which holds because whatever sets it ends the
  // script.
  if (!error.empty()) return Outcome::Failed;
  if (!once && Clock::now() < deadline) return Outcome::Again;
  // `what` comes from the latest try, so for many conditions the message also shows the value
  // found.
  error = (once ? "expected " : "timed out waiting for ") + what;
  return Outcome::Failed;
}

// Returns whether the condition is true now and describes it in `what` for the failure message. A
// wrong count of words or an unknown kind sets `error` instead, which Wait tells apart from a
// plain false.
bool ScriptRunner::Holds(const std::vector<std::string>& c, std::string& what) {
  Control& game = *window->Game();
  auto args = [&](size_t count) {
    // The kind at c[0] is not counted, hence the one more.
    if (c.size() >= count + 1) return true;
    error = "the condition " + c[0] + " takes " + std::to_string(count) + " words";
    return false;
  };
  // Joins the rest with single blanks, so a text may go unquoted: "wait box Game over" looks for
  // "Game over".
  auto text = [&](size_t from) {
    std::string joined;
    for (size_t i = from; i < c.size(); ++i) joined += (i > from ? " " : "") + c[i];
    return joined;
  };
  const std::string& kind = c[0];
  if (kind == "players") {
    if (!args(1)) return false;
    const int count = window->players[0].Count() + window->players[1].Count();
    what = "players " + c[1] + " (now " + std::to_string(count) + ")";
    return count == Number(c[1]);
  }
  if (kind == "side-players") {
    if (!args(2)) return false;
    // The lowest bit alone picks the side, so the index is 0 or 1 whatever number the script
    // gives.
    const int count = window->players[Number(c[1]) & 1].Count();
    what = "side " + c[1] + " players " + c[2] + " (now " + std::to_string(count) + ")";
    return count == Number(c[2]);
  }
  if (kind == "phase") {
    if (!args(2)) return false;
    what = "side " + c[1] + " phase " + c[2] + " (now side " + std::to_string(game.side) + " phase " +
           std::to_string(game.phase) + ")";
    return game.side == Number(c[1]) && game.phase == Number(c[2]);
  }
  if (kind == "local-side") {
    if (!args(1)) return false;
    what = "local side " + c[1] + " (now " + std::to_string(window->localSide) + ")";
    return window->localSide == Number(c[1]);
  }
  if (kind == "fog") {
    // Both sides' fog flags: the local side's units shown, the other's hidden.
    if (!args(2)) return false;
    what = "fog " + c[1] + " " + c[2] + " (now " + std::to_string(game.HasFogOfWar(0) ? 1 : 0) + " " +
           std::to_string(game.HasFogOfWar(1) ? 1 : 0) + ")";
    // Any number but 0 means the flag is set.
    return game.HasFogOfWar(0) == (Number(c[1]) != 0) && game.HasFogOfWar(1) == (Number(c[2]) != 0);
  }
  if (kind == "mode") {
    if (!args(1)) return false;
    what = "play mode " + c[1] + " (now " + std::to_string(window->playMode) + ")";
    return window->playMode == Number(c[1]);
  }
  if (kind == "commander" || kind == "control") {
    // Commander: the first player of one's own side; control: the side to
    // move is played here.
    if (!args(1)) return false;
    const bool now = kind == "commander" ? IsOwnSideCommander() : window->IsLocalControl();
    what = kind + " " + c[1];
    return now == (Number(c[1]) != 0);
  }
  if (kind == "owns") {
    if (!args(3)) return false;
    what = "owns units at " + c[1] + " " + c[2] + ": " + c[3];
    return window->OwnsAnyUnitInHex(Number(c[1]), Number(c[2])) == (Number(c[3]) != 0);
  }
  if (kind == "units") {
    if (!args(3)) return false;
    // A hex off the map counts as -1, so it does not pass for an empty one, and UnitsAt is not
    // asked about it.
    const int count = game.IsOnMap(Number(c[1]), Number(c[2])) ? game.UnitsAt(Number(c[1]), Number(c[2])).Count() : -1;
    what = "units at " + c[1] + " " + c[2] + ": " + c[3] + " (now " + std::to_string(count) + ")";
    return count == Number(c[3]);
  }
  if (kind == "done") {
    if (!args(2)) return false;
    what = "done mark of " + c[1] + ": " + c[2];
    // Both sides are searched and the first player of that name decides. An unknown name is false
    // and not an error, so a script may wait for someone who has yet to join.
    for (const auto& side : window->players)
      for (auto* node = side.first; node; node = node->next)
        if (std::string(node->value.name.c_str()) == c[1]) return ((node->value.flags & Player::kDone) != 0) == (Number(c[2]) != 0);
    return false;
  }
  if (kind == "box") {
    what = "a box \"" + text(1) + "\"";
    // Looks through every dialog of the run so far, so one seen long before satisfies it at once.
    return answers.Seen(text(1));
  }
  if (kind == "title") {
    // The window's title names the battle once it is loaded.
    what = "the title \"" + text(1) + "\" (now \"" + window->GetTitle().utf8_string() + "\")";
    // The title must be equal, while status and chat need only contain their text.
    return window->GetTitle().utf8_string() == text(1);
  }
  if (kind == "status") {
    const std::string status = StatusText();
    what = "status \"" + text(1) + "\" (now \"" + status + "\")";
    return status.find(text(1)) != std::string::npos;
  }
  if (kind == "chat") {
    CommDialog* comm = window->CommWindow();
    what = "chat \"" + text(1) + "\"";
    // With no chat window yet this is false and not an error, so the wait goes on.
    return comm && comm->History().find(text(1)) != std::string::npos;
  }
  if (kind == "sync") {
    if (!args(1)) return false;
    what = "signal " + c[1];
    return std::filesystem::exists(std::filesystem::path(syncFolder) / c[1]);
  }
  if (kind == "same") {
    // The battle here equals the one written to the file (by another player).
    if (!args(1)) return false;
    what = "the battle of " + c[1];
    const std::string other = FileText(c[1]);
    // An empty text means the other player has not written the file, which must not count as a
    // difference or a match.
    return !other.empty() && other == BattleText();
  }
  if (kind == "changed") {
    // The battle here differs from the one written to the file before.
    if (!args(1)) return false;
    what = "a change from the battle of " + c[1];
    const std::string before = FileText(c[1]);
    // Without the check for an empty text a missing file would pass as a change.
    return !before.empty() && before != BattleText();
  }
  if (kind == "answered") {
    what = "every answer taken";
    // Standing answers are never used up and do not count here.
    return answers.Waiting() == 0;
  }
  error = "unknown condition " + kind;
  return false;
}

bool ScriptRunner::ReplyFrom(const std::vector<std::string>& words, bool standing) {
  DialogReply reply;
  reply.title = words[1];
  reply.standing = standing;
  // Words after the title are settings. A name that begins with a digit is a control's template
  // id: "12=1" puts "1" into control 12.
  for (const NamedWord& named : NamedWords(words, 2)) {
    if (named.name == "press") {
      reply.press = named.value;
    } else if (named.name == "file") {
      reply.file = named.value;
    } else if (!named.name.empty() && std::isdigit(static_cast<unsigned char>(named.name[0]))) {
      reply.fields.push_back({Number(named.name), named.value});
    } else {
      error = "unknown answer word " + named.name;
      return false;
    }
  }
  // Added only once every word was understood, so a faulty line leaves no half-made answer behind.
  answers.Add(std::move(reply));
  return true;
}

// A click on the middle of the hex, as the map view gets it from the
// pointer; synthesised, so that processes sharing one screen do not fight
// over the pointer. The hex is in view: a jump would move the cursor and lose
// the selection, so the script selects near its target.
void ScriptRunner::ClickHex(int column, int row, bool right) {
  Draw& view = *window->MapView();
  // The hex's centre is in map pixels, and taking off the scroll gives the place in the window:
  // 500 with a scroll of 320 is 180.
  const int x = view.HexCenterX(column) - view.ScrollPixelX();
  const int y = view.HexCenterY(column, row) - view.ScrollPixelY();
  // Only the press is sent, with no release after it.
  wxMouseEvent press(right ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_DOWN);
  press.SetPosition(wxPoint(x, y));
  press.SetEventObject(&view);
  press.SetId(view.GetId());
  Log(std::string(right ? "right" : "left") + " click " + std::to_string(column) + " " + std::to_string(row));
  // Goes through the window's handler chain, so a handler pushed onto the view gets the click as
  // well.
  view.GetEventHandler()->ProcessEvent(press);
}

// The hex's units chosen in the hex panel, as clicks on its rows choose
// them: the given stack positions (1-based), or all.
bool ScriptRunner::Select(const std::vector<std::string>& words) {
  const int column = Number(words[1]), row = Number(words[2]);
  Control& game = *window->Game();
  // Checked first, because the calls below take the hex as given.
  if (!game.IsOnMap(column, row)) {
    error = "hex off the map";
    return false;
  }
  // The view and the cursor are moved before the units are chosen, since a jump afterwards would
  // lose the selection.
  window->JumpToHex(column, row, true);
  window->SetCursorHex(column, row);
  std::vector<int> positions;
  for (size_t i = 3; i < words.size(); ++i) positions.push_back(Number(words[i]));
  // No positions given means the whole stack: three units give 1, 2 and 3. An empty hex gives none
  // and the command still succeeds.
  if (positions.empty())
    for (int p = 1; p <= game.UnitsAt(column, row).Count(); ++p) positions.push_back(p);
  Log("select " + std::to_string(column) + " " + std::to_string(row) + " (" + std::to_string(positions.size()) +
      " units)");
  window->SelectUnits(column, row, positions.data(), static_cast<int>(positions.size()));
  return true;
}

// Typed into the chat window's input line and sent with Enter ("side" first
// sends to one's own side only).
bool ScriptRunner::Chat(const std::vector<std::string>& words) {
  CommDialog* comm = window->CommWindow();
  if (!comm) {
    error = "no chat window";
    return false;
  }
  size_t first = 1;
  // "side" is a switch only when a text follows it. "chat side" by itself sends the word "side".
  const bool sideOnly = words[1] == "side" && words.size() > 2;
  if (sideOnly) first = 2;
  std::string typed;
  for (size_t i = first; i < words.size(); ++i) typed += (i > first ? " " : "") + words[i];
  auto* input = dynamic_cast<wxTextCtrl*>(comm->FindWindow(WxIdOf(CommDialog::kInputField)));
  auto* sideBox = dynamic_cast<wxCheckBox*>(comm->FindWindow(WxIdOf(CommDialog::kSideOnlyBox)));
  if (!input) {
    error = "the chat window has no input line";
    return false;
  }
  // Set for every message, so a tick left by an earlier "side" message does not limit this one. A
  // window without the box still sends.
  if (sideBox) sideBox->SetValue(sideOnly);
  input->ChangeValue(wxString::FromUTF8(typed));
  Log("chat " + typed);
  // The dialog's own OK handler sends what the input line holds, so the text has to be in place
  // before this.
  comm->OnOK();
  return true;
}

// Empty when the window has no status bar, so callers need no check of their own.
std::string ScriptRunner::StatusText() const {
  return window->StatusBar() ? window->StatusBar()->GetStatusText(0).utf8_string() : std::string();
}

bool ScriptRunner::IsOwnSideCommander() const {
  // The first in the side's list commands it. Without a session or with an empty list nobody does.
  const auto* first = window->players[window->localSide & 1].first;
  return window->Session() && first && first->value.id == window->Session()->LocalPlayerId();
}

// One line for the log. Each side's players stand in brackets as name#id, with a star for those
// who are done: "[Ann#3* Ben#4]".
std::string ScriptRunner::StateLine() {
  const Control& game = *window->Game();
  std::string line = "side " + std::to_string(game.side) + " phase " + std::to_string(game.phase) + ", mode " +
                     std::to_string(window->playMode) + ", local side " + std::to_string(window->localSide) +
                     ", commander " + std::to_string(IsOwnSideCommander()) + ", players";
  for (const auto& side : window->players) {
    line += " [";
    for (auto* node = side.first; node; node = node->next)
      line += std::string(node->value.name.c_str()) + "#" + std::to_string(node->value.id) +
              ((node->value.flags & Player::kDone) ? "*" : "") + (node->next ? " " : "");
    line += "]";
  }
  line += ", status \"" + StatusText() + "\"";
  return line;
}

// Names the units in stack order. One without an item appears as an empty pair of quotes, so the
// count of names still equals the stack.
std::string ScriptRunner::HexLine(int column, int row) {
  Control& game = *window->Game();
  if (!game.IsOnMap(column, row)) return "hex off the map";
  std::string line = "hex " + std::to_string(column) + " " + std::to_string(row) + " side " +
                     std::to_string(game.GetHexSide(column, row, false)) + ":";
  for (auto* node = game.UnitsAt(column, row).first; node; node = node->next)
    line += std::string(" \"") + (node->value.item ? node->value.item->name.c_str() : "") + "\"";
  return line;
}

// The Multi-Player window as a player uses it: "player SIDE NAME" chooses
// the player in the side's list, "org PATH" the organisation in the trees,
// "press ID" presses one of its buttons (Assign 105 ... Switch 108).
bool ScriptRunner::Multi(const std::vector<std::string>& words) {
  MultiDialog* multi = window->MultiWindow();
  // The window has to be opened by an earlier command. The two messages tell a hidden window from
  // one that does not exist.
  if (!multi || !multi->IsShown()) {
    error = multi ? "the Multi-Player window is hidden" : "the Multi-Player window was never opened";
    return false;
  }
  const std::string& what = words[1];
  if (what == "player" && words.size() >= 4) {
    const int side = Number(words[2]) & 1;
    // Counts along with the walk below and serves as the row in the list. This relies on the list
    // showing the players in the order of window->players.
    int index = 0;
    auto* node = window->players[side].first;
    while (node && std::string(node->value.name.c_str()) != words[3]) node = node->next, ++index;
    if (!node) {
      error = "no player " + words[3] + " on side " + words[2];
      return false;
    }
    PlayerList* list = multi->List(side);
    list->SetSelection(index);
    // Setting the selection sends no event, so the dialog learns of the choice only through this
    // one.
    wxCommandEvent choose(wxEVT_LISTBOX, list->GetId());
    choose.SetEventObject(list);
    choose.SetInt(index);
    list->ProcessWindowEvent(choose);
    return true;
  }
  if (what == "org") {
    Item* organisation = window->Game()->orderOfBattle.FindByPath(words[2].c_str());
    // The organisation may be in either side's tree, and the first that has it is used. A path
    // that finds nothing is null and skips the loop to the error.
    for (int side = 0; side < 2 && organisation; ++side) {
      PlayerTree* tree = multi->Tree(side);
      const wxTreeItemId item = tree ? tree->FindItem(organisation) : wxTreeItemId();
      if (!item.IsOk()) continue;
      tree->SelectItem(item);
      return true;
    }
    error = "no organisation " + words[2] + " in the trees";
    return false;
  }
  if (what == "press") {
    const int id = WxIdOf(Number(words[2]));
    wxWindow* button = multi->FindWindow(id);
    // An event sent by hand would reach the handler of a greyed button too, so the script is held
    // to what a player could press.
    if (!button || !button->IsEnabled()) {
      error = "button " + words[2] + " is not there or greyed";
      return false;
    }
    Log("Multi-Player button " + words[2]);
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(button);
    multi->ProcessWindowEvent(press);
    return true;
  }
  error = "unknown Multi-Player step " + what;
  return false;
}

// The text that "battle" writes and that "same" and "changed" compare, so all three must take it
// from here.
std::string ScriptRunner::BattleText() { return SharedText(*window->Game()); }

bool ScriptRunner::WriteBattle(const std::string& path) {
  // Beside the target and not in a temporary folder, so the rename stays within one file system.
  const std::string temporary = path + ".part";
  {
    // The inner block closes the file before it is renamed, so its whole content is written out by
    // then.
    std::ofstream out(temporary, std::ios::binary);
    out << BattleText();
    if (!out) {
      error = "cannot write " + temporary;
      return false;
    }
  }
  // Renamed whole, so a waiting reader never sees half of it.
  std::error_code failed;
  // This form reports a failure in `failed` and does not throw.
  std::filesystem::rename(temporary, path, failed);
  if (failed) error = "cannot write " + path;
  Log("battle written to " + path);
  return !failed;
}
