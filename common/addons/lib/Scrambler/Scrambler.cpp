/*
 * Scrambles printable characters with a rotor machine: each character first steps the rotors, then
 * runs through them, the reflector and back through the rotors in reverse. Seeding draws
 * positions, notches and wirings from one generator, so the order of draws decides the machine.
 * Rotor positions carry on from one call to the next, so decoding must start from the positions
 * that encoding started from. EncodeText gives the same result as repeated EncodeChar, but reads
 * cached tables that are rebuilt when a wiring changes.
 */
#include "addons/Scrambler.h"

#include <algorithm>
#include <numeric>

#include "addons/Random.h"

namespace {

constexpr int kFirst = RotorCipher::kFirstChar;
constexpr int kCount = RotorCipher::kCharCount;

using Taken = std::array<bool, kCount>;

// Offers every untaken index in increasing order to a fresh chooser on the
// generator and answers the one chosen. The first offer always wins, so some
// index comes back whenever one is free.
int ChooseUntaken(RandomSC& generator, const Taken& taken) {
  RandomChooser chooser(&generator);
  // Stays -1 when every index is taken, which the callers test for.
  int chosen = -1;
  for (int j = 0; j < kCount; ++j) {
    if (!taken[j] && chooser.Offer()) chosen = j;
  }
  return chosen;
}

// A character 32..126 from one draw.
uint8_t DrawChar(RandomSC& generator) {
  // The draw must stay below 1: 0.5 gives 47 + 32 = 79, while 1.0 would give 127, outside the
  // range.
  return static_cast<uint8_t>(kFirst + static_cast<int>(kCount * generator.Draw()));
}

}  // namespace

// The identity wiring maps each character to itself at any position, since the offset added before
// the lookup is taken off after it.
void RotorCipher::Rotor::Reset() {
  std::iota(forward.begin(), forward.end(), static_cast<uint8_t>(kFirst));
  backward = forward;
  forwardAt.reset();
  backwardAt.reset();
  position = kFirst;
  notch = kFirst;
}

void RotorCipher::Rotor::Seed(RandomSC& generator) {
  position = DrawChar(generator);
  notch = DrawChar(generator);
  RandomWiring(generator);
}

void RotorCipher::Rotor::RandomWiring(RandomSC& generator) {
  Taken taken{};
  for (int i = 0; i < kCount; ++i) {
    int j = ChooseUntaken(generator, taken);
    if (j < 0) continue;
    taken[j] = true;
    Connect(i + kFirst, j + kFirst);
  }
}

// Joins characters in swapped pairs, so that the wiring undoes itself. Index i is still free when
// its partner is chosen and may get itself; with 95 characters, an odd number, at least one always
// does.
void RotorCipher::Rotor::RandomPairing(RandomSC& generator) {
  Taken taken{};
  for (int i = 0; i < kCount; ++i) {
    if (taken[i]) continue;
    int j = ChooseUntaken(generator, taken);
    if (j < 0) continue;
    taken[i] = true;
    taken[j] = true;
    Connect(i + kFirst, j + kFirst);
    Connect(j + kFirst, i + kFirst);
  }
}

// Writes both directions together so that backward can undo forward, and drops the position
// tables, which were computed from the old wiring.
void RotorCipher::Rotor::Connect(int from, int to) {
  forward[from - kFirst] = static_cast<uint8_t>(to);
  backward[to - kFirst] = static_cast<uint8_t>(from);
  forwardAt.reset();
  backwardAt.reset();
}

// Adds the position's distance from 32 and wraps: c = 126 at position 33 gives 95 % 95 + 32 = 32.
// SubtractOffset turns that back into (32 - 33 + 95) % 95 + 32 = 126.
int RotorCipher::Rotor::AddOffset(int c) const { return ((c + position - 64) % kCount) + kFirst; }

// Adding kCount first keeps the remainder from going negative when c is below the position.
int RotorCipher::Rotor::SubtractOffset(int c) const { return ((c - position + kCount) % kCount) + kFirst; }

int RotorCipher::Rotor::LookupForward(int c) const { return IsScrambled(c) ? forward[c - kFirst] : c; }

int RotorCipher::Rotor::LookupBackward(int c) const { return IsScrambled(c) ? backward[c - kFirst] : c; }

int RotorCipher::Rotor::Forward(int c) const { return SubtractOffset(LookupForward(AddOffset(c))); }

int RotorCipher::Rotor::Backward(int c) const { return SubtractOffset(LookupBackward(AddOffset(c))); }

// Identifies the wiring's current tables for the caches built on them. Missing tables are built
// first, so the number never refers to a wiring that has since changed.
uint64_t RotorCipher::Rotor::TablesGeneration() const {
  if (!forwardAt || !backwardAt) BuildPositionTables();
  return tablesGeneration;
}

void RotorCipher::Rotor::BuildPositionTables() const {
  // One counter serves all rotors, so no two builds share a number and a cache key cannot match
  // another rotor's tables by chance.
  static uint64_t builds = 0;
  auto forwards = std::make_shared<PositionTable>();
  auto backwards = std::make_shared<PositionTable>();
  // The copy walks through all positions, leaving this rotor's own position alone.
  Rotor probe = *this;
  for (int p = 0; p < kCount; ++p) {
    probe.position = static_cast<uint8_t>(p + kFirst);
    for (int c = 0; c < kCount; ++c) {
      (*forwards)[p][c] = static_cast<uint8_t>(probe.Forward(c + kFirst));
      (*backwards)[p][c] = static_cast<uint8_t>(probe.Backward(c + kFirst));
    }
  }
  forwardAt = std::move(forwards);
  backwardAt = std::move(backwards);
  tablesGeneration = ++builds;
}

const RotorCipher::Rotor::PositionTable& RotorCipher::Rotor::ForwardTable() const {
  if (!forwardAt) BuildPositionTables();
  return *forwardAt;
}

const RotorCipher::Rotor::PositionTable& RotorCipher::Rotor::BackwardTable() const {
  if (!backwardAt) BuildPositionTables();
  return *backwardAt;
}

// Positions outside 32..126 (never set by the machine itself) take the
// arithmetic path.
int RotorCipher::Rotor::FastForward(int c) const {
  if (!IsScrambled(position)) return Forward(c);
  // The index needs c within 32..126, which Transform checks before the first rotor; each table
  // result is in that range again.
  return ForwardTable()[position - kFirst][c - kFirst];
}

int RotorCipher::Rotor::FastBackward(int c) const {
  if (!IsScrambled(position)) return Backward(c);
  return BackwardTable()[position - kFirst][c - kFirst];
}

// Moves one place on and wraps: 126 gives 95 % 95 + 32 = 32.
void RotorCipher::Rotor::Advance() { position = static_cast<uint8_t>(((position - 31) % kCount) + kFirst); }

// A negative count becomes a machine without rotors, where only the reflector acts.
RotorCipher::RotorCipher(int rotorCount) : count(std::max(rotorCount, 0)), rotors(count) {}

void RotorCipher::Seed(RandomSC& generator) {
  for (Rotor& rotor : rotors) rotor.Seed(generator);
  SeedReflector(generator);
}

void RotorCipher::SeedReflector(RandomSC& generator) {
  // Position 32 is an offset of zero, so the pairing applies exactly as wired. Step never moves
  // the reflector.
  reflector.position = kFirst;
  reflector.notch = kFirst;
  reflector.RandomPairing(generator);
}

char RotorCipher::EncodeChar(char c) {
  Step();
  return Transform(c);
}

void RotorCipher::EncodeText(char* text, std::size_t length) {
  const bool inRange = IsScrambled(reflector.position) &&
                       std::all_of(rotors.begin(), rotors.end(),
                                   [](const Rotor& rotor) { return IsScrambled(rotor.position); });
  // The tables have rows only for positions 32..126, and InnerTable needs a last rotor, so
  // anything else goes character by character.
  if (!inRange || rotors.empty()) {
    for (std::size_t i = 0; i < length; ++i) text[i] = EncodeChar(text[i]);
    return;
  }
  // The same steps and paths as EncodeChar, from tables: a map layer is
  // hundreds of thousands of characters.
  // Positions and notches as indices 0..94, kept in locals while the text
  // runs and stored back at the end.
  const int last = count - 1;
  // Covers the last rotor, the reflector and the way back through the last rotor in one lookup.
  const Rotor::PositionTable& inner = InnerTable();
  std::vector<const Rotor::PositionTable*> forwards, backwards;
  std::vector<int> positions, notches;
  for (const Rotor& rotor : rotors) {
    forwards.push_back(&rotor.ForwardTable());
    backwards.push_back(&rotor.BackwardTable());
    positions.push_back(rotor.position - kFirst);
    notches.push_back(rotor.notch - kFirst);
  }
  // The two positions every character needs live in locals: the stores into
  // the text may alias anything, and would make the loop reload them.
  int first = positions[0];
  int lastPosition = positions[last];
  const int firstNotch = notches[0];
  const Rotor::PositionTable* const firstForward = forwards[0];
  const Rotor::PositionTable* const firstBackward = backwards[0];
  const Rotor::PositionTable* const innerTable = &inner;
  const Rotor::PositionTable* const blankTable = BlankTable();
  for (std::size_t i = 0; i < length; ++i) {
    // Step: the first rotor always; at its notch the next ones carry.
    first = first == kCount - 1 ? 0 : first + 1;
    if (last == 0) {
      lastPosition = first;
    } else if (first == firstNotch) {
      // A rotor that lands on its notch carries to the next one; the first that doesn't, or the
      // last rotor, ends the chain.
      for (int r = 1; r <= last; ++r) {
        positions[r] = positions[r] == kCount - 1 ? 0 : positions[r] + 1;
        if (positions[r] != notches[r] || r == last) break;
      }
      lastPosition = positions[last];
    }
    const int c = static_cast<unsigned char>(text[i]);
    // Skipped bytes such as line breaks have already stepped the rotors, just as in EncodeChar;
    // otherwise the two would drift apart.
    if (!IsScrambled(c)) continue;
    if (last == 0) {
      text[i] = static_cast<char>((*innerTable)[first][c - kFirst]);
      continue;
    }
    // The table holds what a space encodes to at these positions. The machine undoes itself, so
    // that character must encode to a space, and the remaining lookups can be skipped.
    if (blankTable && c == (*blankTable)[first][lastPosition]) {
      text[i] = ' ';
      continue;
    }
    int x = (*firstForward)[first][c - kFirst] - kFirst;
    for (int r = 1; r < last; ++r) x = (*forwards[r])[positions[r]][x] - kFirst;
    x = (*innerTable)[lastPosition][x] - kFirst;
    for (int r = last - 1; r >= 1; --r) x = (*backwards[r])[positions[r]][x] - kFirst;
    text[i] = static_cast<char>((*firstBackward)[first][x]);
  }
  // The loop kept the first position only in its local; the others are already up to date in the
  // vector.
  positions[0] = first;
  for (int r = 0; r <= last; ++r) rotors[r].position = static_cast<uint8_t>(positions[r] + kFirst);
}

// True when each rotor's backward wiring undoes its forward one and the reflector is its own
// inverse. Encoding twice from the same positions then restores the text, which the shortcut for
// spaces relies on.
bool RotorCipher::IsInvolution() const {
  for (int c = 0; c < kCount; ++c) {
    for (const Rotor& rotor : rotors) {
      if (rotor.backward[rotor.forward[c] - kFirst] != c + kFirst) return false;
    }
    if (reflector.forward[reflector.forward[c] - kFirst] != c + kFirst) return false;
  }
  return true;
}

const RotorCipher::Rotor::PositionTable* RotorCipher::BlankTable() {
  // The table has one axis for each of two rotor positions, so other machines go without the
  // shortcut.
  if (count != 2) return nullptr;
  const uint64_t key[4] = {rotors[0].TablesGeneration(), rotors[1].TablesGeneration(),
                           reflector.TablesGeneration(), reflector.position};
  if (!std::equal(std::begin(key), std::end(key), std::begin(blankKey))) {
    blankAt.reset();
    if (IsInvolution()) {
      auto table = std::make_shared<Rotor::PositionTable>();
      const Rotor::PositionTable& inner = InnerTable();
      const Rotor::PositionTable& forward = rotors[0].ForwardTable();
      const Rotor::PositionTable& backward = rotors[0].BackwardTable();
      for (int first = 0; first < kCount; ++first) {
        for (int last = 0; last < kCount; ++last) {
          // Index 0 is the space, followed here along the whole path.
          const int x = inner[last][forward[first][0] - kFirst];
          (*table)[first][last] = backward[first][x - kFirst];
        }
      }
      blankAt = std::move(table);
    }
    // Stored even when no table was made, so a machine that doesn't undo itself is not tested
    // again on each call.
    std::copy(std::begin(key), std::end(key), std::begin(blankKey));
  }
  return blankAt.get();
}

const RotorCipher::Rotor::PositionTable& RotorCipher::InnerTable() {
  const Rotor& lastRotor = rotors.back();
  // The last rotor's position is not part of the key because the table has a row for each one; the
  // reflector's is, because only its current row is used.
  const uint64_t key[3] = {lastRotor.TablesGeneration(), reflector.TablesGeneration(), reflector.position};
  if (innerAt && std::equal(std::begin(key), std::end(key), std::begin(innerKey))) return *innerAt;
  auto table = std::make_shared<Rotor::PositionTable>();
  const auto& reflected = reflector.ForwardTable()[reflector.position - kFirst];
  for (int p = 0; p < kCount; ++p) {
    const auto& forward = lastRotor.ForwardTable()[p];
    const auto& backward = lastRotor.BackwardTable()[p];
    for (int c = 0; c < kCount; ++c) {
      (*table)[p][c] = backward[reflected[forward[c] - kFirst] - kFirst];
    }
  }
  innerAt = std::move(table);
  std::copy(std::begin(key), std::end(key), std::begin(innerKey));
  return *innerAt;
}

char RotorCipher::Transform(char c) const {
  int x = static_cast<unsigned char>(c);
  // The offsets would fold any other byte into the printable range and lose
  // it; letters of other code pages must survive a scrambled layer.
  if (!IsScrambled(x)) return c;
  for (const Rotor& rotor : rotors) x = rotor.FastForward(x);
  x = reflector.FastForward(x);
  for (auto rotor = rotors.rbegin(); rotor != rotors.rend(); ++rotor) x = rotor->FastBackward(x);
  return static_cast<char>(x);
}

// Works like an odometer: with the first notch at 40, the step from 39 to 40 also moves the second
// rotor. The last rotor has nowhere to carry to.
void RotorCipher::Step() {
  for (int i = 0; i < count; ++i) {
    Rotor& rotor = rotors[i];
    rotor.Advance();
    if (rotor.position != rotor.notch || i == count - 1) return;
  }
}

// Callers share this machine along with its wiring and positions, so text encoded by one moves the
// starting point for the next.
RotorCipher& GlobalRotorCipher() {
  static RotorCipher machine(2);
  return machine;
}
