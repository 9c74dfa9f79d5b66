// The watch behind a computer step finds every hex the step changed beside
// the hexes it reported: units and, on hexes without units, field works,
// structures and objective owners.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Ai/AIMove/StackWatch.h"
#include "src/Ai/AITestSupport.h"

namespace {

class StackWatchTest : public AITest {
 protected:
  std::vector<HexCoor> Changed(const StackWatch& watch, const List<HexCoor>& reported = {}) {
    std::vector<HexCoor> hexes;
    const List<HexCoor> changed = watch.ChangedBeside(*game, reported);
    for (auto* node = changed.first; node; node = node->next) hexes.push_back(node->value);
    return hexes;
  }
};

TEST_F(StackWatchTest, EveryChangeBesideTheReportedHexesIsFoundOccupiedOrNot) {
  ClearUnits();
  Put(2, 5, "1.2.2");
  struct Case {
    std::string what;
    HexCoor hex;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"a unit's formation", {2, 5}, [&] { game->UnitsAt(2, 5).first->value.flags ^= UnitFlags::TravelFormation; }},
      {"a unit arrived", {3, 5}, [&] { Put(3, 5, "1.3.2"); }},
      {"breastworks dug on an empty hex", {6, 2}, [&] { game->SetBreastworks(6, 2, DirectionSet(DirectionSet::Up)); }},
      {"archer stakes on an empty hex", {7, 3}, [&] { game->SetArcherStakes(7, 3, DirectionSet(DirectionSet::Down)); }},
      {"an objective captured on an empty hex", {9, 8}, [&] { game->objectives.At(9, 8).owner = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StackWatch watch(*game);
    c.change();
    EXPECT_EQ(Changed(watch), std::vector<HexCoor>{c.hex});
    // A hex the step reported itself is not listed again.
    List<HexCoor> reported;
    reported.Append(c.hex);
    EXPECT_TRUE(Changed(watch, reported).empty());
  }
  const StackWatch quiet(*game);
  EXPECT_TRUE(Changed(quiet).empty()) << "nothing changed, nothing found";
}

}  // namespace
