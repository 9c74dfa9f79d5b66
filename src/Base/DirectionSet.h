#pragma once
// The six hexsides of a flat-topped hex as bits, clockwise from the top.
// A value is either a set of hexsides (0..63, 0 the empty set) or None (64),
// "no direction", which is deliberately not a member bit. A facing is one
// single direction; hexside features are sets.

#include <cstdint>
#include <istream>
#include <ostream>

class DirectionSet {
 public:
  static constexpr uint32_t Up = 1;
  static constexpr uint32_t UpRight = 2;
  static constexpr uint32_t DownRight = 4;
  static constexpr uint32_t Down = 8;
  static constexpr uint32_t DownLeft = 16;
  static constexpr uint32_t UpLeft = 32;
  static constexpr uint32_t None = 64;
  static constexpr uint32_t AllSides = 63;

  uint32_t value = None;

  constexpr DirectionSet() = default;
  constexpr explicit DirectionSet(uint32_t v) : value(v) {}

  // The hexside of hex 1 that faces the adjacent hex 2; None when not adjacent.
  static DirectionSet FromAdjacent(int32_t c1, int32_t r1, int32_t c2, int32_t r2);
  // 0 gives Up, 5 gives Up-Left, 6 or more None, a negative index Up.
  static DirectionSet FromIndex(int index);

  bool Equals(DirectionSet other) const { return value == other.value; }
  bool Differs(DirectionSet other) const { return value != other.value; }
  void Add(uint32_t bits) { value |= bits; }
  void Remove(uint32_t bits) { value &= ~bits; }
  // True when any of the bits is set.
  bool Has(uint32_t bits) const { return (value & bits) != 0; }
  bool IsEmpty() const { return value == 0; }
  bool IsValid() const { return value != None; }
  // True for exactly one of the six hexsides.
  bool IsSingle() const;

  DirectionSet Clockwise() const;
  DirectionSet CounterClockwise() const;
  // n > 0 clockwise steps, n <= 0 counter-clockwise steps.
  DirectionSet Rotate(int steps) const;
  DirectionSet Opposite() const;
  // Iteration 1, 2, 4, ..., 32, then None.
  DirectionSet Next() const { return DirectionSet(value * 2); }
  // 0..5 for the single directions, 6 for anything else.
  int BitIndex() const;
  // True when d is this facing or its clockwise neighbour (the unit's front).
  bool IsInFront(DirectionSet d) const;

  // "Up", "Up-Right", ... (or "U", "UR", ... when short); "None" otherwise.
  const char* Name(bool shortForm = false) const;
  // The computer opponent's words: "Up-Right", "Right", ..., "Up-Left".
  const char* AltName() const;

  std::istream& Read(std::istream& in);
  std::ostream& Write(std::ostream& out) const { return out << value; }

  friend bool operator==(DirectionSet a, DirectionSet b) { return a.value == b.value; }
};
