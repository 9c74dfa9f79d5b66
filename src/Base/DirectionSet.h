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
  // Worked out from the offsets rather than by trying the six neighbours: path
  // searches ask this for every step they price (and so it is inline).
  static DirectionSet FromAdjacent(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    const int64_t dc = int64_t{c2} - c1;
    const int64_t dr = int64_t{r2} - r1;
    if (dc == 0) {
      if (dr == -1) return DirectionSet(Up);
      if (dr == 1) return DirectionSet(Down);
      return DirectionSet(None);
    }
    if (dc != 1 && dc != -1) return DirectionSet(None);
    // An odd column's side neighbours lie half a hex higher than an even one's.
    const int64_t upperRow = (c1 & 1) ? -1 : 0;
    if (dr == upperRow) return DirectionSet(dc == 1 ? UpRight : UpLeft);
    if (dr == upperRow + 1) return DirectionSet(dc == 1 ? DownRight : DownLeft);
    return DirectionSet(None);
  }
  // 0 gives Up, 5 gives Up-Left, 6 or more None, a negative index Up.
  static DirectionSet FromIndex(int index) {
    if (index < 0) return DirectionSet(Up);
    if (index >= 6) return DirectionSet(None);
    return DirectionSet(1u << index);
  }

  bool Equals(DirectionSet other) const { return value == other.value; }
  bool Differs(DirectionSet other) const { return value != other.value; }
  void Add(uint32_t bits) { value |= bits; }
  void Remove(uint32_t bits) { value &= ~bits; }
  // True when any of the bits is set.
  bool Has(uint32_t bits) const { return (value & bits) != 0; }
  bool IsEmpty() const { return value == 0; }
  bool IsValid() const { return value != None; }
  // True for exactly one of the six hexsides.
  bool IsSingle() const { return value != 0 && value <= UpLeft && (value & (value - 1)) == 0; }

  DirectionSet Clockwise() const;
  DirectionSet CounterClockwise() const;
  // n > 0 clockwise steps, n <= 0 counter-clockwise steps.
  DirectionSet Rotate(int steps) const;
  // None for anything but one direction. The sides three steps round: the
  // upper three bits and the lower three swap places.
  DirectionSet Opposite() const {
    return IsSingle() ? DirectionSet(((value << 3) | (value >> 3)) & AllSides) : DirectionSet(None);
  }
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
