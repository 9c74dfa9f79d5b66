#pragma once
// One entry of the parameter table's weather list: the earliest moment the
// weather may begin, its chance and what it does to sight, movement, fire and
// melee.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Base/Date.h"

struct WeatherRecord {
  static constexpr uint32_t kNoCharges = 0x1;
  static constexpr uint32_t kNoArcherStakes = 0x2;

  Date date;               // earliest date-time at which the weather may begin
  int chance = 0;          // percent
  int visibility = 0;      // hexes
  int moveCost = 100;      // percent
  int artilleryFire = 100; // percent
  int fire = 100;          // percent, non-artillery
  int attack = 0;          // melee attack modifier
  uint32_t flags = 0;
  std::string name;

  // Reads the record in its one-line form; tables up to version 6 carry no
  // non-artillery fire percentage, which then stays 100. True when the
  // stream is still good.
  bool Read(std::istream& in, int tableVersion);
  // The current one-line form, without the line end. Line breaks in the name
  // become blanks so that the record stays one line.
  void Write(std::ostream& out) const;
};
