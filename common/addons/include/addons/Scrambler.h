#pragma once
// A small rotor machine that scrambles the text layers of older map files one
// character at a time over the 95 printable characters 32..126. The signal
// passes the rotors forwards, is paired off by a reflector and passes them
// backwards, so one operation both scrambles and unscrambles: a machine keyed
// the same way turns the scrambled text back into the plain one. All wiring
// comes from a seeded RandomSC (Random.h), so no table is stored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class RandomSC;

class RotorCipher {
 public:
  static constexpr int kFirstChar = 32;   // blank
  static constexpr int kLastChar = 126;   // tilde
  static constexpr int kCharCount = kLastChar - kFirstChar + 1;

  static bool IsScrambled(int c) { return c >= kFirstChar && c <= kLastChar; }

  struct Rotor {
    Rotor() { Reset(); }

    // Indexed by character - 32; entries are characters 32..126.
    std::array<uint8_t, kCharCount> forward;
    std::array<uint8_t, kCharCount> backward;  // the inverse of forward
    uint8_t position;
    uint8_t notch;

    // Identity tables, position and notch 32.
    void Reset();
    // Position, notch, then wiring: the draw order fixes the machine for a seed.
    void Seed(RandomSC& generator);
    // A random permutation: each entry chosen evenly among the unused targets.
    void RandomWiring(RandomSC& generator);
    // A random pairing for the reflector; a character may pair with itself.
    void RandomPairing(RandomSC& generator);
    void Connect(int from, int to);

    // The character moved position - 32 places up, wrapping within 32..126.
    int AddOffset(int c) const;
    // The inverse move.
    int SubtractOffset(int c) const;
    // Table entries for 32..126; any other character passes unchanged.
    int LookupForward(int c) const;
    int LookupBackward(int c) const;
    int Forward(int c) const;
    int Backward(int c) const;  // undoes Forward
    // One place up; 126 wraps to 32.
    void Advance();

    // Forward and Backward at the current position, from tables of every
    // position built once per wiring: the arithmetic path runs five times
    // per character and made a scrambled map many times slower to read.
    int FastForward(int c) const;
    int FastBackward(int c) const;

    // [position - 32][character - 32]: Forward and Backward at every position.
    using PositionTable = std::array<std::array<uint8_t, kCharCount>, kCharCount>;
    const PositionTable& ForwardTable() const;
    const PositionTable& BackwardTable() const;
    // Tells one build of the tables from every other (0: none built yet).
    uint64_t TablesGeneration() const;

   private:
    void BuildPositionTables() const;

    // Valid until the wiring changes; shared by copies of the rotor.
    mutable std::shared_ptr<PositionTable> forwardAt;
    mutable std::shared_ptr<PositionTable> backwardAt;
    mutable uint64_t tablesGeneration = 0;
  };

  // A machine of `count` rotors that maps every character to itself until seeded.
  explicit RotorCipher(int rotorCount);

  // Keys the whole machine (wiring and start positions) from the generator.
  void Seed(RandomSC& generator);
  // Steps, then transforms. Characters outside 32..126 come back unchanged,
  // though the rotors still step, so the rest of a text stays in step.
  char EncodeChar(char c);
  // EncodeChar over each of the `length` characters, in place.
  void EncodeText(char* text, std::size_t length);
  // The path through the machine without stepping.
  char Transform(char c) const;
  // Advances the first rotor; a rotor that reaches its notch carries to the next.
  void Step();

  int count;
  std::vector<Rotor> rotors;
  Rotor reflector;

 private:
  void SeedReflector(RandomSC& generator);
  // The way through the last rotor, the reflector and back, at each position
  // of the last rotor (which steps least often), built when the wiring changed.
  const Rotor::PositionTable& InnerTable();
  // For a machine of two rotors wired as the seeding wires it (each rotor's
  // backward table the inverse of its forward one, the reflector a pairing),
  // the scrambled form of the blank at each pair of positions [first][last];
  // null for any other machine. Blanks fill most of a map's feature layers,
  // and the machine turns that form back into a blank in one look-up.
  const Rotor::PositionTable* BlankTable();
  bool IsInvolution() const;

  std::shared_ptr<Rotor::PositionTable> innerAt;
  uint64_t innerKey[3] = {0, 0, 0};  // the generations and the reflector position it was built for
  std::shared_ptr<Rotor::PositionTable> blankAt;
  uint64_t blankKey[4] = {0, 0, 0, 0};
};

// The program-wide machine with 2 rotors; the map reader keys it per map.
RotorCipher& GlobalRotorCipher();
