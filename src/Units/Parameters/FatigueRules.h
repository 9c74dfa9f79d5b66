#pragma once
// The fatigue that fire, melee, movement and rest cause, on the plain values
// of one unit, so that the game object's fatigue layer only has to copy a
// unit in and out. A ship's fatigue is its damage: past half and three
// quarters of its capacity it is disordered and routed.

#include <cstdint>

class MapUnit;
class ParameterData;
class Random;

struct FatigueUnit {
  int itemKind = 6;           // 6 a combat unit, 8 and 9 ships
  double shipRateFactor = 0;  // a ship's capacity is 1000 times this
  uint32_t firstFlags = 0;    // the unit's first flag word
  int fatigue = 0;
};

// 0 below 300, 1 below 600, else 2.
int FatigueLevel(int fatigue);

// The optional rule "Night Movement Fatigue" applies to this step.
bool NightFatigueRule(bool night, uint32_t optionalRules);

// Raises (or lowers) fatigue up to "Max Fatigue"; a unit already there gets
// the morale-check mark when asked. Uncrewed units are left alone. A ship is
// then marked by its damage.
void AddFatigue(const ParameterData& parameters, FatigueUnit& unit, int amount, bool markAtMaximum);

// A random fatigue gain of at least `base`, spread by "Fatigue Spread";
// three times as much at company scale. Draws from the program's linear
// congruential generator, or from the one given.
int RandomFatigueGain(const ParameterData& parameters, int base, bool companyScale);
int RandomFatigueGain(const ParameterData& parameters, int base, bool companyScale, Random& generator);

// The fatigue and marks of firing, of melee, of moving and of resting.
void ApplyFireFatigue(const ParameterData& parameters, FatigueUnit& unit, int amount, bool nightRule);
void ApplyMeleeFatigue(const ParameterData& parameters, FatigueUnit& unit, int amount, bool nightRule);
void ApplyMoveFatigue(const ParameterData& parameters, FatigueUnit& unit, bool nightRule);
void AdjustRestFatigue(const ParameterData& parameters, FatigueUnit& unit, bool nightRule, bool acted);

// The fatigue, marks and ship capacity of a unit on the map, and the way back
// into it after a rule has run.
FatigueUnit FatigueUnitOf(const MapUnit& unit);
void StoreFatigue(const FatigueUnit& plain, MapUnit& unit);
