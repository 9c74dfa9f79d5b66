/*
 * Turns a facing round the hex by shifting its bit, and finds the index and the words for a
 * direction. Rotate repeats the one-step turns, while both name lookups go through BitIndex, whose
 * 6 stands for anything but a single direction.
 */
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

DirectionSet DirectionSet::Clockwise() const {
  // Doubling 32 would give 64, which is None, so the last side has to wrap by hand.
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
  // The set of Up and Up-Right, 3, turned by -2 becomes 3 / 2 = 1 (Up) here; the one step left
  // over then turns it to Up-Left below.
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

// The test for a single bit also guarantees that the loop ends: with 0 the shifted value would
// never reach 1.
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
  // A failed extraction can store 0 in its target, so the number goes into a local first.
  uint32_t v = 0;
  if (in >> v) value = v;
  return in;
}
