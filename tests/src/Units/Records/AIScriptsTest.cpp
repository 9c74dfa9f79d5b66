/*
 * Checks the AI script section that closes a battle file, from reading through choosing a script
 * to editing its orders. The fixture loads an order of battle first, because the orders name their
 * organisations by paths that are looked up in it. Reading fills the fixture's scripts and
 * selected index, and writing them back gives a text that stands for the whole state in
 * comparisons. The choice tests need no battle: they build weighted scripts and look at which one
 * still has orders afterwards. The editor test relies on orders being sorted by date first and
 * number second.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "src/Units/OobTestSupport.h"
#include "Units/Records/AIScripts.h"

namespace {

// The first line holds the script count and the zero-based index of the selected script. Each
// script has a line with its order count, weight and name, followed by one line per order:
// organisation path, year, month, day, hour, minute, column, row and order type. An order's number
// is not in the text; reading assigns it by position.
const char* const kTrailer =
    "2 1\n"
    "2 70 Hold the mill\n"
    "1.1 1634 6 18 9 0 3 4 1\n"
    "2 1634 6 18 10 30 -1 -1 3\n"
    "0 30 Wait for the lancers\n";

class AIScriptTest : public OobTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test looks up organisations
  // in a battle that failed to load.
  void SetUp() override { ASSERT_TRUE(Read(ReadWholeFile(HomeFile("OOBs/MorrowKeepOutpost.oob")))); }

  bool ReadTrailer(const std::string& text, int version) {
    std::istringstream in(text);
    return ReadAIScripts(in, oob, version, bounds, scripts, selected);
  }
  std::string WrittenTrailer() const {
    std::ostringstream out;
    WriteAIScripts(out, oob, scripts, selected);
    return out.str();
  }

  RecordBounds bounds{10, 8, 0, 0};  // columns, rows, last turn, nations
  std::vector<AIScript> scripts;
  // Starts outside the range of script indices, so a read that leaves it unset is noticed.
  int32_t selected = -7;
};

// Gives each script exactly one order, so a count of 0 later means that the choice cleared it and
// 1 that it was kept.
std::vector<AIScript> WeightedScripts(std::initializer_list<uint32_t> weights) {
  std::vector<AIScript> scripts;
  for (uint32_t weight : weights) {
    AIScript script;
    script.weight = weight;
    script.name = DefaultScriptName(static_cast<int>(scripts.size()) + 1);
    script.orders.Append(ScriptOrder());
    scripts.push_back(script);
  }
  return scripts;
}

}  // namespace

TEST_F(AIScriptTest, TrailerWritesBackAsRead) {
  ASSERT_TRUE(ReadTrailer(kTrailer, 16));
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(scripts[0].name, "Hold the mill");
  EXPECT_EQ(scripts[0].weight, 70u);
  ASSERT_EQ(scripts[0].orders.Count(), 2);
  const ScriptOrder& second = scripts[0].orders.Get(2)->value;
  EXPECT_EQ(second.organisation, At("2"));
  EXPECT_EQ(second.date, Date(1634, 6, 18, 10, 30));
  // (-1, -1) is kept as it stands rather than moved onto the map, unlike the stray hexes in the
  // next test.
  EXPECT_EQ(second.hex, HexCoor(-1, -1));
  EXPECT_EQ(second.orderType, 3);
  EXPECT_EQ(second.number, 2);
  EXPECT_EQ(WrittenTrailer(), kTrailer);
}

TEST_F(AIScriptTest, ReadingTidiesOrdersNamesAndWeights) {
  ASSERT_TRUE(ReadTrailer(
      "3 9\n"
      "3 Probe\n"
      "9.9 1634 6 18 9 0 3 4 1\n"
      "1.2 1634 6 18 9 0 12 9 1 and a remark\n"
      "2.1 1634 6 18 9 0 -5 3 0\n"
      "0\n"
      "0 Last\r\r\n",
      13));
  EXPECT_EQ(selected, 0);  // no script 9
  ASSERT_EQ(scripts.size(), 3u);
  ASSERT_EQ(scripts[0].orders.Count(), 2);  // the order of 9.9 is dropped
  const ScriptOrder& first = scripts[0].orders.first->value;
  // Numbers count the orders that are kept: the second line of the text becomes number 1 because
  // the one before it was dropped.
  EXPECT_EQ(first.number, 1);
  // Columns run 0 to 9 and rows 0 to 7 on this 10 x 8 map, so (12, 9) is pulled back to the far
  // corner; below, -5 becomes 0 while row 3 stays.
  EXPECT_EQ(first.hex, HexCoor(9, 7));
  EXPECT_EQ(scripts[0].orders.Get(2)->value.hex, HexCoor(0, 3));
  // The header held an order count but no name, so the script is named after its one-based place
  // in the list.
  EXPECT_EQ(scripts[1].name, "AI Script #2");
  EXPECT_EQ(scripts[2].name, "Last");
  // Version 13 text has no weight column, so the scripts share 100 evenly: 100 / 3 = 33 in whole
  // numbers.
  for (const AIScript& script : scripts) EXPECT_EQ(script.weight, 33u);
}

// A good trailer is read first and each bad one then goes into the same fields. Since "cut short"
// fails only after a complete first script, the reader must hold back its results until the whole
// section has parsed, or the old scripts would be half replaced.
TEST_F(AIScriptTest, BadTrailersChangeNothing) {
  ASSERT_TRUE(ReadTrailer(kTrailer, 16));
  const std::string before = WrittenTrailer();
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"no scripts", "0 0\n"},
      {"negative count", "-3 0\n"},
      {"too many scripts", std::to_string(kMaxAIScripts + 1) + " 0\n"},
      {"missing", ""},
      {"cut short", "2 0\n1 50 A\n1.1 1634 6 18 9 0 3 4 1\n"},
      {"order cut short", "1 0\n1 100 A\n1.1 1634 6 18\n"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ReadTrailer(c.text, 16)) << c.name;
    EXPECT_EQ(WrittenTrailer(), before) << c.name;
  }
}

// Weights 10, 20 and 70 give running sums 10, 30 and 100, and the first sum that is not below the
// draw wins: 10 still picks script 0, 11 picks script 1. The losers lose their orders but keep
// their place and name, so indices stay valid.
TEST(AIScriptChoice, DrawsAgainstTheRunningSumOfWeights) {
  const struct {
    int32_t draw;
    int32_t chosen;
  } cases[] = {{1, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {100, 2}};
  for (const auto& c : cases) {
    std::vector<AIScript> scripts = WeightedScripts({10, 20, 70});
    int32_t selected = 0;
    SelectAIScript(scripts, selected, c.draw);
    EXPECT_EQ(selected, c.chosen) << c.draw;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      const bool kept = static_cast<int32_t>(i) == c.chosen;
      EXPECT_EQ(scripts[i].orders.Count(), kept ? 1 : 0) << c.draw << " script " << i;
      EXPECT_EQ(scripts[i].name, DefaultScriptName(static_cast<int>(i) + 1));
    }
    EXPECT_EQ(scripts[2].weight, 70u);
  }

  std::vector<AIScript> shortfall = WeightedScripts({10, 20});
  int32_t selected = 1;
  // The weights add up to 30, so a draw of 50 reaches no script; the one already selected keeps
  // its orders and the other is still cleared.
  SelectAIScript(shortfall, selected, 50);
  EXPECT_EQ(selected, 1);  // the file's choice stays
  EXPECT_EQ(shortfall[0].orders.Count(), 0);
  EXPECT_EQ(shortfall[1].orders.Count(), 1);
}

TEST(AIScriptChoice, SameSeedSameScript) {
  // Every player holds the same generator state, so every player keeps the
  // same script; the draw is 1..100 from that generator.
  for (uint32_t seed : {1u, 77u, 123456u, 0xDEADBEEFu}) {
    // The probe makes the draw by hand from its own copy of the state, and the overload that takes
    // a number then predicts what the overload that takes a generator must choose.
    RandomSC probe(seed);
    const auto draw = static_cast<int32_t>(100 * probe.Draw() + 1);
    ASSERT_GE(draw, 1);
    ASSERT_LE(draw, 100);
    std::vector<AIScript> expected = WeightedScripts({10, 20, 70});
    int32_t expectedChoice = 0;
    SelectAIScript(expected, expectedChoice, draw);

    RandomSC first(seed);
    RandomSC second(seed);
    std::vector<AIScript> a = WeightedScripts({10, 20, 70});
    std::vector<AIScript> b = WeightedScripts({10, 20, 70});
    int32_t choiceA = 0;
    int32_t choiceB = 0;
    SelectAIScript(a, choiceA, first);
    SelectAIScript(b, choiceB, second);
    EXPECT_EQ(choiceA, expectedChoice) << seed;
    EXPECT_EQ(choiceB, choiceA) << seed;
    // Equal states afterwards matter as much as the choice: an extra draw would shift later
    // results for whoever shares the sequence.
    EXPECT_EQ(first.seed, probe.seed) << "one draw per choice";
  }
}

namespace {

// Orders of a script, one per (hour, number): all of one organisation, so
// that only the date and the number decide their order.
AIScript ScriptOf(Item* organisation, std::initializer_list<std::pair<int, int>> hoursAndNumbers) {
  AIScript script;
  for (const auto& [hour, number] : hoursAndNumbers) {
    ScriptOrder order;
    order.organisation = organisation;
    order.date = Date(1634, 6, 18, hour, 0);
    order.number = number;
    script.orders.Append(order);
  }
  return script;
}

std::vector<std::pair<int, int>> HoursAndNumbers(const AIScript& script) {
  std::vector<std::pair<int, int>> result;
  for (auto* node = script.orders.first; node; node = node->next) {
    result.emplace_back(node->value.date.hour, node->value.number);
  }
  return result;
}

}  // namespace

TEST_F(AIScriptTest, EditorSortsInsertsAndNumbersOrders) {
  Item* mill = At("1.1");
  // Out of date order: sorted, and the sort says so.
  AIScript script = ScriptOf(mill, {{12, 1}, {8, 2}, {10, 3}, {8, 4}});
  EXPECT_TRUE(script.SortOrders());
  EXPECT_EQ(HoursAndNumbers(script), (std::vector<std::pair<int, int>>{{8, 2}, {8, 4}, {10, 3}, {12, 1}}));
  EXPECT_FALSE(script.SortOrders()) << "in order already";
  // Orders that tie keep their order.
  AIScript ties = ScriptOf(mill, {{9, 5}, {9, 5}, {7, 1}});
  // Marks the first of the two tied orders by its hex, since date and number cannot tell them
  // apart; once hour 7 moves to the front it must be second.
  ties.orders.first->value.hex = HexCoor{1, 1};
  ASSERT_TRUE(ties.SortOrders());
  EXPECT_EQ(ties.orders.Get(2)->value.hex, (HexCoor{1, 1}));
  // Renumbered in list order; a new order takes the next number and so
  // follows the orders of its date-time.
  script.NumberOrders();
  EXPECT_EQ(HoursAndNumbers(script), (std::vector<std::pair<int, int>>{{8, 1}, {8, 2}, {10, 3}, {12, 4}}));
  ScriptOrder added;
  added.organisation = mill;
  added.date = Date(1634, 6, 18, 8, 0);
  added.number = script.NextOrderNumber();
  EXPECT_EQ(added.number, 5);
  // Positions count from 1: (8, 5) goes behind (8, 1) and (8, 2) and ahead of (10, 3).
  EXPECT_EQ(script.InsertOrder(added), 3);
  added.date = Date(1634, 6, 19, 8, 0);
  // The number is still 5, as in the order just inserted, but the later date decides before
  // numbers are compared.
  EXPECT_EQ(script.InsertOrder(added), 6) << "after every earlier date";
  EXPECT_TRUE(script.RemoveOrder(6));
  EXPECT_FALSE(script.RemoveOrder(6));
  EXPECT_FALSE(script.RemoveOrder(0)) << "0 is no position, not the last order";
  EXPECT_EQ(script.orders.Count(), 5);
  script.ClearOrders();
  EXPECT_TRUE(script.orders.IsEmpty());
  EXPECT_EQ(script.NextOrderNumber(), 1);
}
