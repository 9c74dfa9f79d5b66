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
  int chosen = -1;
  for (int j = 0; j < kCount; ++j) {
    if (!taken[j] && chooser.Offer()) chosen = j;
  }
  return chosen;
}

// A character 32..126 from one draw.
uint8_t DrawChar(RandomSC& generator) {
  return static_cast<uint8_t>(kFirst + static_cast<int>(kCount * generator.Draw()));
}

}  // namespace

void RotorCipher::Rotor::Reset() {
  std::iota(forward.begin(), forward.end(), static_cast<uint8_t>(kFirst));
  backward = forward;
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

void RotorCipher::Rotor::Connect(int from, int to) {
  forward[from - kFirst] = static_cast<uint8_t>(to);
  backward[to - kFirst] = static_cast<uint8_t>(from);
}

int RotorCipher::Rotor::AddOffset(int c) const { return ((c + position - 64) % kCount) + kFirst; }

int RotorCipher::Rotor::SubtractOffset(int c) const { return ((c - position + kCount) % kCount) + kFirst; }

int RotorCipher::Rotor::LookupForward(int c) const { return IsScrambled(c) ? forward[c - kFirst] : c; }

int RotorCipher::Rotor::LookupBackward(int c) const { return IsScrambled(c) ? backward[c - kFirst] : c; }

int RotorCipher::Rotor::Forward(int c) const { return SubtractOffset(LookupForward(AddOffset(c))); }

int RotorCipher::Rotor::Backward(int c) const { return SubtractOffset(LookupBackward(AddOffset(c))); }

void RotorCipher::Rotor::Advance() { position = static_cast<uint8_t>(((position - 31) % kCount) + kFirst); }

RotorCipher::RotorCipher(int rotorCount) : count(std::max(rotorCount, 0)), rotors(count) {}

void RotorCipher::Seed(RandomSC& generator) {
  for (Rotor& rotor : rotors) rotor.Seed(generator);
  SeedReflector(generator);
}

void RotorCipher::SeedReflector(RandomSC& generator) {
  reflector.position = kFirst;
  reflector.notch = kFirst;
  reflector.RandomPairing(generator);
}

char RotorCipher::EncodeChar(char c) {
  Step();
  return Transform(c);
}

char RotorCipher::Transform(char c) const {
  int x = static_cast<unsigned char>(c);
  // The offsets would fold any other byte into the printable range and lose
  // it; letters of other code pages must survive a scrambled layer.
  if (!IsScrambled(x)) return c;
  for (const Rotor& rotor : rotors) x = rotor.Forward(x);
  x = reflector.Forward(x);
  for (auto rotor = rotors.rbegin(); rotor != rotors.rend(); ++rotor) x = rotor->Backward(x);
  return static_cast<char>(x);
}

void RotorCipher::Step() {
  for (int i = 0; i < count; ++i) {
    Rotor& rotor = rotors[i];
    rotor.Advance();
    if (rotor.position != rotor.notch || i == count - 1) return;
  }
}

RotorCipher& GlobalRotorCipher() {
  static RotorCipher machine(2);
  return machine;
}
