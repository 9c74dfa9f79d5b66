#pragma once
// The scenario's parameter table: every number the rules read (time of day,
// stacking, movement costs, fatigue, fortifications, siege rules, combat
// modifiers, casualty ranges, per-nation values) and the weather list. The
// values live in plain arrays addressed by the ids of ParameterIds.h; the
// catalogue (ParameterCatalogue.h) gives their defaults, bounds and file
// labels. Reading and writing the *.pdt file is ParameterTableFile's job.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "Units/Parameters/ParameterIds.h"
#include "Units/Parameters/WeatherRecord.h"

class MapUnit;
class Random;

// True while some nation of the loaded table has a column-of-march threshold:
// it enables the column-of-march command and the column-of-march movement
// costs. Set after every successful read of a parameter table.
extern bool ColumnOfMarchActive;

// What the movement allowance needs to know of a unit on the map.
struct UnitMovementState {
  int itemAllowance = 0;    // the order-of-battle item's own movement allowance
  int itemKind = 0;         // 6 for a combat unit
  int unitClass = 0;        // 0 infantry, 1 artillery, 2 cavalry, 3 horse artillery
  uint32_t firstFlags = 0;  // the unit's first flag word
  int movementSpent = 0;
};

class ParameterData {
 public:
  // The current layout of the *.pdt file. Tables before version 7 lack the
  // weather's non-artillery fire percentage; from version 8 a table ends with
  // the group header "[End]", so that one cut short is told from a whole one.
  static constexpr int kCurrentVersion = 8;
  static constexpr int kFirstVersionWithEndMark = 8;

  ParameterData();

  // Stores the nation count (clamped to the nation table's size) and restores
  // every default.
  void Reset(int nationCount);
  // Every value back to its default and the weather list emptied.
  void SetDefaults();

  int NationCount() const { return nationCount; }

  int Value(IntParameter id) const { return ints[Index(id)]; }
  void SetValue(IntParameter id, int value) { ints[Index(id)] = value; }
  double Value(RealParameter id) const { return reals[Index(id)]; }
  void SetValue(RealParameter id, double value) { reals[Index(id)] = value; }
  // A nation outside the table answers 0.
  int NationValue(NationParameter id, int nation) const;
  void SetNationValue(NationParameter id, int nation, int value);
  // Entry of a terrain table: 0..11 terrain types, 12..24 hexside features,
  // 25 elevation (named by TerrainTableEntryName).
  int TableValue(TerrainTable table, int entry) const;
  void SetTableValue(TerrainTable table, int entry, int value);
  int TerrainValue(TerrainTable table, int terrain) const { return TableValue(table, terrain); }
  int HexsideValue(TerrainTable table, int feature) const {
    return TableValue(table, kParameterTerrainCount + feature);
  }
  int ElevationValue(TerrainTable table) const { return TableValue(table, kTerrainTableEntries - 1); }

  // The unit's movement points this phase; charging cavalry that has overrun
  // its allowance keeps the charge bonus even when disordered.
  int MovementAllowance(const MapUnit& unit, bool asDisordered) const;
  int MovementAllowance(const UnitMovementState& unit, bool asDisordered) const;

  // Losses for a strength n drawn from the casualty multipliers with the
  // program's Mersenne-twister generator, which the caller has just seeded so
  // that every player draws the same; `expected` gives the middle of the
  // range and draws nothing. The forms with a generator draw from that one.
  int DrawFireLoss(int n, bool expected) const;
  int DrawAttackLoss(int n, bool expected) const;
  int DrawDefenseLoss(int n, bool expected) const;
  int DrawFireLoss(int n, bool expected, Random& generator) const;
  int DrawAttackLoss(int n, bool expected, Random& generator) const;
  int DrawDefenseLoss(int n, bool expected, Random& generator) const;
  // The loss for a draw u in [0, 1) between low and high per mille of n.
  static int LossInRange(double lowPerMille, double highPerMille, int n, bool expected, double u);

  // "Siege Scenario Active" under title type 1, else 0.
  int IsSiegeScenario() const;
  bool HasColumnOfMarchThresholds() const;

  // Weather by number: 1 names the first record, 0 no weather.
  const std::vector<WeatherRecord>& Weather() const { return weather; }
  std::vector<WeatherRecord>& Weather() { return weather; }
  int WeatherMoveCost(int w) const;
  int WeatherArtilleryMod(int w) const;
  int WeatherFireMod(int w) const;
  int WeatherAttackMod(int w) const;
  int WeatherVisibility(int w) const;
  int WeatherChance(int w) const;
  bool WeatherHasFlag(uint32_t mask, int w) const;
  std::string WeatherName(int w) const;
  Date WeatherEntry(int w) const;

  // Empties the weather list, then reads records while the marker before each
  // is 1. False when a record does not read; `recordStart` (when given) then
  // holds the stream offset where that record began.
  bool ReadWeatherList(std::istream& in, std::streamoff* recordStart = nullptr);
  // The list in the same marker form, ending with the marker 0.
  void WriteWeatherList(std::ostream& out) const;

  static constexpr int kTerrainTableEntries = kParameterTerrainCount + kParameterHexsideCount + 1;

  std::string title;
  std::string errorText;  // the reader's text for the last failed read
  int version = kCurrentVersion;

 private:
  template <typename Id>
  static std::size_t Index(Id id) {
    return static_cast<std::size_t>(id);
  }
  const WeatherRecord* FindWeather(int w) const;
  // The field of record w, or the fallback when w names no record.
  int WeatherField(int w, int WeatherRecord::*field, int fallback) const;
  int DrawLoss(RealParameter low, RealParameter high, int n, bool expected, Random& generator) const;

  int nationCount = 1;
  std::array<int, kIntParameterCount> ints{};
  std::array<double, kRealParameterCount> reals{};
  std::array<std::array<int, kParameterNationLimit>, kNationParameterCount> nationValues{};
  std::array<std::array<int, kTerrainTableEntries>, kTerrainTableCount> tables{};
  std::vector<WeatherRecord> weather;
};
