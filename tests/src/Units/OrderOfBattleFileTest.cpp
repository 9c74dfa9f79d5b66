#include <gtest/gtest.h>

#include <string>

#include "OobTestSupport.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "addons/ReadErrorMark.h"

TEST_F(OobTest, BundledOrderOfBattleWritesBackByteIdentically) {
  const std::string original = ReadWholeFile(HomeFile("OOBs/MorrowKeep.oob"));
  ASSERT_TRUE(Read(original));
  EXPECT_EQ(Written(), original);

  EXPECT_EQ(oob.version, 4);
  EXPECT_TRUE(MixedNationSides[0]);  // the Velt arquebusiers in an Aldermark brigade
  EXPECT_FALSE(MixedNationSides[1]);
  const int aldermark = NationIndex("Aldermark");
  // Nation names are found with underscores, as the files spell them, as well as with spaces.
  const int velt = NationIndex("Free_Cities_of_Velt");
  const int corvenne = NationIndex("Corvenne");
  EXPECT_EQ(oob.present[aldermark], 1);
  EXPECT_EQ(oob.present[velt], 1);
  EXPECT_EQ(oob.present[corvenne], 1);
  EXPECT_EQ(oob.present[NationIndex("Ostrava League")], 0);
  ASSERT_NE(oob.supplyItems[velt], nullptr);
  EXPECT_EQ(oob.supplyItems[velt]->name, "Velt Supply Carts");

  // Every combat unit of the bundled battle names a weapon of the bundled table.
  List<Item*> leaves;
  oob.CollectUnits(leaves);
  for (auto* node = leaves.first; node; node = node->next) {
    // The collected leaves are not all combat units, and the others need no weapon.
    if (node->value->Kind() != kUnitKind) continue;
    EXPECT_NE(node->value->GetWeapon(), nullptr) << node->value->name;
  }

  const Item* arquebusiers = At("1.3.2.4");
  ASSERT_NE(arquebusiers, nullptr);
  EXPECT_EQ(arquebusiers->name, "Velt Arquebusiers");
  // A unit may belong to another nation than its brigade, which is what sets MixedNationSides for
  // this side above.
  EXPECT_EQ(arquebusiers->nation, velt);
  EXPECT_EQ(arquebusiers->parent->nation, aldermark);
}

// Version 2 names weapons by letter. Reading turns the letters into ids of the weapon table, and
// writing uses the ids under version 3, so the old form is not written back.
TEST_F(OobTest, OldVersionConvertsWeaponLettersAndWritesIds) {
  ASSERT_TRUE(Read(ReadWholeFile(HomeFile("OOBs/MorrowKeepOutpost.oob"))));
  EXPECT_EQ(oob.version, 2);
  const struct {
    const char* path;
    int weaponId;
    const char* weaponName;
  } cases[] = {{"1.2", 1, "Matchlock Musket"},
               {"1.3", 2, "Pike"},
               {"1.4", 10, "Light Field Gun"},
               {"2.2", 3, "Lance"},
               {"2.3", 4, "Carbine"}};
  for (const auto& c : cases) {
    const Item* unit = At(c.path);
    ASSERT_NE(unit, nullptr) << c.path;
    EXPECT_EQ(unit->WeaponId(), c.weaponId) << c.path;
    ASSERT_NE(unit->GetWeapon(), nullptr) << c.path;
    EXPECT_EQ(unit->GetWeapon()->name, c.weaponName) << c.path;
  }

  // Written back as version 3 with ids, which reads to the same tree.
  const std::string converted = Written();
  EXPECT_EQ(converted.substr(0, 2), "3\n");
  // The 2 after the type letter Y is the id of the pike, standing where the old file had a letter.
  // The minus sign before the quality marks a bonus and has to survive the conversion.
  EXPECT_NE(converted.find("\tU 200 -4 Y 2 0 2 0 0 8 3 1 Mill Guard Pikes\n"), std::string::npos);
  ASSERT_TRUE(Read(converted));
  EXPECT_EQ(At("1.4")->WeaponId(), 10);
  EXPECT_EQ(Written(), converted);
}

// The letter C and the id 3 both mean the lance. Since both trees are written as version 3, equal
// text shows that the rest of the line was read alike.
TEST_F(OobTest, VersionTwoLetterAndVersionThreeIdGiveTheSameUnit) {
  ASSERT_TRUE(Read("2\nAldermark U 100 3 I C 0 0 0 0 8 1 0 Lancers\n"));
  const std::string fromLetter = Written();
  ASSERT_TRUE(Read("3\nAldermark U 100 3 I 3 0 0 0 0 8 1 0 Lancers\n"));
  EXPECT_EQ(Written(), fromLetter);
  EXPECT_EQ(At("1")->WeaponId(), 3);
}

// The lines pass through unchanged even where a value means nothing to the tables: weapon id 77 is
// kept as it is, and an empty name still leaves the space before the line end.
TEST_F(OobTest, ItemLinesRoundTrip) {
  const struct {
    const char* line;  // after the nation mark, as the writer writes it
  } cases[] = {
      {"L 1 4 7 16 Count Hakon Bray\n"},
      {"S 10 0 8 5 Train Wagons\n"},
      {"G 2 3 4 10 6 7 8 9 Sea Hawk\n"},
      {"H 9 3 4 10 6 7 8 9 River Barge\n"},
      {"U 100 -4 N 1 2 3 4 5 6 7 8 Quality Bonus Foot\n"},
      {"U 100 4 W 1 2 3 4 5 6 7 8 Town Folk\n"},
      {"U 2 3 J 11 2 3 4 5 6 7 8 Emplaced Guns\n"},
      {"U 100 4 I 77 0 0 0 0 8 1 0 Unknown Weapon Keeps Its Id\n"},
      {"U 100 4 I 1 0 0 0 0 8 1 0 \n"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("3\nAldermark ") + c.line;
    ASSERT_TRUE(Read(text)) << c.line;
    EXPECT_EQ(Written(), text);
  }
  ASSERT_TRUE(Read("3\nAldermark G 2 3 4 10 6 7 8 9 Sea Hawk\n"));
  EXPECT_EQ(At("1")->ShipRate(), 2);
  // The sign and the size of the quality are stored apart: -4 reads as quality 4 with the bonus
  // set.
  ASSERT_TRUE(Read("3\nAldermark U 100 -4 N 1 2 3 4 5 6 7 8 Foot\n"));
  EXPECT_EQ(At("1")->Quality(), 4);
  EXPECT_TRUE(At("1")->HasQualityBonus());
}

TEST_F(OobTest, EveryTypeLetterWritesBackAsItself) {
  for (const UnitTypeLetter& entry : kUnitTypeLetters) {
    UnitItem unit(0, nullptr);
    // The bonus is set before the letter is applied, so the last check proves that applying a type
    // leaves this bit alone.
    unit.traitBytes = kQualityBonus;
    ASSERT_TRUE(unit.ApplyTypeLetter(entry.letter));
    EXPECT_EQ(unit.TypeLetter(), entry.letter);
    EXPECT_EQ(unit.unitClass, entry.unitClass) << entry.letter;
    EXPECT_TRUE(unit.HasQualityBonus()) << entry.letter;
  }
}

// The brigade carries a nation mark because it differs from its division. The captain's line has
// none and takes the nation of the brigade, and the writer leaves the mark out again.
TEST_F(OobTest, OrganisationOfAnotherNationCarriesItsMarkOnlyOnItsOwnLine) {
  const std::string text =
      "3\nAldermark D Division\n\tBegin\n"
      "\tFree_Cities_of_Velt B Velt Brigade\n\t\tBegin\n\t\tL 1 3 1 10 Captain\n\t\tEnd\n"
      "\tEnd\n";
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(Written(), text);
  EXPECT_EQ(At("1.1.1")->nation, NationIndex("Free Cities of Velt"));
}

// Both organisations are still open and the last line has no line end, yet the leader is kept with
// his full name.
TEST_F(OobTest, AFileEndingInsideAnOrganisationIsAccepted) {
  ASSERT_TRUE(Read("3\nAldermark A Army\n\tBegin\n\tD Division\n\t\tBegin\n\t\tL 1 3 1 10 Tull"));
  EXPECT_EQ(At("1.1.1")->name, "Tull");
}

TEST_F(OobTest, LineEndsAndEmptyNamesDoNotShiftTheLines) {
  // An organisation without a name must not take its "Begin" as the name.
  ASSERT_TRUE(Read("3\nAldermark B\n\tBegin\n\tL 1 3 1 10 Tull\n\tEnd\n"));
  EXPECT_EQ(At("1")->name, "");
  EXPECT_EQ(At("1.1")->name, "Tull");
  // Files written elsewhere may end their lines in a carriage return.
  const std::string unix = "3\nAldermark B Foot\n\tBegin\n\tL 1 3 1 10 Tull\n\tEnd\n";
  std::string dos;
  // Each line end becomes a carriage return and a line feed. The carriage returns must not end up
  // in the names, and the tree is written back with plain line feeds.
  for (char c : unix) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(Read(dos));
  EXPECT_EQ(Written(), unix);
}

TEST_F(OobTest, BadFilesFailAndKeepThePreviousTree) {
  // Far longer than any real name. The good line after it in the table must not rescue the file.
  const std::string longName(20000, 'x');
  // Each text breaks one rule. The most negative quality is refused because a minus sign marks the
  // bonus and the number is stored without it, and 2147483648 does not fit in a 32-bit int.
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"no version", "Aldermark L 1 2 3 4 Name\n"},
      {"top level without nation mark", "3\nL 1 2 3 4 Name\n"},
      {"unknown nation", "3\nNowhere L 1 2 3 4 Name\n"},
      {"unknown item letter", "3\nAldermark Q 1 2 3 4 Name\n"},
      {"brigade holding a brigade", "3\nAldermark B One\nBegin\nB Two\nBegin\nEnd\nEnd\n"},
      {"division holding a corps", "3\nAldermark D One\nBegin\nC Two\nBegin\nEnd\nEnd\n"},
      {"organisation without Begin", "3\nAldermark D One\nL 1 2 3 4 Name\n"},
      {"unknown unit type letter", "3\nAldermark U 100 4 Q 1 0 0 0 0 8 1 0 Foot\n"},
      {"two-letter unit type", "3\nAldermark U 100 4 NN 1 0 0 0 0 8 1 0 Foot\n"},
      {"missing numbers", "3\nAldermark L 1 2 three 4 Name\n"},
      {"number out of range", "3\nAldermark S 99999999999 0 8 5 Wagons\n"},
      {"most negative quality", "3\nAldermark U 1 -2147483648 I 1 0 0 0 0 8 1 0 Foot\n"},
      {"name too long to hold", "3\nAldermark L 1 2 3 4 " + longName + "\nAldermark L 1 2 3 4 B\n"},
  };
  // A good battle is loaded first, so that each failure has something to lose. Its mixed side is a
  // global and not part of the written text, which is why it is checked separately.
  ASSERT_TRUE(Read(ReadWholeFile(HomeFile("OOBs/MorrowKeep.oob"))));
  const std::string before = Written();
  for (const auto& c : cases) {
    EXPECT_FALSE(Read(c.text)) << c.why;
    EXPECT_EQ(Written(), before) << c.why;
    EXPECT_TRUE(MixedNationSides[0]) << c.why;
  }
}

// A bad ship line raises the read-error mark for the frame to name the line.
TEST_F(OobTest, BadShipLinesRaiseTheReadErrorMark) {
  const struct {
    const char* why;
    const char* text;
    bool mark;
  } cases[] = {
      {"ship without quality", "3\nAldermark G 2 3 x 10 6 7 8 9 Sea Hawk\n", true},
      {"ship without weapon", "3\nAldermark G 2 3 4 x 6 7 8 9 Sea Hawk\n", true},
      {"barge cut short", "3\nAldermark H 9 3 4 10 6 7", true},
      {"good ship", "3\nAldermark G 2 3 4 10 6 7 8 9 Sea Hawk\n", false},
  };
  for (const auto& c : cases) {
    // The mark is a global that stays raised after a failed read, so it is lowered before each
    // case.
    _read_error_mark = false;
    // In this table a line fails exactly when it raises the mark, so one column serves for both
    // checks.
    EXPECT_EQ(Read(c.text), !c.mark) << c.why;
    EXPECT_EQ(_read_error_mark, c.mark) << c.why;
  }
}

TEST_F(OobTest, TitleTypesTwoAndThreeStoreTheBlockBitInverted) {
  UseTitle("kfd");  // title type 2, nations "Kragenfolk", "Lanthor", ...
  // Both lines store a 1 in the last number before the name. For the foot it means that they may
  // not form block, for the artillery that they may.
  const std::string text = "3\nKragenfolk U 100 4 I 1 0 0 0 0 8 1 1 Foot\n"
                           "Kragenfolk U 6 4 A 1 0 0 0 0 8 1 1 Guns\n";
  ASSERT_TRUE(Read(text));
  EXPECT_FALSE(At("1")->HasFlag(kCanBlock));  // stored 1: may not form block
  EXPECT_TRUE(At("2")->HasFlag(kCanBlock));   // artillery keeps the word as stored
  // The writer has to invert the bit again for the foot, or the stored 1 would come back as 0.
  EXPECT_EQ(Written(), text);
}

TEST_F(OobTest, SpecialTitleGivesWeaponLettersTheirTraits) {
  UseTitle("scv");  // a special siege title; the siege cannon's letter is 'Q'
  // Both units have the same weapon, id 12, and differ in their type letter. The artillery gets
  // the trait and the foot does not, so the weapon alone is not enough.
  ASSERT_TRUE(Read("3\nAldermark U 2 3 A 12 0 0 0 0 4 8 0 Siege Guns\n"
                   "Aldermark U 2 3 I 12 0 0 0 0 4 8 0 Foot With A Cannon\n"));
  EXPECT_TRUE(At("1")->HasFlag(kNoFireAtEmptyHex));
  EXPECT_FALSE(At("2")->HasFlag(kNoFireAtEmptyHex));
  UseTitle("sab");  // type 1 but not special
  // The same artillery line under a title that is not special gets no trait, so the title counts
  // as well as the weapon and the type.
  ASSERT_TRUE(Read("3\nSalt_Coast U 2 3 A 12 0 0 0 0 4 8 0 Siege Guns\n"));
  EXPECT_FALSE(At("1")->HasFlag(kNoFireAtEmptyHex));
}
