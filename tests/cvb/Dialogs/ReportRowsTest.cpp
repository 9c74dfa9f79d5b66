// The rows of the Units and Info menus' lists on small fixtures: the
// bundled battle's order of battle with schedules, casualties, labels,
// objectives and sources put in by each test.

#include "cvb/Dialogs/ReportRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FrameFixture.h"
#include "Units/Parameters/ParameterData.h"

namespace {

// The battle's clock in these tests; entries dated before it count as due and are marked with a
// star.
const Date kNow(1640, 6, 1, 12, 0);

// Each test starts from a bundled battle with side 0 to move and empty schedules, releases,
// withdrawals, casualties and arrivals, so the rows it reads come from what it added. Labels,
// objectives, supply sources, units and weather are left as loaded, and a test that lists them
// clears them itself.
class ReportRowsTest : public testing::Test {
 protected:
  void SetUp() override {
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    game = BundledBattle();
    static_cast<Date&>(*game) = kNow;
    game->side = 0;
    game->phase = MovementPhase;
    game->reinforcements.Clear();
    game->releases.Clear();
    game->withdrawals.Clear();
    game->casualties.Clear();
    game->arrived[0].Clear();
    game->arrived[1].Clear();
  }
  void TearDown() override { _GameHomeDirectory = savedHome; }

  Item* Named(const char* name) const {
    List<Item*> found;
    game->orderOfBattle.FindItemsByName(name, found);
    EXPECT_FALSE(found.IsEmpty()) << name;
    return found.IsEmpty() ? nullptr : found.first->value;
  }
  // The same day, hours from noon.
  static Date Hours(int hours) { return Date(1640, 6, 1, 12 + hours, 0); }
  void Schedule(std::vector<const char*> units, const Date& date, int chance, HexCoor hex) {
    Forces::ScheduledReinforcement entry;
    for (const char* name : units) entry.group.units.Append(MapUnit(Named(name)));
    entry.group.hex = hex;
    entry.date = date;
    entry.chance = chance;
    game->reinforcements.Append(entry);
  }
  template <class Row>
  static std::vector<std::string> Texts(const std::vector<Row>& rows) {
    std::vector<std::string> texts;
    for (const Row& row : rows) texts.push_back(row.text);
    return texts;
  }

  // Initialised as the fixture is built, before SetUp changes the directory, so this is the value
  // TearDown must put back.
  std::string savedHome = _GameHomeDirectory;
  std::unique_ptr<Control> game;
};

// The four entries cover a due group of two units, a single unit, an entry without units and one
// more unit for the side that stays visible under fog. Only the first unit is named, with ", ..."
// for the rest, and an entry without units shows neither place nor army.
TEST_F(ReportRowsTest, ScheduleRowsMarkDueEntriesAndSkipWhatFogHides) {
  Schedule({"Reyes's Musketeers", "Reyes's Pikemen"}, Hours(-1), 50, HexCoor(3, 4));
  Schedule({"Vasse's Musketeers"}, Hours(2), 100, HexCoor(7, 1));
  Schedule({}, Hours(3), 20, HexCoor(1, 1));
  Schedule({"Bray's Lancers"}, Hours(4), 75, HexCoor(12, 10));
  const std::string past = Hours(-1).LongText(), later = Hours(2).LongText();
  EXPECT_EQ(Texts(ScheduleRows(*game)),
            (std::vector<std::string>{"* " + past + " (50%) at (3, 4) Crown Army Reyes's Musketeers, ...",
                                      later + " (100%) at (7, 1) League Army Vasse's Musketeers",
                                      Hours(3).LongText() + " (20%)",
                                      Hours(4).LongText() + " (75%) at (12, 10) Crown Army Bray's Lancers"}));

  // Side B under fog: its entry goes, and side A's chances become words.
  game->SetFogOfWar(1, true);
  // 50 turns into "Med." and 75 into "High", while the entry without units has no side to hide and
  // keeps its 20%.
  const std::vector<ScheduleRow> rows = ScheduleRows(*game);
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{"* " + past + " (Med.) at (3, 4) Crown Army Reyes's Musketeers, ...",
                                                   Hours(3).LongText() + " (20%)",
                                                   Hours(4).LongText() + " (High) at (12, 10) Crown Army Bray's Lancers"}));
  // The units of row k are those of the k-th shown entry.
  ASSERT_EQ(rows.size(), 3u);
  // With the hidden entry gone, row 2 is the fourth entry of the schedule, so a row has to carry
  // its own link to the entry; its index does not give it.
  EXPECT_EQ(rows[2].hex, HexCoor(12, 10));
  EXPECT_EQ(rows[2].entry->group.units.first->value.item, Named("Bray's Lancers"));
}

TEST_F(ReportRowsTest, ChanceWordsChangeAtTheirBounds) {
  // Both wordings share their limits: up to 33 is low, 34 to 66 is medium and from 67 on is high.
  // Only the spelling of the middle word differs.
  const struct {
    int percent;
    const char* schedule;
    const char* forecast;
  } cases[] = {{0, "Low", "Low"},    {33, "Low", "Low"},     {34, "Med.", "Medium"},
               {66, "Med.", "Medium"}, {67, "High", "High"}, {100, "High", "High"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScheduleChanceWord(c.percent), c.schedule) << c.percent;
    EXPECT_EQ(ForecastChanceWord(c.percent), c.forecast) << c.percent;
  }
}

TEST_F(ReportRowsTest, ArrivedRowsNumberTheSideToMovesGroups) {
  for (auto [names, hex] : {std::pair{std::vector<const char*>{"Keep Guard Musketeers"}, HexCoor(2, 3)},
                           std::pair{std::vector<const char*>{"Bray's Lancers", "Border Riders"}, HexCoor(5, 0)}}) {
    Forces::ArrivedGroup group;
    for (const char* name : names) group.units.Append(MapUnit(Named(name)));
    group.hex = hex;
    game->arrived[0].Append(group);
  }
  const std::vector<ArrivedRow> rows = ArrivedRows(*game);
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{"Crown Army Keep Guard Musketeers at (2, 3)",
                                                   "Crown Army Bray's Lancers, ... at (5, 0)"}));
  // Groups are numbered from 1, so the second row carries 2.
  EXPECT_EQ(rows[1].group, 2);
  game->side = 1;
  EXPECT_TRUE(ArrivedRows(*game).empty());
}

TEST_F(ReportRowsTest, ReleaseAndWithdrawalRowsNameTheItemAndTheFixWord) {
  game->releases.Append(ReleaseRecord{Hours(-2), 40, Named("Tull's Foot"), ReleaseRecord::kFixInstead});
  game->releases.Append(ReleaseRecord{Hours(1), 100, Named("Ferrand's Brigade"), 0});
  // The later withdrawal goes in first and stays first: rows keep the order of the list, not of
  // the dates.
  game->withdrawals.Append(WithdrawalRecord{Hours(5), 60, Named("Bray's Horse")});
  game->withdrawals.Append(WithdrawalRecord{Hours(-5), 10, Named("March Pikes")});
  EXPECT_EQ(Texts(ReleaseRows(*game)),
            (std::vector<std::string>{"* " + Hours(-2).LongText() + " (40%) FIXES Crown Army Tull's Foot",
                                      Hours(1).LongText() + " (100%) League Army Ferrand's Brigade"}));
  EXPECT_EQ(Texts(WithdrawalRows(*game)),
            (std::vector<std::string>{Hours(5).LongText() + " (60%) Crown Army Bray's Horse",
                                      "* " + Hours(-5).LongText() + " (10%) League Army March Pikes"}));

  // The index names the side that is hidden: side 0's release disappears, and the 100% of the
  // remaining one becomes "High".
  game->SetFogOfWar(0, true);
  const std::vector<ItemRow> releases = ReleaseRows(*game);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].item, Named("Ferrand's Brigade"));
  EXPECT_EQ(releases[0].text, Hours(1).LongText() + " (High) League Army Ferrand's Brigade");
}

TEST_F(ReportRowsTest, CasualtyRowsGoToTheLeadersSideAndCarryPointsOnlyUnderTheRule) {
  auto add = [this](const char* name, HexCoor hex, int kind) {
    CasualtyRecord<MapUnit> record;
    record.unit = MapUnit(Named(name));
    record.hex = hex;
    record.kind = kind;
    game->casualties.Append(record);
  };
  add("Colonel Amund Reyes", HexCoor(4, 4), 0);
  add("Colonel Mathis Orr", HexCoor(-1, -1), 1);  // left from nowhere: not listed
  add("Colonel Remy Vasse", HexCoor(9, 2), 2);
  add("Colonel Sten Ahlgren", HexCoor(6, 1), 1);
  // Kinds 0, 1 and 2 give the letters K, W and C; 5 has none, and its row starts with the bare
  // hyphen.
  add("Colonel Gaspard Noye", HexCoor(9, 3), 5);

  game->optionalRules &= ~0x2u;
  CasualtyRows rows = LeaderCasualtyRows(*game);
  EXPECT_EQ(Texts(rows.side[0]), (std::vector<std::string>{"K-Colonel Amund Reyes", "W-Colonel Sten Ahlgren"}));
  EXPECT_EQ(Texts(rows.side[1]), (std::vector<std::string>{"C-Colonel Remy Vasse", "-Colonel Gaspard Noye"}));
  EXPECT_EQ(rows.side[0][1].hex, HexCoor(6, 1));
  EXPECT_EQ(rows.side[0][1].kind, 1);

  game->optionalRules |= 0x2u;
  rows = LeaderCasualtyRows(*game);
  const CasualtyRecord<MapUnit>& reyes = game->casualties.first->value;
  // The points are taken from the battle's own calculation, so this checks how they are written
  // and not their amount.
  EXPECT_EQ(rows.side[0][0].text, "K (" + std::to_string(game->LeaderCasualtyValue(reyes)) + "VP)-Colonel Amund Reyes");
}

TEST_F(ReportRowsTest, LocationRowsLeaveOutLabelsOfSizeZero) {
  game->labels.Clear();
  // Label positions are fractional and are cut down to a hex, not rounded: 3.7 and 5.2 give (3,
  // 5), and 0.5 gives row 0.
  for (auto [x, y, size, text] : {std::tuple{3.7, 5.2, 2, "Morrow Ford"}, std::tuple{1.0, 1.0, 0, "hidden"},
                                  std::tuple{12.0, 0.5, 1, "Keep"}}) {
    MapLabel label;
    label.x = x;
    label.y = y;
    label.size = size;
    label.text = text;
    game->labels.Append(label);
  }
  const std::vector<HexRow> rows = LocationRows(*game);
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{"Morrow Ford (3, 5)", "Keep (12, 0)"}));
  EXPECT_EQ(rows[0].hex, HexCoor(3, 5));
}

TEST_F(ReportRowsTest, ObjectiveAndSourceRowsWalkTheMapColumnByColumn) {
  for (int c = 0; c < game->columns; ++c) {
    for (int r = 0; r < game->rows; ++r) {
      game->objectives.At(c, r).Clear();
      game->supplySources.At(c, r) = -1;
    }
  }
  // An objective's owner is a nation, while a supply source holds a side number; the owners are
  // read from known units of each army.
  const int crown = Named("Reyes's Musketeers")->nation, league = Named("Vasse's Musketeers")->nation;
  auto objective = [this](int c, int r, int owner, int type, int value, const char* text, uint8_t flag = 0) {
    Objective& o = game->objectives.At(c, r);
    o.owner = owner;
    o.type = type;
    o.sideValues[0] = value;
    o.valueText = text;
    o.flag = flag;
  };
  // The hexes are filled out of order, so only a walk by column and then by row gives the expected
  // sequence (3, 2), (3, 7), (5, 12), (10, 1).
  objective(5, 12, crown, kPlainObjective, 0, "25");
  // With the flag set the value keeps its brackets; the next one, without the flag, loses them, so
  // "[-5]" reads -5.
  objective(3, 7, league, kBracketObjective, -10, "[-10]", 1);
  objective(3, 2, crown, kBracketObjective, -5, "[-5]");
  objective(10, 1, league, kHiddenObjective, 40, "40");
  objective(11, 1, -1, kPlainObjective, 0, "10");  // nobody holds it
  EXPECT_EQ(Texts(ObjectiveRows(*game)),
            (std::vector<std::string>{"Crown Army\t( 3,  2) \tvalue =  -5 Capture",
                                      "League Army\t( 3,  7) \tvalue = [-10] Capture",
                                      "Crown Army\t( 5, 12) \tvalue =  25",
                                      "League Army\t(10,  1) \tvalue =  40 Exit"}));
  game->SetFogOfWar(1, true);
  game->SetFogOfWar(0, true);
  for (const HexRow& row : ObjectiveRows(*game)) {
    if (row.hex == HexCoor(10, 1)) {
      EXPECT_EQ(row.text, "League Army\t(10,  1) \tvalue = ?? Exit");
    }
  }

  game->supplySources.At(4, 9) = 1;
  game->supplySources.At(2, 3) = 0;
  game->supplySources.At(4, 1) = 0;
  EXPECT_EQ(Texts(SupplySourceRows(*game)), (std::vector<std::string>{"Crown Army\t( 2,  3)", "Crown Army\t( 4,  1)",
                                                                      "League Army\t( 4,  9)"}));
}

TEST_F(ReportRowsTest, StrengthRowsIndentByDepthAndShowTheShareInGoodOrder) {
  // Only Tull's Foot on the map: two units, one of them disordered.
  for (int c = 0; c < game->columns; ++c) {
    for (int r = 0; r < game->rows; ++r) game->UnitsAt(c, r).Clear();
  }
  game->PlaceUnitOnHex(MapUnit(Named("Reyes's Musketeers")), 2, 2);
  MapUnit shaken(Named("Velt Arquebusiers"));
  // The flag goes on the element the call returns, which is the unit standing on the map; the
  // local one is no longer looked at.
  game->PlaceUnitOnHex(shaken, 2, 3)->value.flags |= static_cast<uint32_t>(UnitFlags::Disordered);
  const int musketeers = Named("Reyes's Musketeers")->Strength(), arquebusiers = Named("Velt Arquebusiers")->Strength();
  const int total = musketeers + arquebusiers;

  const StrengthRows rows = OrganisationStrengthRows(*game);
  auto find = [](const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& row : list) {
      // The name follows the last tab. Comparing just its beginning lets a row match whether or
      // not a percentage comes after it.
      const size_t named = row.rfind('\t') + 1;
      if (row.compare(named, name.size(), name) == 0) return row;
    }
    return std::string();
  };
  // Numbers are padded with figure spaces, which are as wide as digits in
  // the list's proportional font: a plain blank would put "0" out of line.
  const std::string figure = "\xE2\x80\x87";
  auto pad = [&](const std::string& digits) {
    std::string text;
    // Counts places, not bytes, since a figure space takes three bytes in UTF-8: "0" gets five of
    // them to fill six places.
    for (size_t place = digits.size(); place < 6; ++place) text += figure;
    return text + digits;
  };
  // Two tabs are the depth. Strength in good order over the total is a whole-number division that
  // rounds down: 400 fit of 600 would read 66%. A formation with nothing on the map reads 0 and
  // has no percentage, as there is no total to divide by.
  EXPECT_EQ(find(rows.side[0], "Tull's Foot"),
            "\t\t" + pad(std::to_string(total)) + "\tTull's Foot [" + std::to_string(musketeers * 100 / total) + "%]");
  EXPECT_EQ(find(rows.side[0], "Guard of the Keep"), "\t\t" + pad("0") + "\tGuard of the Keep");
  EXPECT_EQ(find(rows.side[1], "Ferrand's Brigade"), "\t\t" + pad("0") + "\tFerrand's Brigade");
  EXPECT_TRUE(find(rows.side[1], "Tull's Foot").empty());

  game->SetFogOfWar(1, true);
  EXPECT_TRUE(OrganisationStrengthRows(*game).side[1].empty());
}

TEST_F(ReportRowsTest, ForecastNamesTheNextChangeStillAheadOrSaysUnchanged) {
  std::vector<WeatherRecord>& changes = game->parameters->Weather();
  changes.clear();
  WeatherRecord rain;
  rain.name = "Rain";
  rain.chance = 67;
  rain.date = Hours(3);
  changes.push_back(rain);
  // 0 reads as clear weather and 1 as the first change in the list, which is why 1 reads Rain
  // below and leaves nothing ahead.
  game->weather = 0;
  game->SetFogOfWar(1, false);
  EXPECT_EQ(WeatherForecastText(*game),
            "Current Weather: Clear\r\n\r\nForecast: 67% change to Rain by " + Hours(3).ShortText());
  game->SetFogOfWar(1, true);
  EXPECT_EQ(WeatherForecastText(*game),
            "Current Weather: Clear\r\n\r\nForecast: High probability change to Rain by " + Hours(3).ShortText());
  // The change is no longer ahead, yet the weather has not moved on to it, so the forecast stays
  // blank and does not read "Unchanged".
  changes[0].date = Hours(-1);  // due, not drawn yet
  EXPECT_EQ(WeatherForecastText(*game), "Current Weather: Clear\r\n\r\nForecast: ");
  game->weather = 1;
  EXPECT_EQ(WeatherForecastText(*game), "Current Weather: Rain\r\n\r\nForecast: Unchanged");
}

TEST_F(ReportRowsTest, MusicNameDropsTheExtension) {
  EXPECT_EQ(MusicNameText(""), "No background music is playing");
  EXPECT_EQ(MusicNameText("March.wav"), "Background music playing is: March");
  // A name too short to have an extension is kept whole.
  EXPECT_EQ(MusicNameText("ab"), "Background music playing is: ab");
}

}  // namespace
