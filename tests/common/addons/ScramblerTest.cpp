#include <gtest/gtest.h>

#include <string>

#include "addons/Random.h"
#include "addons/Scrambler.h"

namespace {

std::string Encode(RotorCipher& machine, const std::string& text) {
  std::string out;
  for (char c : text) out += machine.EncodeChar(c);
  return out;
}

std::string EncodeWithSeed(int rotors, uint32_t seed, const std::string& text) {
  RotorCipher machine(rotors);
  RandomSC generator(seed);
  machine.Seed(generator);
  return Encode(machine, text);
}

std::string AllPrintable() {
  std::string text;
  for (int c = RotorCipher::kFirstChar; c <= RotorCipher::kLastChar; ++c) text += static_cast<char>(c);
  return text;
}

TEST(ScramblerTest, MatchesIndependentlyWorkedOutput) {
  // Worked out by a separate model of the machine, written from its description.
  struct Case {
    int rotors;
    uint32_t seed;
    std::string plain;
    std::string scrambled;
  };
  const Case cases[] = {
      {2, 12345, "Hello, World! ~ 0123", "Y2Qyw2~*Yo\\S_GW,`maB"},
      {2, 0, "  wwff  bbtt~ ", "fF)%+@:r`yXabi"},
      // The first rotor reaches its notch on the third character, so the
      // second one steps; the two bytes of the accented letter pass unchanged.
      {3, 0xDEADBEEF, "Caf\xc3\xa9 de la Paix", "wZv\xc3\xa9u@HDelFzF(V"},
  };
  for (const Case& c : cases) {
    // One machine re-keyed between the texts, as the map reader uses the
    // program-wide one: seeding also resets the positions.
    RotorCipher machine(c.rotors);
    RandomSC generator(c.seed);
    machine.Seed(generator);
    EXPECT_EQ(Encode(machine, c.plain), c.scrambled) << c.seed;
    generator.seed = c.seed;
    machine.Seed(generator);
    EXPECT_EQ(Encode(machine, c.scrambled), c.plain) << c.seed;
  }
}

TEST(ScramblerTest, RekeyedMachineUnscramblesForManySeeds) {
  const std::string text = AllPrintable() + "\t\n\x80\xff" + AllPrintable();
  for (uint32_t seed = 0; seed < 300; ++seed) {
    uint32_t spread = seed * 2654435761u;
    for (int rotors : {1, 2, 3}) {
      std::string scrambled = EncodeWithSeed(rotors, spread, text);
      ASSERT_NE(scrambled, text);
      ASSERT_EQ(EncodeWithSeed(rotors, spread, scrambled), text) << "seed " << spread << ", rotors " << rotors;
    }
  }
}

// Whole texts go through tables built per wiring (and a look-up of the
// blank's form at every pair of positions); they must give what the machine
// gives one character at a time, also across notches, re-wiring and
// re-keying, and leave the machine where that would.
TEST(ScramblerTest, TextsEncodeAsCharacterByCharacter) {
  std::string blanks(20000, ' ');
  for (std::size_t i = 0; i < blanks.size(); i += 7) blanks[i] = static_cast<char>('!' + i % 90);
  const std::string text = AllPrintable() + "\t\n\x80\xff" + AllPrintable() + blanks + AllPrintable();
  for (int rotors : {1, 2, 3}) {
    for (uint32_t seed : {0u, 77u, 0xDEADBEEFu}) {
      SCOPED_TRACE(::testing::Message() << rotors << " rotors, seed " << seed);
      RotorCipher byChar(rotors), byText(rotors);
      RandomSC first(seed), second(seed);
      byChar.Seed(first);
      byText.Seed(second);
      for (int round = 0; round < 3; ++round) {
        if (round == 2) {
          // New wiring after the tables were built.
          byChar.rotors.back().Connect('A', 'B');
          byText.rotors.back().Connect('A', 'B');
        }
        std::string encoded = text;
        byText.EncodeText(encoded.data(), encoded.size());
        ASSERT_EQ(encoded, Encode(byChar, text)) << "round " << round;
        for (int r = 0; r < rotors; ++r) ASSERT_EQ(byText.rotors[r].position, byChar.rotors[r].position);
      }
    }
  }
}

TEST(ScramblerTest, SeedingBuildsInversePermutationsAndAPairing) {
  RotorCipher machine(2);
  RandomSC generator(77);
  machine.Seed(generator);
  for (int c = RotorCipher::kFirstChar; c <= RotorCipher::kLastChar; ++c) {
    for (const RotorCipher::Rotor& rotor : machine.rotors) {
      ASSERT_EQ(rotor.LookupBackward(rotor.LookupForward(c)), c);
      ASSERT_EQ(rotor.Backward(rotor.Forward(c)), c);
    }
    ASSERT_EQ(machine.reflector.LookupForward(machine.reflector.LookupForward(c)), c);

    // A character maps to itself exactly when the reflector pairs the rotors'
    // output for it with itself.
    int throughRotors = c;
    for (const RotorCipher::Rotor& rotor : machine.rotors) throughRotors = rotor.Forward(throughRotors);
    bool selfPaired = machine.reflector.Forward(throughRotors) == throughRotors;
    EXPECT_EQ(machine.Transform(static_cast<char>(c)) == static_cast<char>(c), selfPaired) << c;
  }
}

TEST(ScramblerTest, UnseededMachineIsTheIdentityButStillSteps) {
  RotorCipher machine(2);
  std::string text = AllPrintable();
  EXPECT_EQ(Encode(machine, text), text);
  // 95 steps bring the first rotor round to 32, its notch, so the second one
  // has stepped once.
  EXPECT_EQ(machine.rotors[0].position, 32);
  EXPECT_EQ(machine.rotors[1].position, 33);
}

TEST(ScramblerTest, RotorsCarryAtTheirNotch) {
  struct Case {
    int firstPosition, firstNotch, secondPosition, secondNotch;
    int firstAfter, secondAfter;
  };
  const Case cases[] = {
      {40, 41, 50, 90, 41, 51},    // reaches the notch: carries
      {40, 45, 50, 90, 41, 50},    // short of it: no carry
      {126, 32, 50, 90, 32, 51},   // wraps onto notch 32: carries
      {126, 32, 126, 90, 32, 32},  // the second rotor wraps too
      {125, 126, 89, 90, 126, 90}, // the last rotor never carries further
  };
  for (const Case& c : cases) {
    RotorCipher machine(2);
    machine.rotors[0].position = c.firstPosition;
    machine.rotors[0].notch = c.firstNotch;
    machine.rotors[1].position = c.secondPosition;
    machine.rotors[1].notch = c.secondNotch;
    machine.Step();
    EXPECT_EQ(machine.rotors[0].position, c.firstAfter) << c.firstPosition;
    EXPECT_EQ(machine.rotors[1].position, c.secondAfter) << c.firstPosition;
  }
}

TEST(ScramblerTest, OtherBytesPassUnchangedAndKeepTheTextInStep) {
  RotorCipher machine(2);
  RandomSC generator(4242);
  machine.Seed(generator);
  for (int c : {0, 9, 10, 31, 127, 128, 0xC3, 0xE9, 0xFF}) {
    EXPECT_EQ(machine.EncodeChar(static_cast<char>(c)), static_cast<char>(c)) << c;
  }
  // Every byte above stepped the machine: the printable text after them is
  // scrambled as if they had been printable.
  std::string withOthers = EncodeWithSeed(2, 4242, std::string("\x01\xe9") + "abc");
  std::string withPrintable = EncodeWithSeed(2, 4242, "xyabc");
  EXPECT_EQ(withOthers.substr(2), withPrintable.substr(2));
}

TEST(ScramblerTest, GlobalMachineHasTwoRotors) { EXPECT_EQ(GlobalRotorCipher().count, 2); }

}  // namespace
