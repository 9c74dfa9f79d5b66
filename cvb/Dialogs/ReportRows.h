#pragma once
// The texts of the rows the game's list dialogs show: the schedules of the
// Units menu, the reports of the Info menu and the weather forecast. Each
// builder reads the battle as it stands and answers the rows in display
// order, with what a selection of a row needs (its hex, group number or
// record). Entries that fog of war hides from the player are left out and
// take no row number. No window is involved, so the texts are tested alone.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/HexCoor.h"

class Control;
class Item;
class MapUnit;
class Objective;
template <class Unit>
struct ScenarioReinforcement;

// The side's name of the installed title; "Unknown" for any side but 0 and 1.
std::string SideText(int side);
// How the schedules word a chance the player may not know exactly.
std::string ScheduleChanceWord(int percent);
// How the weather forecast words it.
std::string ForecastChanceWord(int percent);

struct HexRow {
  std::string text;
  HexCoor hex;
};

struct ScheduleRow {
  std::string text;
  HexCoor hex;  // the entry hex
  const ScenarioReinforcement<MapUnit>* entry = nullptr;
};
std::vector<ScheduleRow> ScheduleRows(const Control& game);

struct ArrivedRow {
  std::string text;
  int group = 0;  // 1-based in the side to move's arrived list
};
std::vector<ArrivedRow> ArrivedRows(Control& game);

struct ItemRow {
  std::string text;
  const Item* item = nullptr;
};
std::vector<ItemRow> ReleaseRows(const Control& game);
std::vector<ItemRow> WithdrawalRows(const Control& game);

struct CasualtyRow {
  std::string text;
  HexCoor hex;
  int kind = 0;
};
// One list per side of the leader; casualties off the map are not listed.
struct CasualtyRows {
  std::vector<CasualtyRow> side[2];
};
CasualtyRows LeaderCasualtyRows(const Control& game);

std::vector<HexRow> LocationRows(const Control& game);
std::vector<HexRow> ObjectiveRows(const Control& game);
// An objective's value as its row shows it, unmasked: "  5 Exit",
// " 10 Capture" (or the value text), or the value text.
std::string ObjectiveValueText(const Objective& objective);
std::vector<HexRow> SupplySourceRows(const Control& game);
// Tallies the organisations afresh first; one list per side.
struct StrengthRows {
  std::vector<std::string> side[2];
};
StrengthRows OrganisationStrengthRows(Control& game);

// "Current Weather: ...\r\n\r\nForecast: ...".
std::string WeatherForecastText(const Control& game);
// The text of "Name of Music" for the track playing ("" for none).
std::string MusicNameText(const std::string& track);
