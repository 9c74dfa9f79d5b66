#include "Base/DirectionSet.h"

#include "Base/HexGeometry.h"

namespace {

struct DirectionWords {
  const char* longName;
  const char* shortName;
  const char* altName;
};

constexpr DirectionWords kWords[6] = {
    {"Up", "U", "Up-Right"},        {"Up-Right", "UR", "Right"},
    {"Down-Right", "DR", "Down-Right"}, {"Down", "D", "Down-Left"},
    {"Down-Left", "DL", "Left"},    {"Up-Left", "UL", "Up-Left"},
};

constexpr int kSingleSteps = 6;

}  // namespace

// Worked out from the offsets rather than by trying the six neighbours: path
// searches ask this for every step they price.
DirectionSet DirectionSet::FromAdjacent(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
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

DirectionSet DirectionSet::FromIndex(int index) {
  if (index < 0) return DirectionSet(Up);
  if (index >= kSingleSteps) return DirectionSet(None);
  return DirectionSet(1u << index);
}

bool DirectionSet::IsSingle() const {
  return value != 0 && value <= UpLeft && (value & (value - 1)) == 0;
}

DirectionSet DirectionSet::Clockwise() const {
  if (value == UpLeft) return DirectionSet(Up);
  if (value == None) return *this;
  return DirectionSet(value * 2);
}

DirectionSet DirectionSet::CounterClockwise() const {
  if (value == Up) return DirectionSet(UpLeft);
  if (value == None) return *this;
  return DirectionSet(value / 2);
}

DirectionSet DirectionSet::Rotate(int steps) const {
  DirectionSet d = *this;
  // Sets of several bits are stepped one at a time (they drift until they
  // either vanish or become one direction); a single direction cycles every
  // six steps, so the rest of a large count reduces modulo six.
  long long remaining = steps > 0 ? steps : -static_cast<long long>(steps);
  bool clockwise = steps > 0;
  while (remaining > 0 && d.IsValid() && !d.IsSingle() && !d.IsEmpty()) {
    d = clockwise ? d.Clockwise() : d.CounterClockwise();
    --remaining;
  }
  if (!d.IsSingle()) return d;
  for (remaining %= kSingleSteps; remaining > 0; --remaining) {
    d = clockwise ? d.Clockwise() : d.CounterClockwise();
  }
  return d;
}

DirectionSet DirectionSet::Opposite() const {
  switch (value) {
    case Up: return DirectionSet(Down);
    case Down: return DirectionSet(Up);
    case UpRight: return DirectionSet(DownLeft);
    case DownLeft: return DirectionSet(UpRight);
    case DownRight: return DirectionSet(UpLeft);
    case UpLeft: return DirectionSet(DownRight);
    default: return DirectionSet(None);
  }
}

int DirectionSet::BitIndex() const {
  if (!IsSingle()) return kSingleSteps;
  int index = 0;
  while ((value >> index) != 1) ++index;
  return index;
}

bool DirectionSet::IsInFront(DirectionSet d) const {
  if (!IsValid() || !d.IsValid()) return false;
  return d.value == value || d.value == Clockwise().value;
}

const char* DirectionSet::Name(bool shortForm) const {
  int index = BitIndex();
  if (index == kSingleSteps) return "None";
  return shortForm ? kWords[index].shortName : kWords[index].longName;
}

const char* DirectionSet::AltName() const {
  int index = BitIndex();
  return index == kSingleSteps ? "None" : kWords[index].altName;
}

std::istream& DirectionSet::Read(std::istream& in) {
  uint32_t v = 0;
  if (in >> v) value = v;
  return in;
}
