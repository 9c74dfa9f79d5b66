/*
 * Turns play commands into text and text back into commands. The builders fill a PlayCommand from
 * the game's present state, and FormatCommand writes its letter and the fields that letter uses.
 * ParseCommand goes the other way: it resets the command, evens out the line ends and lets
 * ParsePayload read the fields, checking them against a battle it cannot change. The two switches
 * on the letter form one format, so a field added, dropped or moved in one needs the same change
 * in the other.
 */
#include "cvb/PlayModes/CommandText.h"

#include <cstring>
#include <sstream>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/RegularFile.h"
#include "cvb/PlayModes/PlayState.h"

namespace {

// Holds the same letters as the cases of ParsePayload. IsCommandLetter looks only here, so a new
// letter has to be entered in both places.
constexpr char kLetters[] = "sighoxfabBlvnCwDrckpjedtyuqAzm";

// --- Writing ---

void WriteHex(std::ostream& out, HexCoor hex) { out << hex.column << ' ' << hex.row; }

// --- Reading: each helper leaves the stream failed on a bad field ---

bool ReadBlank(std::istream& in) { return in.get() == ' '; }

// The hex is filled before the map check, so it means something only when the result is true.
bool ReadHex(std::istream& in, const Forces& game, HexCoor& hex) {
  int32_t column = 0, row = 0;
  if (!(in >> column >> row)) return false;
  hex = {column, row};
  return game.IsOnMap(column, row);
}

bool ReadSide(std::istream& in, int32_t& side) { return (in >> side) && (side == 0 || side == 1); }

// Everything after the stream's position.
std::string Rest(std::istream& in) {
  std::string rest;
  char c;
  while (in.get(c)) rest += c;
  // Reading up to the end sets the fail bit even though nothing went wrong, so the state is
  // cleared again.
  in.clear();
  return rest;
}

// A name runs to the end of the command and holds no line break.
bool ReadName(std::istream& in, std::string& name) {
  name = Rest(in);
  return name.size() <= kMaxPlayerName && name.find('\n') == std::string::npos;
}

// One hex-state body, kept as the text it was written as.
bool ReadHexStateBody(std::istringstream& in, const Forces& game, std::string& body) {
  // The blank is taken before the start is noted, so it is not part of the body; FormatCommand
  // writes it anew.
  if (!ReadBlank(in)) return false;
  const std::string all = in.str();
  const std::streampos start = in.tellg();
  // The hex state is parsed only to check it and to find where it ends. The body is then cut from
  // the original text: a start of 6 and an end of 20 give the 14 characters from 6 on.
  if (start == std::streampos(-1) || !game.ParseHexState(in)) return false;
  const std::streampos end = in.tellg();
  // When the state reaches the end of the text, the stream can be at end-of-file and tellg gives
  // -1. The body then runs to the end of the text.
  const std::size_t stop = end == std::streampos(-1) ? all.size() : static_cast<std::size_t>(end);
  body = all.substr(static_cast<std::size_t>(start), stop - static_cast<std::size_t>(start));
  return true;
}

// Works like ReadHexStateBody but keeps the unit it read as well as its text. White space before
// the record is skipped first, so the text starts with the record itself.
bool ReadUnit(std::istringstream& in, const Forces& game, std::string& text, MapUnit& unit) {
  const std::string all = in.str();
  in >> std::ws;
  const std::streampos start = in.tellg();
  if (start == std::streampos(-1)) return false;
  unit.Clear();
  // A record that reads well but leaves the unit without an item is refused too, so a unit
  // returned with true has one.
  if (!unit.ReadQuiet(in, game.orderOfBattle, kScenarioVersion) || !unit.item) return false;
  const std::streampos end = in.tellg();
  const std::size_t stop = end == std::streampos(-1) ? all.size() : static_cast<std::size_t>(end);
  text = all.substr(static_cast<std::size_t>(start), stop - static_cast<std::size_t>(start));
  return true;
}

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string& why, const char* reason) {
  why = reason;
  return false;
}

// Reads the fields in the order FormatCommand writes them and stops at the first bad one; fields
// read by then stay in `c`. Number reads skip white space, while ReadBlank insists on a blank, so
// each separator is checked. For 'i', "5 12 7" gives number 5 and hex 12, 7.
bool ParsePayload(std::istringstream& in, const Forces& game, PlayCommand& c, std::string& why) {
  switch (c.letter) {
    case 's': {
      // The line break must follow the side at once; all behind it is the battle text, not parsed
      // here.
      if (!ReadSide(in, c.side) || in.get() != '\n') return Fail(why, "bad side");
      c.body = Rest(in);
      return true;
    }
    case 'i':
      if (!(in >> c.number) || !ReadBlank(in) || !ReadHex(in, game, c.hex)) return Fail(why, "bad placement");
      return true;
    case 'g':
    case 'h':
    case 'o':
      if (!ReadHex(in, game, c.hex) || !ReadHexStateBody(in, game, c.body)) return Fail(why, "bad hex state");
      return true;
    case 'x':
      if (!ReadHex(in, game, c.hex) || !ReadHexStateBody(in, game, c.body) || !ReadBlank(in) ||
          !ReadHex(in, game, c.hex2) || !ReadHexStateBody(in, game, c.body2))
        return Fail(why, "bad move");
      return true;
    case 'f':
      if (!ReadUnit(in, game, c.unitText, c.unit) || !ReadBlank(in) || !ReadHex(in, game, c.hex) ||
          !ReadBlank(in) || !ReadUnit(in, game, c.unitText2, c.unit2) || !ReadBlank(in) ||
          !ReadHex(in, game, c.hex2))
        return Fail(why, "bad fire");
      return true;
    case 'a':
      if (!ReadHex(in, game, c.hex)) return Fail(why, "bad hex");
      return true;
    case 'b':
      if (!ReadHex(in, game, c.hex) || !ReadBlank(in) || !(in >> c.number)) return Fail(why, "bad objective value");
      // "12 7 -3" passes if hex 12, 7 has an objective, whose owner is then 0 or more; "12 7 0" is
      // refused before the objective is looked up.
      if (c.number >= 0) return Fail(why, "objective value not negative");
      if (game.objectives.At(c.hex.column, c.hex.row).owner < 0) return Fail(why, "no objective at the hex");
      return true;
    case 'B':
      if (!ReadHex(in, game, c.hex) || !ReadBlank(in)) return Fail(why, "bad report");
      c.text = Rest(in);
      return true;
    case 'm':
      c.text = Rest(in);
      return true;
    case 'l':
    case 'v':
      c.body = Rest(in);
      return true;
    case 'n':
      if (!ReadSide(in, c.side) || !ReadBlank(in)) return Fail(why, "bad phase report");
      c.text = Rest(in);
      return true;
    case 'C': {
      if (!(in >> c.number)) return Fail(why, "bad weather");
      // Without parameters the count is 0, and only weather 0 passes.
      const auto weathers = static_cast<int32_t>(game.parameters ? game.parameters->Weather().size() : 0);
      if (c.number < 0 || c.number > weathers) return Fail(why, "weather not in the table");
      return true;
    }
    case 'w':
    case 'D':
    case 'r':
      if (!(in >> c.number)) return Fail(why, "bad index");
      return true;
    case 'c': {
      const std::string payload = Rest(in);
      // The two flag characters must be there before they are indexed, and the subtraction on the
      // next line would wrap around for a shorter payload.
      if (payload.size() < 2) return Fail(why, "short chat");
      if (payload.size() - 2 > kMaxChatLine) return Fail(why, "chat line too long");
      // A flag is set by '1' and by nothing else. "10Hello" is for one side only, has hostSide
      // false and carries "Hello"; blanks and line breaks in the text are kept.
      c.sideOnly = payload[0] == '1';
      c.hostSide = payload[1] == '1';
      c.text = payload.substr(2);
      return true;
    }
    case 'k':
      c.text = Rest(in);
      if (c.text.size() > kMaxSessionKey) return Fail(why, "key too long");
      return true;
    case 'p':
    case 'q':
    case 'z':
      return true;
    case 'j':
      if (!(in >> c.id)) return Fail(why, "bad player id");
      return true;
    case 'e':
      // The id comes first here but second in 'd' and 'u': id 7 on side 0 reads "7 0 name" in this
      // case and "0 7 name" in the next.
      if (!(in >> c.id) || !ReadBlank(in) || !ReadSide(in, c.side) || !ReadBlank(in) || !ReadName(in, c.text))
        return Fail(why, "bad hello");
      return true;
    case 'd':
    case 'u':
      if (!ReadSide(in, c.side) || !ReadBlank(in) || !(in >> c.id) || !ReadBlank(in) || !ReadName(in, c.text))
        return Fail(why, "bad player");
      return true;
    case 't': {
      if (!ReadSide(in, c.side) || !ReadBlank(in) || !(in >> c.id) || !ReadBlank(in) || !(in >> c.number) ||
          c.number < 0)
        return Fail(why, "bad assignment");
      // The count is checked against what is there, one path at a time: it
      // never sizes anything.
      for (int32_t i = 0; i < c.number; ++i) {
        std::string path;
        // Any white space ends a path, so the line breaks FormatCommand puts before the paths need
        // no reading of their own.
        if (!(in >> path)) return Fail(why, "assignment ends early");
        const Item* item = game.orderOfBattle.FindByPath(path.c_str());
        // The item must exist and its nation must belong to the side given at the start of the
        // command; one wrong path refuses the whole assignment.
        if (!item || NationSide(item->nation) != c.side) return Fail(why, "path names no item of the side");
        c.paths.push_back(path);
      }
      return true;
    }
    case 'y':
      if (!(in >> c.number) || !ReadBlank(in) || !ReadSide(in, c.side)) return Fail(why, "bad promotion");
      return true;
    case 'A':
      if (!(in >> c.number)) return Fail(why, "bad timer");
      if (c.number < 0 || c.number > kMaxTimerMinutes) return Fail(why, "timer out of range");
      return true;
    default:
      return Fail(why, "unknown letter");
  }
}

}  // namespace

// strchr also finds the closing NUL of the list, so without the first test a letter of 0 would
// count as known.
bool IsCommandLetter(char letter) { return letter != 0 && std::strchr(kLetters, letter) != nullptr; }

// Checks nothing: values out of range are written as they are, and it is ParseCommand that refuses
// them. Letters without a case, such as 'p', 'q' and 'z', come out as the letter alone.
std::string FormatCommand(const PlayCommand& c) {
  std::ostringstream out;
  out << c.letter;
  switch (c.letter) {
    case 's': out << c.side << '\n' << c.body; break;
    case 'i': out << c.number << ' '; WriteHex(out, c.hex); break;
    case 'g':
    case 'h':
    case 'o': WriteHex(out, c.hex); out << ' ' << c.body; break;
    case 'x':
      WriteHex(out, c.hex);
      out << ' ' << c.body << ' ';
      WriteHex(out, c.hex2);
      out << ' ' << c.body2;
      break;
    case 'f':
      out << c.unitText << ' ';
      WriteHex(out, c.hex);
      out << ' ' << c.unitText2 << ' ';
      WriteHex(out, c.hex2);
      break;
    case 'a': WriteHex(out, c.hex); break;
    case 'b': WriteHex(out, c.hex); out << ' ' << c.number; break;
    case 'B': WriteHex(out, c.hex); out << ' ' << c.text; break;
    case 'm':
    case 'k': out << c.text; break;
    case 'l':
    case 'v': out << c.body; break;
    case 'n': out << c.side << ' ' << c.text; break;
    case 'C':
    case 'w':
    case 'D':
    case 'r':
    case 'A': out << c.number; break;
    // The flags are two characters with no blank around them, as the reader takes them by
    // position.
    case 'c': out << (c.sideOnly ? '1' : '0') << (c.hostSide ? '1' : '0') << c.text; break;
    case 'j': out << c.id; break;
    case 'e': out << c.id << ' ' << c.side << ' ' << c.text; break;
    case 'd':
    case 'u': out << c.side << ' ' << c.id << ' ' << c.text; break;
    case 't':
      // The count comes from the list and not from `number`, so it agrees with the paths that
      // follow.
      out << c.side << ' ' << c.id << ' ' << c.paths.size();
      for (const std::string& path : c.paths) out << '\n' << path;
      break;
    case 'y': out << c.number << ' ' << c.side; break;
    default: break;
  }
  return out.str();
}

bool ParseCommand(const std::string& text, const Forces& game, PlayCommand& command, std::string& why) {
  // Starts from defaults so that no field of an earlier command survives, least of all `paths`,
  // which the parser only appends to.
  command = PlayCommand();
  if (text.empty()) return Fail(why, "empty command");
  command.letter = text[0];
  // A command from a file written on another system may end its lines in
  // CR LF or CR; every field reads as if they were LF.
  std::string payload = text.substr(1);
  UnifyLineEnds(payload);
  std::istringstream in(std::move(payload));
  return ParsePayload(in, game, command, why);
}

// --- Builders ---

PlayCommand BattleCommand(int side, const Control& game) {
  // The battle is written out at the time of the call; later changes to the game do not reach the
  // command.
  PlayCommand c = PlainCommand('s');
  c.side = side;
  std::ostringstream battle;
  game.WriteBattle(battle);
  c.body = battle.str();
  return c;
}

// Takes the hex's state as it is now, so the command has to be built after the change it is to
// carry.
PlayCommand HexStateCommand(char letter, const Forces& game, HexCoor hex) {
  PlayCommand c = HexCommand(letter, hex);
  std::ostringstream state;
  game.WriteHexState(state, hex.column, hex.row);
  c.body = state.str();
  return c;
}

// Both states are taken at the time of the call. Built before the units have moved, the command
// would carry the old contents of both hexes.
PlayCommand MoveCommand(const Forces& game, HexCoor from, HexCoor to) {
  PlayCommand c = HexStateCommand('x', game, from);
  c.hex2 = to;
  std::ostringstream state;
  game.WriteHexState(state, to.column, to.row);
  c.body2 = state.str();
  return c;
}

// Fills each unit twice, as text and as a copy, just as ParsePayload does. FormatCommand uses only
// the texts, so a change to `unit` or `unit2` afterwards does not show in what is sent.
PlayCommand FireCommand(const Forces& game, const MapUnit& firingUnit, HexCoor firingHex, const MapUnit& targetUnit,
                    HexCoor targetHex) {
  PlayCommand c = PlainCommand('f');
  std::ostringstream firing, target;
  firingUnit.Write(firing, game.orderOfBattle);
  targetUnit.Write(target, game.orderOfBattle);
  c.unitText = firing.str();
  c.unitText2 = target.str();
  c.unit = firingUnit;
  c.unit2 = targetUnit;
  c.hex = firingHex;
  c.hex2 = targetHex;
  return c;
}

PlayCommand CasualtiesCommand(const Forces& game) {
  PlayCommand c = PlainCommand('l');
  std::ostringstream body;
  game.WriteCasualtyList(body);
  c.body = body.str();
  return c;
}

PlayCommand ValuesCommand(const Forces& game) {
  PlayCommand c = PlainCommand('v');
  std::ostringstream body;
  game.WriteNationValues(body);
  c.body = body.str();
  return c;
}

// The start of every other builder, directly or through HexCommand; fields a builder does not set
// keep the defaults of PlayCommand.
PlayCommand PlainCommand(char letter) {
  PlayCommand c;
  c.letter = letter;
  return c;
}

PlayCommand HexCommand(char letter, HexCoor hex) {
  PlayCommand c = PlainCommand(letter);
  c.hex = hex;
  return c;
}

// The range is the caller's concern: the reader refuses a negative weather or timer.
PlayCommand NumberCommand(char letter, int32_t number) {
  PlayCommand c = PlainCommand(letter);
  c.number = number;
  return c;
}

PlayCommand PlacementCommand(int32_t index, HexCoor hex) {
  PlayCommand c = HexCommand('i', hex);
  c.number = index;
  return c;
}

// The value must be below 0 and the hex must hold an objective, or ParseCommand refuses the
// command.
PlayCommand ObjectiveValueCommand(HexCoor hex, int32_t value) {
  PlayCommand c = HexCommand('b', hex);
  c.number = value;
  return c;
}

// For 'm' the hex is stored in the command, but FormatCommand leaves it out.
PlayCommand ReportCommand(char letter, HexCoor hex, const std::string& text) {
  PlayCommand c = HexCommand(letter, hex);
  c.text = text;
  return c;
}

PlayCommand PhaseReportCommand(int side, const std::string& text) {
  PlayCommand c = PlainCommand('n');
  c.side = side;
  c.text = text;
  return c;
}

// The length is not checked here; a text of more than kMaxChatLine bytes is refused by the reader.
PlayCommand ChatCommand(bool sideOnly, bool hostSide, const std::string& text) {
  PlayCommand c = PlainCommand('c');
  c.sideOnly = sideOnly;
  c.hostSide = hostSide;
  c.text = text;
  return c;
}

PlayCommand KeyCommand(const std::string& key) {
  PlayCommand c = PlainCommand('k');
  c.text = key;
  return c;
}

PlayCommand PlayerDoneCommand(uint32_t id) {
  PlayCommand c = PlainCommand('j');
  c.id = id;
  return c;
}

// A name longer than kMaxPlayerName or with a line break in it is written, but does not read back.
PlayCommand PlayerCommand(char letter, int side, uint32_t id, const std::string& name) {
  PlayCommand c = PlainCommand(letter);
  c.side = side;
  c.id = id;
  c.text = name;
  return c;
}

// `number` is set to match what the parser would fill in. Each path must be free of white space,
// which would split it in two on reading.
PlayCommand AssignmentCommand(int side, uint32_t id, const std::vector<std::string>& paths) {
  PlayCommand c = PlainCommand('t');
  c.side = side;
  c.id = id;
  c.number = static_cast<int32_t>(paths.size());
  c.paths = paths;
  return c;
}

PlayCommand PromotionCommand(int position, int side) {
  PlayCommand c = PlainCommand('y');
  c.number = position;
  c.side = side;
  return c;
}
