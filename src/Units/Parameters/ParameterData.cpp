/*
 * Answers the rules' questions from the parameter arrays and the weather list: guarded lookups, a
 * unit's movement allowance and the losses of a combat. SetDefaults fills the arrays from the
 * catalogue, and the constructor and Reset both go through it. The loss functions lead to
 * DrawLoss, which fetches the multipliers and the draw, and on to LossInRange, which does the
 * arithmetic. Weather lookups go through FindWeather, so a number without a record gets a
 * fallback.
 */
#include "Units/Parameters/ParameterData.h"

#include <algorithm>
#include <climits>
#include <istream>
#include <ostream>

#include "Base/Title.h"
#include "Units/Forces/MapUnit.h"
#include "Units/Forces/RandomDraws.h"
#include "addons/Random.h"
#include "Units/Parameters/ParameterCatalogue.h"

bool ColumnOfMarchActive = false;

namespace {
// The limit is the array's size, not nationCount, so a nation past the current count can still be
// stored and read.
bool ValidNation(int nation) { return nation >= 0 && nation < kParameterNationLimit; }
}  // namespace

ParameterData::ParameterData() { SetDefaults(); }

void ParameterData::Reset(int count) {
  nationCount = std::clamp(count, 0, kParameterNationLimit);
  SetDefaults();
}

void ParameterData::SetDefaults() {
  for (const ParameterSpec& spec : ParameterCatalogue()) ApplyDefault(spec, *this);
  weather.clear();
}

int ParameterData::NationValue(NationParameter id, int nation) const {
  return ValidNation(nation) ? nationValues[Index(id)][nation] : 0;
}

void ParameterData::SetNationValue(NationParameter id, int nation, int value) {
  if (ValidNation(nation)) nationValues[Index(id)][nation] = value;
}

int ParameterData::TableValue(TerrainTable table, int entry) const {
  if (entry < 0 || entry >= kTerrainTableEntries) return 0;
  return tables[Index(table)][entry];
}

void ParameterData::SetTableValue(TerrainTable table, int entry, int value) {
  if (entry >= 0 && entry < kTerrainTableEntries) tables[Index(table)][entry] = value;
}

int ParameterData::MovementAllowance(const MapUnit& unit, bool asDisordered) const {
  if (unit.item == nullptr) return 0;
  // The fields are filled by position: the first three are plain ints, so a changed order in
  // UnitMovementState would still compile and mix them up.
  UnitMovementState state{unit.item->MovementAllowance(), unit.item->Kind(), unit.item->UnitClass(), unit.flags,
                          unit.movementSpent};
  return MovementAllowance(state, asDisordered);
}

int ParameterData::MovementAllowance(const UnitMovementState& unit, bool asDisordered) const {
  int m = unit.itemAllowance;
  bool combatUnit = unit.itemKind == kUnitKind;
  if (combatUnit) {
    if (unit.unitClass == kCavalry) {
      if ((unit.firstFlags & UnitFlags::TravelFormation) == 0) m /= 2;  // dismounted
      // m is already halved here if the unit is not in travel formation. The charge value is
      // added, not multiplied, and the early return skips the disorder ratio below: with m 12, 13
      // points spent and a charge value of 4 the result is 16.
      if ((unit.firstFlags & UnitFlags::Charging) != 0 && unit.movementSpent > m) {
        return m + Value(IntParameter::CavalryChargeMultiple);
      }
    } else if (unit.unitClass == kInfantry && (unit.firstFlags & UnitFlags::InBlock) != 0) {
      m /= 2;
    }
  }
  bool disordered = asDisordered || (unit.firstFlags & UnitFlags::Disordered) != 0;
  // An allowance of 1 is left alone, since a ratio such as 1/2 would truncate it to 0.
  if (disordered && combatUnit && m > 1) {
    // The denominator is at least 1: the table refuses 0 when it is read.
    int denominator = std::max(1, Value(IntParameter::DisorderMovementDenominator));
    // Multiplying first keeps the fraction: 9 points at 2/3 give 18 / 3 = 6, while 2 / 3 alone
    // would truncate to 0.
    m = m * Value(IntParameter::DisorderMovementNumerator) / denominator;
  }
  return m;
}

int ParameterData::LossInRange(double lowPerMille, double highPerMille, int n, bool expected, double u) {
  double lo = lowPerMille / 1000.0 * n;
  double hi = highPerMille / 1000.0 * n;
  double share = expected ? 0.5 : u;
  // The added 1 lets truncation reach the upper end. For 10 to 20 per mille of 500, lo is 5 and hi
  // is 10: a draw of 0 gives 5, one just under 1 gives 10, and the expected 0.5 gives 0.5 * 6 + 5
  // = 8.
  double loss = share * (hi - lo + 1.0) + lo;
  // Huge strengths or multipliers must not overflow the conversion.
  return static_cast<int>(std::clamp(loss, double(INT_MIN), double(INT_MAX)));
}

int ParameterData::DrawLoss(RealParameter low, RealParameter high, int n, bool expected, Random& generator) const {
  // An expected loss draws nothing, so it leaves the seeded generator alone.
  return LossInRange(Value(low), Value(high), n, expected, expected ? 0.0 : generator.Draw());
}

int ParameterData::DrawFireLoss(int n, bool expected) const { return DrawFireLoss(n, expected, ProgramRandomMTW()); }

int ParameterData::DrawAttackLoss(int n, bool expected) const {
  return DrawAttackLoss(n, expected, ProgramRandomMTW());
}

int ParameterData::DrawDefenseLoss(int n, bool expected) const {
  return DrawDefenseLoss(n, expected, ProgramRandomMTW());
}

int ParameterData::DrawFireLoss(int n, bool expected, Random& generator) const {
  return DrawLoss(RealParameter::FireLow, RealParameter::FireHigh, n, expected, generator);
}

int ParameterData::DrawAttackLoss(int n, bool expected, Random& generator) const {
  return DrawLoss(RealParameter::AttackLow, RealParameter::AttackHigh, n, expected, generator);
}

int ParameterData::DrawDefenseLoss(int n, bool expected, Random& generator) const {
  return DrawLoss(RealParameter::DefenseLow, RealParameter::DefenseHigh, n, expected, generator);
}

int ParameterData::IsSiegeScenario() const {
  return TitleType() == 1 ? Value(IntParameter::SiegeScenarioActive) : 0;
}

bool ParameterData::HasColumnOfMarchThresholds() const {
  long long sum = 0;
  for (int nation = 0; nation < nationCount; ++nation) {
    sum += NationValue(NationParameter::CavalryThreshold, nation);
    sum += NationValue(NationParameter::InfantryThreshold, nation);
  }
  return sum != 0;
}

const WeatherRecord* ParameterData::FindWeather(int w) const {
  // Weather 0 must stop here, as it would index before the first record. The pointer goes into the
  // vector, so it holds only until the list changes.
  if (w < 1 || static_cast<std::size_t>(w) > weather.size()) return nullptr;
  return &weather[w - 1];
}

int ParameterData::WeatherField(int w, int WeatherRecord::*field, int fallback) const {
  const WeatherRecord* record = FindWeather(w);
  return record ? record->*field : fallback;
}

int ParameterData::WeatherMoveCost(int w) const { return WeatherField(w, &WeatherRecord::moveCost, 100); }
int ParameterData::WeatherArtilleryMod(int w) const { return WeatherField(w, &WeatherRecord::artilleryFire, 100); }
int ParameterData::WeatherFireMod(int w) const { return WeatherField(w, &WeatherRecord::fire, 100); }
int ParameterData::WeatherAttackMod(int w) const { return WeatherField(w, &WeatherRecord::attack, 0); }
int ParameterData::WeatherVisibility(int w) const { return WeatherField(w, &WeatherRecord::visibility, 0); }

// No weather counts as certain (100), while a number past the list gets 0.
int ParameterData::WeatherChance(int w) const {
  return w == 0 ? 100 : WeatherField(w, &WeatherRecord::chance, 0);
}

bool ParameterData::WeatherHasFlag(uint32_t mask, int w) const {
  const WeatherRecord* record = FindWeather(w);
  return record && (record->flags & mask) != 0;
}

std::string ParameterData::WeatherName(int w) const {
  const WeatherRecord* record = FindWeather(w);
  return record ? record->name : std::string();
}

Date ParameterData::WeatherEntry(int w) const {
  const WeatherRecord* record = FindWeather(w);
  return record ? record->date : Date();
}

bool ParameterData::ReadWeatherList(std::istream& in, std::streamoff* recordStart) {
  weather.clear();
  // An offset of -1 means that no record is being read, which tells the caller that a failure lies
  // in a marker.
  if (recordStart) *recordStart = -1;
  int marker = 0;
  in >> marker;
  while (in && marker == 1) {
    in >> std::ws;
    if (recordStart) *recordStart = in.tellg();
    WeatherRecord record;
    // The record's layout depends on the version, which must therefore be set before the list is
    // read. Records read before a failure stay in the list.
    if (!record.Read(in, version)) return false;
    weather.push_back(std::move(record));
    if (recordStart) *recordStart = -1;
    in >> marker;
  }
  // True when the last marker was a number other than 1; a missing or unreadable marker fails the
  // stream.
  return static_cast<bool>(in);
}

void ParameterData::WriteWeatherList(std::ostream& out) const {
  for (const WeatherRecord& record : weather) {
    out << "1 ";
    record.Write(out);
    out << '\n';
  }
  out << "0\n";
}
