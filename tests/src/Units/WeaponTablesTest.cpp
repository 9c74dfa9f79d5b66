/*
 * Reads load and weapon tables from JSON text into lists and checks the values, the lookups by ID
 * and the error texts. Loads are read first, because a weapon's load numbers are resolved against
 * that list while the weapon table is read. A number with no match leaves the slot null and is no
 * error, whereas missing keys, wrong types and out-of-range values fail the read. The last test
 * runs the same readers over the bundled data files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Units/OrderOfBattle/WeaponTables.h"

namespace {

// The second load's MAX_RANGE of 3960 is the largest accepted; the failing cases below use 3961.
const char* const kTwoLoads = R"([
  {"ID": 1, "NAME": "Ball", "MIN_RANGE": 0, "EFF_RANGE": 60, "MAX_RANGE": 180, "SOFT_DMG": 1.2,
   "HARD_DMG": 0.3, "EFF_DMG%": 0.55, "ANIMATION": 0, "EXPLOSION": -1, "FIRING": 2},
  {"ID": 7, "NAME": "Canister", "MIN_RANGE": 0, "EFF_RANGE": 100, "MAX_RANGE": 3960, "SOFT_DMG": 40,
   "HARD_DMG": 6, "EFF_DMG%": 0.45, "ANIMATION": 2, "EXPLOSION": 1, "FIRING": 3}
])";

// The two melee values lie on either side of a rounding step: 1.236 becomes 1.24 and 1.234 becomes
// 1.23. The fixed part ends in a comma, so fields must not be empty.
std::string WeaponElement(const std::string& fields) {
  return R"({"ID": 5, "NAME": "Gun", "TYPE": "Pedrero", "MELEE_ATT": 1.236, "MELEE_DEF": 1.234, )" +
         fields + "}";
}
const char* const kAllWeaponFields = R"("FLAGS": "+#x", "LOAD_1": 7, "LOAD_2": 99, "LOAD_3": 1)";

bool ReadLoads(const std::string& text, List<Load>& loads, CharString& error) {
  std::istringstream in(text);
  return ReadLoadTable(in, loads, error);
}

// The weapons point into the loads list passed here, so that list must outlive them.
bool ReadWeapons(const std::string& text, const List<Load>& loads, List<Weapon>& weapons,
                 CharString& error) {
  std::istringstream in(text);
  return ReadWeaponTable(in, loads, weapons, error);
}

}  // namespace

TEST(WeaponTables, LoadsReadEveryKeyInFileOrder) {
  List<Load> loads;
  CharString error;
  ASSERT_TRUE(ReadLoads(kTwoLoads, loads, error)) << error;
  ASSERT_EQ(loads.Count(), 2);
  const Load& ball = loads.first->value;
  EXPECT_EQ(ball.name, "Ball");
  EXPECT_DOUBLE_EQ(ball.maxRange, 180);
  EXPECT_DOUBLE_EQ(ball.effectiveDamagePercent, 0.55);
  EXPECT_EQ(ball.firing, 2);
  // Get counts from 1, and FindById returns the address of the entry in the list, not of a copy.
  EXPECT_EQ(FindById(loads, 7), &loads.Get(2)->value);
  EXPECT_EQ(FindById(loads, 3), nullptr);
}

TEST(WeaponTables, WeaponReadsTypeRoundingFlagsAndLoads) {
  List<Load> loads;
  List<Weapon> weapons;
  CharString error;
  ASSERT_TRUE(ReadLoads(kTwoLoads, loads, error));
  ASSERT_TRUE(ReadWeapons("[" + WeaponElement(kAllWeaponFields) + "]", loads, weapons, error))
      << error;
  // One element in the text gives two weapons, because the reader puts its own "No Weapon" with ID
  // 0 first.
  ASSERT_EQ(weapons.Count(), 2);
  const Weapon& none = weapons.first->value;
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.name, "No Weapon");
  EXPECT_DOUBLE_EQ(none.meleeAttack, 0.1);
  EXPECT_EQ(none.GetLoad(0), nullptr);

  const Weapon& gun = weapons.Get(2)->value;
  EXPECT_EQ(gun.typeLetter, 'P');
  EXPECT_DOUBLE_EQ(gun.meleeAttack, 1.24);
  EXPECT_DOUBLE_EQ(gun.meleeDefence, 1.23);
  // '+' sets 0x01, '#' sets 0x20 and 'x' sets nothing, which makes 0x21.
  EXPECT_EQ(gun.flags, 0x21u);
  EXPECT_EQ(gun.GetLoad(0), FindById(loads, 7));
  EXPECT_EQ(gun.GetLoad(1), nullptr);  // no load 99: the element still succeeds
  EXPECT_EQ(gun.GetLoad(2), FindById(loads, 1));
  EXPECT_EQ(FindById(weapons, 5), &gun);
}

TEST(WeaponTables, FlagStringsSetTheirBitsAndIgnoreOthers) {
  // Each known character sets its own bit, so repeats and order make no difference: "++" is still
  // 0x01, and "-+" is 0x80 | 0x01 = 0x81.
  const struct {
    const char* text;
    uint32_t flags;
  } cases[] = {{"", 0}, {"+#x", 0x21}, {"@*!^$-", 0xDE}, {"++", 0x1}, {"-+", 0x81}};
  for (const auto& c : cases) EXPECT_EQ(WeaponFlagsFromText(c.text), c.flags) << c.text;
}

TEST(WeaponTables, EmptyTypeStoresNulAndEmptyLoadsLeaveWeaponsUnarmed) {
  List<Load> loads;
  List<Weapon> weapons;
  CharString error;
  // An empty array is a valid table with no loads, while an empty object is refused in the failing
  // cases below.
  ASSERT_TRUE(ReadLoads("[]", loads, error));
  EXPECT_EQ(loads.Count(), 0);
  const std::string weapon = R"({"ID": 2, "NAME": "Pike", "TYPE": "", "MELEE_ATT": 1, "MELEE_DEF": 1,
      "FLAGS": "", "LOAD_1": 1, "LOAD_2": 0, "LOAD_3": 0})";
  ASSERT_TRUE(ReadWeapons("[" + weapon + "]", loads, weapons, error)) << error;
  const Weapon& pike = weapons.Get(2)->value;
  EXPECT_EQ(pike.typeLetter, '\0');
  EXPECT_EQ(pike.GetLoad(0), nullptr);
}

TEST(WeaponTables, AFileRecordWithIdZeroIsShadowedByNoWeapon) {
  List<Load> loads;
  List<Weapon> weapons;
  CharString error;
  const std::string zero = R"({"ID": 0, "NAME": "Shadowed", "TYPE": "X", "MELEE_ATT": 1,
      "MELEE_DEF": 1, "FLAGS": "", "LOAD_1": 0, "LOAD_2": 0, "LOAD_3": 0})";
  // The record is accepted, but a lookup by 0 meets the built-in entry first.
  ASSERT_TRUE(ReadWeapons("[" + zero + "]", loads, weapons, error));
  EXPECT_EQ(FindById(weapons, 0)->name, "No Weapon");
}

TEST(WeaponTables, BadLoadTablesFailWithTheirTexts) {
  const std::string goodHead =
      R"({"ID": 1, "NAME": "Ball", "MIN_RANGE": 0, "EFF_RANGE": 1, "MAX_RANGE": )";
  const std::string goodTail =
      R"(, "SOFT_DMG": 1, "HARD_DMG": 1, "EFF_DMG%": 0.5, "ANIMATION": 0, "EXPLOSION": 0, "FIRING": 0})";
  // Each expected text is only the start of the message. 4294967296 is 2^32, which would wrap to 0
  // in 32 bits, so it must be refused and not stored. Ten million open brackets break both the
  // size and the depth limit, and the size message shows that size is checked first.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"{}", "Invalid or missing loads.dat"},
      {"[1, ", "An error occurred: [json.exception.parse_error.101]"},
      {R"([{"ID": 1}])", "[json.exception.out_of_range.403] key 'NAME' not found\n"
                         "Error parsing load from loads.dat"},
      {R"([{"ID": "one"}])", "[json.exception.type_error.302]"},
      {"[3]", "[json.exception.type_error.304]"},
      {R"([{"ID": 4294967296}])", "value of key 'ID' is out of range\nError parsing load"},
      {R"([{"ID": 1e20}])", "value of key 'ID' is out of range"},
      {"[" + goodHead + "3961" + goodTail + "]",
       "Load ID 1: MAX_RANGE reaches beyond the fire tables' 100 range steps\n"
       "Error parsing load from loads.dat"},
      // Sizes and depths no real table reaches are refused before parsing,
      // and a parser's text about a damaged file quotes only an excerpt.
      {std::string(10 << 20, '['), "The table is larger than 1048576 bytes"},
      {std::string(17, '[') + std::string(17, ']'), "The table nests deeper than 16 levels"},
      {"[" + std::string(100000, 'x') + "]", "An error occurred: [json.exception.parse_error.101]"},
  };
  for (const auto& c : cases) {
    List<Load> loads;
    CharString error;
    EXPECT_FALSE(ReadLoads(c.text, loads, error)) << c.text;
    // With position 0, rfind can match only at the start of the string, so this tests for a
    // prefix.
    EXPECT_EQ(std::string(error.c_str()).rfind(c.expected, 0), 0u)
        << c.text.substr(0, 80) << "\ngave: " << error;
    // The bound holds even for the case with 100000 characters of damaged text, since the message
    // quotes only an excerpt.
    EXPECT_LT(error.Length(), 400);
  }
  // Deep but within the limit, and brackets inside strings, are no nesting.
  List<Load> loads;
  CharString error;
  // Sixteen nested arrays are well-formed JSON, so the read fails on the element, which is not an
  // object, and not with the parser's text.
  EXPECT_FALSE(ReadLoads(std::string(16, '[') + std::string(16, ']'), loads, error));
  EXPECT_EQ(std::string(error.c_str()).rfind("An error occurred", 0), std::string::npos) << error;
  EXPECT_TRUE(ReadLoads(R"([{"ID": 1, "NAME": "[[[[[[[[[[[[[[[[[[[[", "MIN_RANGE": 0, "EFF_RANGE": 1, "MAX_RANGE": 1,)"
                        R"( "SOFT_DMG": 1, "HARD_DMG": 1, "EFF_DMG%": 0.5, "ANIMATION": 0, "EXPLOSION": 0, "FIRING": 0}])",
                        loads, error)) << error;
}

TEST(WeaponTables, BadWeaponTablesFailWithTheirTexts) {
  const std::string loads = R"("LOAD_1": 0, "LOAD_2": 0, "LOAD_3": 0)";
  // The cases with only an ID show that its range is checked before the other keys are read;
  // otherwise the message would name a missing key.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {R"("text")", "Invalid or missing weapons.dat"},
      {"[" + WeaponElement(loads) + "]",
       "[json.exception.out_of_range.403] key 'FLAGS' not found\n"
       "Error parsing weapon from weapons.dat"},
      {"[" + WeaponElement(R"("FLAGS": 3, )" + loads) + "]", "[json.exception.type_error.302]"},
      {R"([{"ID": 200}])", "Weapon ID 200 is outside 0-199\nError parsing weapon from weapons.dat"},
      {R"([{"ID": -1}])", "Weapon ID -1 is outside 0-199"},
      {"[{]", "An error occurred: "},
  };
  for (const auto& c : cases) {
    // Fresh lists and a fresh error for each case keep one failure from leaking into the next.
    List<Load> noLoads;
    List<Weapon> weapons;
    CharString error;
    EXPECT_FALSE(ReadWeapons(c.text, noLoads, weapons, error)) << c.text;
    EXPECT_EQ(std::string(error.c_str()).rfind(c.expected, 0), 0u)
        << c.text << "\ngave: " << error;
  }
}

TEST(WeaponTables, BundledTablesFitTheFireTables) {
  List<Load> loads;
  List<Weapon> weapons;
  CharString error;
  // The directory macro must be a string literal, as it is joined to the path at compile time.
  std::ifstream loadFile(VMK_HOME_DIR "/Data/Loads.dat");
  std::ifstream weaponFile(VMK_HOME_DIR "/Data/Weapons.dat");
  ASSERT_TRUE(ReadLoadTable(loadFile, loads, error)) << error;
  ASSERT_TRUE(ReadWeaponTable(weaponFile, loads, weapons, error)) << error;
  EXPECT_EQ(weapons.first->value.name, "No Weapon");
  // Starts at the second node because the built-in first entry has ID 0 and would fail the lower
  // bound.
  for (auto* node = weapons.first->next; node; node = node->next) {
    const Weapon& weapon = node->value;
    EXPECT_GE(weapon.id, 1);
    EXPECT_LE(weapon.id, kMaxWeaponId);
    for (int slot = 0; slot < kLoadsPerWeapon; ++slot) {
      const Load* load = weapon.GetLoad(slot);
      // Every bundled load decays from its effective range, which the damage
      // curves need (a factor, not a percentage).
      if (load) {
        // A value of 0.55 passes, while the same figure written as 55 would fail the upper bound.
        // Empty slots are skipped, since a weapon need not fill all of them.
        EXPECT_GT(load->effectiveDamagePercent, 0.0) << load->name;
        EXPECT_LE(load->effectiveDamagePercent, 1.0) << load->name;
      }
    }
  }
}
