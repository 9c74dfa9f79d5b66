// The symbol cell of a unit: kinds, classes, traits, state marks, styles,
// titles, and what a viewer under fog of war may tell.

#include "view/UnitSymbols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "addons/Logging.h"
#include "view/Geometry.h"

namespace {

using D = DirectionSet;
namespace F = UnitFlags;
namespace F2 = UnitFlags2;

// The numbers are the style argument that UnitSymbolCell takes; the enum is unscoped so that its
// names convert to the int field of Case.
enum Style { Graphical = 0, Nato = 1, Block = 2 };

// One item of each sort the table needs, owned by the fixture.
class UnitSymbols : public testing::Test {
 protected:
  // The installed title and the side names are global and outlive a test, so they are put back
  // here. The title goes first and the side names after it, so the saved names stand whatever the
  // installation wrote.
  ~UnitSymbols() override {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    SideName(0) = savedSides[0];
    SideName(1) = savedSides[1];
  }

  // Builds a unit that the fixture owns; the pointer returned is good until the fixture is
  // destroyed. A letter of ' ' means that no weapon is made, which the row for guns without a
  // letter relies on.
  Item* Unit(int unitClass, uint32_t traits, int nation = 0, char letter = ' ') {
    auto* item = new UnitItem(nation, nullptr);
    item->unitClass = unitClass;
    item->traitBytes = traits;
    if (letter != ' ') {
      weapons.push_back(std::make_unique<Weapon>());
      weapons.back()->typeLetter = letter;
      // The unit gets a plain pointer to a weapon held by the fixture. Each weapon is a heap
      // object of its own, so growth of the vector does not move it.
      item->weapon = weapons.back().get();
    }
    items.emplace_back(item);
    return item;
  }
  Item* Ship(int nation = 0) { return Keep(new ShipType(nation, nullptr)); }
  Item* Wagon() { return Keep(new SupplyType(0, nullptr)); }
  // The first leader of an organisation of the level commands it.
  Item* Commander(int level, int nation = 0) {
    // Only the organisation goes into items; its leader is attached through the list of children
    // and is not entered a second time.
    auto* organisation = new CompoundItem(nation, nullptr, level);
    items.emplace_back(organisation);
    auto* leader = new Leader(nation, organisation);
    organisation->children.Append(leader);
    return leader;
  }
  // The second leader in the list has no command, so the order of the two Append calls matters:
  // returning the first one would give a brigade commander.
  Item* Aide() {
    auto* organisation = new CompoundItem(0, nullptr, kBrigade);
    items.emplace_back(organisation);
    organisation->children.Append(new Leader(0, organisation));
    auto* aide = new Leader(0, organisation);
    organisation->children.Append(aide);
    return aide;
  }

  static MapUnit On(Item* item, uint32_t facing = D::Up, uint32_t flags = 0, uint32_t flags2 = 0) {
    MapUnit unit(item);
    unit.facing = D(facing);
    unit.flags = flags;
    unit.flags2 = flags2;
    return unit;
  }

 private:
  Item* Keep(Item* item) {
    items.emplace_back(item);
    return item;
  }
  std::vector<std::unique_ptr<Item>> items;
  std::vector<std::unique_ptr<Weapon>> weapons;
  // Filled while the fixture is constructed, before a test body can install another title.
  CharString savedSides[2] = {SideName(0), SideName(1)};
};

struct Case {
  const char* what;
  MapUnit unit;
  bool identified;
  bool forList;
  int style;
  int cell;
  // Comes last and has a default so that a row may leave it out; the ship at 2D 50 % is the row
  // that sets it.
  int zoom = kZoom2D100;
};

// A mismatch is reported under the row's own words and does not stop the table. Zoom and style are
// passed in another order than Case holds them.
void Check(const Case& c) {
  EXPECT_EQ(UnitSymbolCell(c.unit, c.identified, c.forList, c.zoom, c.style), c.cell) << c.what;
}

// State marks win over class and facing: routed horse facing Down gives 92, and guns both uncrewed
// and in travel formation give 93. Without identification the traits are withheld: a guard shows
// as line infantry at 96, dragoons as light horse at 108, emplaced guns as 120, and a division
// commander gets 317, the same as a leader without command.
TEST_F(UnitSymbols, PlainSymbolsByKindClassTraitAndState) {
  ASSERT_TRUE(InstallTitle(TitleIndexOf(kGameProgramCode)));
  // A kind has a first cell, to which the facing adds 0 for Up, 3 for Down or 5 for UpLeft, and
  // travel formation adds 6. Line infantry starts at 96, so Down gives 99 and Down in column 105;
  // mounted horse facing UpRight gives 240 + 6 + 1 = 247. A unit with no facing gets the cell for
  // Up.
  const Case cases[] = {
      {"wagon", On(Wagon()), true, false, Graphical, 133},
      {"civilians", On(Unit(kInfantry, kCivilians)), true, false, Graphical, 89},
      {"line infantry facing up", On(Unit(kInfantry, 0)), true, false, Graphical, 96},
      {"line infantry facing down", On(Unit(kInfantry, 0), D::Down), true, false, Graphical, 99},
      {"guard", On(Unit(kInfantry, kGuard)), true, false, Graphical, 192},
      {"light infantry", On(Unit(kInfantry, kLight), D::UpLeft), true, false, Graphical, 209},
      {"restricted infantry", On(Unit(kInfantry, kIrregular)), true, false, Graphical, 216},
      {"sappers", On(Unit(kInfantry, kSapper)), true, false, Graphical, 228},
      {"guard under fog", On(Unit(kInfantry, kGuard)), false, false, Graphical, 96},
      {"emplaced guns", On(Unit(kArtillery, kEmplaced)), true, false, Graphical, 300},
      {"light guns", On(Unit(kArtillery, kLight)), true, false, Graphical, 120},
      {"guns", On(Unit(kArtillery, 0)), true, false, Graphical, 276},
      {"guns under fog", On(Unit(kArtillery, kEmplaced)), false, false, Graphical, 120},
      {"irregular horse", On(Unit(kCavalry, kIrregular)), true, false, Graphical, 252},
      {"dragoons", On(Unit(kCavalry, kDragoon)), true, false, Graphical, 264},
      {"light horse", On(Unit(kCavalry, kLight)), true, false, Graphical, 108},
      {"horse", On(Unit(kCavalry, 0)), true, false, Graphical, 240},
      {"horse under fog", On(Unit(kCavalry, kDragoon)), false, false, Graphical, 108},
      {"fourth class", On(Unit(kHorseArtillery, 0)), true, false, Graphical, 288},
      {"fourth class under fog", On(Unit(kHorseArtillery, 0)), false, false, Graphical, 120},
      {"ship at 2D 50 %", On(Ship()), true, false, Graphical, 162, kZoom2D50},
      {"ship", On(Ship()), true, false, Graphical, 186},
      {"routed", On(Unit(kCavalry, 0), D::Down, F::Routed), true, false, Graphical, 92},
      {"routed in a list", On(Unit(kCavalry, 0), D::Down, F::Routed), true, true, Graphical, 134},
      {"skirmishers", On(Unit(kInfantry, 0), D::Up, F::SkirmisherPart), true, false, Graphical, 91},
      {"skirmishers in a list", On(Unit(kInfantry, 0), D::Up, F::SkirmisherPart), true, true, Graphical, 137},
      {"infantry in column", On(Unit(kInfantry, 0), D::Down, F::TravelFormation), true, false, Graphical, 105},
      {"infantry in block", On(Unit(kInfantry, 0), D::Down, F::InBlock), true, false, Graphical, 90},
      {"dismounted, Block style", On(Unit(kInfantry, 0), D::Down, 0, F2::OpenOrder), true, false, Block, 309},
      {"dismounted, other styles", On(Unit(kInfantry, 0), D::Down, 0, F2::OpenOrder), true, false, Nato, 99},
      {"limbered guns", On(Unit(kArtillery, 0), D::Up, F::TravelFormation), true, false, Graphical, 282},
      {"uncrewed guns", On(Unit(kArtillery, 0), D::Up, F::Uncrewed | F::TravelFormation), true, false, Graphical, 93},
      {"mounted horse", On(Unit(kCavalry, 0), D::UpRight, F::TravelFormation), true, false, Graphical, 247},
      {"division commander", On(Commander(kDivision)), true, false, Graphical, 315},
      {"army commander", On(Commander(kArmy)), true, false, Graphical, 312},
      {"division commander under fog", On(Commander(kDivision)), false, false, Graphical, 317},
      {"leader without command", On(Aide()), true, false, Graphical, 317},
      {"no facing", On(Unit(kInfantry, kGuard), D::None), true, false, Graphical, 192},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(UnitSymbols, SpecialSymbolsByTitleWeaponLetterAndNation) {
  // A siege title that is not special: only the NATO style takes its symbols.
  ASSERT_TRUE(InstallTitle(TitleIndexOf("sab")));
  // Facing is added here as well: horse with letter J facing Down gives 432 + 3 = 435. The sapper
  // trait moves infantry on by 12, from 264 to 276.
  const Case ownTable[] = {
      {"NATO musketeers", On(Unit(kInfantry, 0, 0, 'H')), true, false, Nato, 264},
      {"NATO sappers", On(Unit(kInfantry, kSapper, 0, 'H')), true, false, Nato, 276},
      {"NATO horse", On(Unit(kCavalry, 0, 0, 'J'), D::Down), true, false, Nato, 435},
      {"NATO ship", On(Ship()), true, false, Nato, 312},
      {"NATO guns without a letter", On(Unit(kArtillery, 0)), true, false, Nato, 0},
      {"NATO commander", On(Commander(kCorps)), true, false, Nato, 614},
      {"Graphical musketeers", On(Unit(kInfantry, 0, 0, 'H')), true, false, Graphical, 96},
  };
  for (const Case& c : ownTable) Check(c);

  ASSERT_TRUE(InstallTitle(TitleIndexOf("ctr")));
  // The nation shifts the cell: light horse gives 204 for nation 0 and 420 for nation 3. Routed
  // pikes still give 92 and pikes in block 90, but minor operations override the block mark, so
  // those pikes are back at 240 + 3 = 243.
  const Case special[] = {
      {"leader on the map", On(Commander(kBrigade, 2), D::Up), true, false, Graphical, 614},
      {"leader in a list", On(Commander(kBrigade, 2), D::Up), true, true, Graphical, 616},
      {"routed", On(Unit(kInfantry, 0, 0, 'B'), D::Up, F::Routed), true, false, Graphical, 92},
      {"pikes of nation 0", On(Unit(kInfantry, 0, 0, 'B'), D::Down), true, false, Graphical, 243},
      {"pikes of nation 3", On(Unit(kInfantry, 0, 3, 'C')), true, false, Graphical, 468},
      {"pikes in block", On(Unit(kInfantry, 0, 0, 'B'), D::Down, F::InBlock), true, false, Graphical, 90},
      {"mining pikes", On(Unit(kInfantry, 0, 0, 'B'), D::Down, F::InBlock, F2::MinorOperations), true, false,
       Graphical, 243},
      {"heavy horse", On(Unit(kCavalry, 0, 0, 'L')), true, false, Graphical, 192},
      {"light horse of nation 0", On(Unit(kCavalry, kLight, 0, 'L')), true, false, Graphical, 204},
      {"light horse of nation 3", On(Unit(kCavalry, kLight, 3, 'L')), true, false, Graphical, 420},
      {"guns of nation 0", On(Unit(kArtillery, 0, 0, 'M')), true, false, Graphical, 360},
      {"guns of nation 3", On(Unit(kArtillery, 0, 3, 'M')), true, false, Graphical, 564},
      {"fourth class", On(Unit(kHorseArtillery, 0, 0, 'M')), true, false, Graphical, 0},
      {"ship of nation 3", On(Ship(3)), true, false, Graphical, 510},
      {"routed in a list", On(Unit(kInfantry, 0, 0, 'B'), D::Up, F::Routed), true, true, Graphical, 134},
  };
  for (const Case& c : special) Check(c);
}

// Counter cells 12 + 4 n .. + 3 reach the objective cells 72 + n from nation 15 on.
TEST_F(UnitSymbols, ATitleWithMoreNationsThanCounterCellsWarnsOnce) {
  // The process id keeps test runs that go on at the same time from sharing a log.
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("unit-symbols-" + std::to_string(::getpid()) + ".log");
  SetLogFilePath(LogDestination::EngineLog, log.string());
  ASSERT_TRUE(InstallTitle(TitleIndexOf(kGameProgramCode)));
  EXPECT_TRUE(CheckNationCellLimit());
  // The bound is inclusive, so the last nation added is the one that takes the count past
  // kNationCellLimit. The start value is read once, before the count begins to grow.
  for (int n = NationCount(); n <= kNationCellLimit; ++n) AddNation(n % 2, "Nation " + std::to_string(n));
  EXPECT_FALSE(CheckNationCellLimit());
  // The second call must still report the excess, but without logging it again.
  EXPECT_FALSE(CheckNationCellLimit());
  ClearLogFilePaths();
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(log);
  const std::string lines = text.str();
  EXPECT_NE(lines.find("WARNING"), std::string::npos) << lines;
  // The first and the last match coincide when there is exactly one warning. They would also
  // coincide with no match at all, which is why the line before rules that out.
  EXPECT_EQ(lines.find("WARNING"), lines.rfind("WARNING")) << lines;
}

}  // namespace
