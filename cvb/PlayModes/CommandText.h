#pragma once
// The one-letter commands that carry every change of a battle to the other
// players, to an exchange file's action log and to a replay: one writer and
// one reader, field for field in the same order. A command is the letter and
// its payload; numbers in decimal, hexes as "column row", hex states, unit
// records, casualty lists and nation values as the game object writes them.
//
// The reader takes a whole command apart before anything is applied, and
// checks every range it can check against the battle: sides 0 or 1, hexes on
// the map, known unit records, a weather of the table, a negative objective
// value at an objective, timer minutes and text lengths. Ranges that depend
// on the players (list positions) are the receivers' to check.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/HexCoor.h"
#include "Units/Forces/MapUnit.h"

class Control;
class Forces;

struct PlayCommand {
  char letter = 0;
  int32_t side = 0;    // s, n, e, d, t, u, y
  int32_t number = 0;  // list index (i, w, D, r), value (b), weather (C), minutes (A), position (y)
  uint32_t id = 0;     // j, e, d, t, u
  HexCoor hex;         // the hex, the origin of a move, the firing hex
  HexCoor hex2;        // the destination of a move, the target hex
  // Bodies as the game object writes them: the hex state (the origin's for
  // 'x'), the casualty list, the nation values or the battle text.
  std::string body;
  std::string body2;  // the destination's hex state of 'x'
  // The unit records of 'f', as text and as read.
  std::string unitText, unitText2;
  MapUnit unit, unit2;
  std::string text;  // report, chat, key or player name
  bool sideOnly = false, hostSide = false;  // chat
  std::vector<std::string> paths;           // assignment
};

// The command's text, byte for byte as it goes over the network (without
// the final NUL) and into a log (without the "|" and line break).
std::string FormatCommand(const PlayCommand& command);

// Reads a whole command. False, with the reason in `why`, when the text
// ends early, a field is out of its range or the letter is unknown; nothing
// is changed either way.
bool ParseCommand(const std::string& text, const Forces& game, PlayCommand& command, std::string& why);

// True for the letters this program knows.
bool IsCommandLetter(char letter);

// --- Builders of the commands the game's changes produce ---
PlayCommand BattleCommand(int side, const Control& game);
// 'g', 'h' or 'o' with the hex's state.
PlayCommand HexStateCommand(char letter, const Forces& game, HexCoor hex);
PlayCommand MoveCommand(const Forces& game, HexCoor from, HexCoor to);
PlayCommand FireCommand(const Forces& game, const MapUnit& firingUnit, HexCoor firingHex, const MapUnit& targetUnit,
                    HexCoor targetHex);
PlayCommand CasualtiesCommand(const Forces& game);
PlayCommand ValuesCommand(const Forces& game);
// Letters whose payload is a hex alone ('a'), an index alone ('w', 'D', 'r',
// 'j', 'C', 'A') or nothing ('p', 'q', 'z').
PlayCommand HexCommand(char letter, HexCoor hex);
PlayCommand NumberCommand(char letter, int32_t number);
PlayCommand PlainCommand(char letter);
PlayCommand PlacementCommand(int32_t index, HexCoor hex);
PlayCommand ObjectiveValueCommand(HexCoor hex, int32_t value);
// 'B' and 'm': a report text at a hex ('m' has no hex).
PlayCommand ReportCommand(char letter, HexCoor hex, const std::string& text);
PlayCommand PhaseReportCommand(int side, const std::string& text);
PlayCommand ChatCommand(bool sideOnly, bool hostSide, const std::string& text);
PlayCommand KeyCommand(const std::string& key);
PlayCommand PlayerDoneCommand(uint32_t id);
// 'e' (hello), 'd' (add player) and 'u' (side switch). 'e' writes id before side.
PlayCommand PlayerCommand(char letter, int side, uint32_t id, const std::string& name);
PlayCommand AssignmentCommand(int side, uint32_t id, const std::vector<std::string>& paths);
PlayCommand PromotionCommand(int position, int side);
