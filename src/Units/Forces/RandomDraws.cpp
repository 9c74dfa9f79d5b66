/*
 * Holds the two shared generators and derives repeatable seeds for one of them. For a repeatable
 * draw the caller passes MakeUnitSeed's result to SetRandomSeed and then draws, with `seeded` set
 * in both calls.
 */
#include "Units/Forces/RandomDraws.h"

#include <chrono>

#include "Units/Numeric/NumericHelpers.h"
#include "addons/Clock.h"

RandomSC& ProgramRandomSC() {
  static RandomSC generator;
  return generator;
}

RandomMTW& ProgramRandomMTW() {
  static RandomMTW generator;
  return generator;
}

double RandomDraw(bool seeded) {
  return seeded ? ProgramRandomMTW().Draw() : ProgramRandomSC().Draw();
}

int32_t RandomInt(int32_t n, bool seeded) {
  // For n = 6 a draw of 0.5 gives 4, and a draw just below 1 gives 6.
  return static_cast<int32_t>(n * RandomDraw(seeded) + 1);
}

void SetRandomSeed(uint32_t seed, bool seeded) {
  if (seeded) {
    ProgramRandomMTW().seed = seed;
  } else {
    ProgramRandomSC().seed = seed;
  }
}

int WeekOfYear() {
  using namespace std::chrono;
  const LocalTime now = GetClock().Now();
  const year_month_day today{year{now.year}, month{static_cast<unsigned>(now.month)},
                             day{static_cast<unsigned>(now.day)}};
  const year_month_day newYear{year{now.year}, January, day{1}};
  const auto dayOfYear = (sys_days{today} - sys_days{newYear}).count();
  // January 1 is day 0 and gives week 1; December 31 of a leap year is day 365 and gives 365 / 7 +
  // 1 = 53.
  return static_cast<int>(dayOfYear / 7 + 1);
}

uint32_t MakeUnitSeed(const MapUnit& unit, int32_t column, int32_t row, int32_t turn,
                      int32_t phase, int32_t extra) {
  uint32_t seed = static_cast<uint32_t>(WeekOfYear());
  seed += static_cast<uint32_t>(extra);
  seed += HashString(unit.Name().c_str());
  seed += PackPair(unit.strength, unit.fatigue);
  seed += PackPair(column, row);
  seed += PackPair(turn, phase);
  seed += unit.flags;
  return seed;
}
