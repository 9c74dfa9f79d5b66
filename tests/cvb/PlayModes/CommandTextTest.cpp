// The one-letter commands: each written byte for byte as the other players
// and the files expect, and read back into the same command.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Base/Nations.h"
#include "Units/Parameters/ParameterData.h"
#include "cvb/PlayModes/CommandText.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

// Checks the command text in both directions against one loaded battle. The constructor picks a
// hex with units, a neighbour in its column and an objective hex; the helpers turn hexes, units
// and order of battle paths into the text expected inside a command. The table test formats each
// command, parses the text and formats it again, and the second test looks at the parsed fields
// themselves.
class CommandTextTest : public ::testing::Test {
 protected:
  CommandTextTest() : game(LoadBundledBattle()) {
    // Both loops test IsValid, so the first hex found also ends the outer loop and is not
    // overwritten by a later one.
    for (int c = 0; c < game->columns && !unitHex.IsValid(); ++c) {
      for (int r = 0; r < game->rows && !unitHex.IsValid(); ++r) {
        if (!game->UnitsAt(c, r).IsEmpty()) unitHex = {c, r};
      }
    }
    // With units first found at row 5 this gives row 4, which the scan has already passed as
    // empty. Row 0 has no row above it, so row 1 is taken.
    emptyHex = {unitHex.column, unitHex.row == 0 ? 1 : unitHex.row - 1};
    // An owner of 0 or more is what counts as an objective here; as_const makes the lookup use the
    // const overloads.
    for (int c = 0; c < game->columns && !objectiveHex.IsValid(); ++c) {
      for (int r = 0; r < game->rows && !objectiveHex.IsValid(); ++r) {
        if (std::as_const(*game).objectives.At(c, r).owner >= 0) objectiveHex = {c, r};
      }
    }
  }

  // The game's own writer supplies this part, so the cases check the letter, the hexes and the
  // blanks around a hex state, not the layout of the state itself.
  std::string State(HexCoor hex) const {
    std::ostringstream out;
    game->WriteHexState(out, hex.column, hex.row);
    return out.str();
  }

  std::string UnitText(const MapUnit& unit) const {
    std::ostringstream out;
    unit.Write(out, game->orderOfBattle);
    return out.str();
  }

  // The paths of the first top-level items of the side.
  std::vector<std::string> SidePaths(int side, std::size_t count) const {
    std::vector<std::string> paths;
    // Stops at count or at the end of the list, so fewer paths can come back; the caller checks
    // the size before it indexes them.
    for (auto* node = game->orderOfBattle.items.first; node && paths.size() < count; node = node->next) {
      if (NationSide(node->value->nation) == side) paths.emplace_back(game->orderOfBattle.PathOf(node->value).c_str());
    }
    return paths;
  }

  std::unique_ptr<Control> game;
  // The loops in the constructor run only while these are invalid, so they must start out that
  // way.
  HexCoor unitHex, emptyHex, objectiveHex;
};

TEST_F(CommandTextTest, EveryLetterIsWrittenByteForByteAndReadsBack) {
  ASSERT_TRUE(unitHex.IsValid());
  ASSERT_TRUE(objectiveHex.IsValid());
  // The same unit serves as firer and target in the fire case, which is why its text stands there
  // twice with different hexes.
  const MapUnit& unit = game->UnitsAt(unitHex.column, unitHex.row).first->value;
  std::ostringstream battle, casualties, values;
  game->WriteBattle(battle);
  game->WriteCasualtyList(casualties);
  game->WriteNationValues(values);
  const std::vector<std::string> paths = SidePaths(0, 2);
  ASSERT_EQ(paths.size(), 2u);
  const int weather = static_cast<int>(game->parameters->Weather().size());
  const std::string u = HexText(unitHex), e = HexText(emptyHex), o = HexText(objectiveHex);

  struct Case {
    PlayCommand command;
    std::string text;
  };
  // Field order differs by letter: PlayerCommand takes the side before the id, yet 'e' with side 0
  // and id 7 is written "e7 0", while 'd' and 'u' put the side first. Reports 'B' and 'm' keep
  // their line breaks, and 'm' carries no hex. The id 4294967295 is the largest 32-bit unsigned
  // value, so a signed read would not bring it back.
  const std::vector<Case> cases = {
      {BattleCommand(1, *game), "s1\n" + battle.str()},
      {PlacementCommand(2, emptyHex), "i2 " + e},
      {HexStateCommand('g', *game, unitHex), "g" + u + " " + State(unitHex)},
      {HexStateCommand('h', *game, emptyHex), "h" + e + " " + State(emptyHex)},
      {HexStateCommand('o', *game, unitHex), "o" + u + " " + State(unitHex)},
      {MoveCommand(*game, unitHex, emptyHex), "x" + u + " " + State(unitHex) + " " + e + " " + State(emptyHex)},
      {FireCommand(*game, unit, unitHex, unit, emptyHex), "f" + UnitText(unit) + " " + u + " " + UnitText(unit) + " " + e},
      {HexCommand('a', unitHex), "a" + u},
      {ObjectiveValueCommand(objectiveHex, -3), "b" + o + " -3"},
      {ReportCommand('B', unitHex, "Fire at 12 8\n  Losses: 40"), "B" + u + " Fire at 12 8\n  Losses: 40"},
      {CasualtiesCommand(*game), "l" + casualties.str()},
      {ValuesCommand(*game), "v" + values.str()},
      {PhaseReportCommand(1, "Reinforcements arrive"), "n1 Reinforcements arrive"},
      {NumberCommand('C', weather), "C" + std::to_string(weather)},
      {NumberCommand('w', 3), "w3"},
      {NumberCommand('D', 0), "D0"},
      {NumberCommand('r', 1), "r1"},
      {ChatCommand(true, false, "(Caller): hold the bridge"), "c10(Caller): hold the bridge"},
      {KeyCommand("open sesame"), "kopen sesame"},
      {PlainCommand('p'), "p"},
      {PlayerDoneCommand(4294967295u), "j4294967295"},
      {PlayerCommand('e', 0, 7, "Second Caller"), "e7 0 Second Caller"},
      {PlayerCommand('d', 1, 7, "Second Caller"), "d1 7 Second Caller"},
      {AssignmentCommand(0, 7, paths), "t0 7 2\n" + paths[0] + "\n" + paths[1]},
      {AssignmentCommand(1, 7, {}), "t1 7 0"},
      {PromotionCommand(2, 1), "y2 1"},
      {PlayerCommand('u', 0, 9, "Host"), "u0 9 Host"},
      {PlainCommand('q'), "q"},
      {NumberCommand('A', 1440), "A1440"},
      {PlainCommand('z'), "z"},
      {ReportCommand('m', {}, "Line one\nLine two"), "mLine one\nLine two"},
  };
  std::string letters;
  for (const Case& c : cases) {
    // Cut to 40 characters because the 's' case holds a whole battle.
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(FormatCommand(c.command), c.text);
    PlayCommand parsed;
    std::string why;
    ASSERT_TRUE(ParseCommand(c.text, *game, parsed, why)) << why;
    // Comparing text again shows that parsing lost nothing that the writer puts out.
    EXPECT_EQ(FormatCommand(parsed), c.text);
    // Each letter is kept once, though 't' has two cases, with paths and without.
    if (letters.find(c.text[0]) == std::string::npos) letters += c.text[0];
  }
  // Every letter of the protocol is in the table.
  for (char letter : std::string("sighoxfabBlvnCwDrckpjedtyuqAzm"))
    EXPECT_NE(letters.find(letter), std::string::npos) << letter;
}

TEST_F(CommandTextTest, ReadFieldsAreThoseWritten) {
  PlayCommand parsed;
  std::string why;
  ASSERT_TRUE(ParseCommand("d1 42 Anne of the Hills", *game, parsed, why));
  EXPECT_EQ(parsed.side, 1);
  EXPECT_EQ(parsed.id, 42u);
  EXPECT_EQ(parsed.text, "Anne of the Hills");
  // The two digits are separate flags, and the text starts right after them: "c01a" gives sideOnly
  // false, hostSide true and a text beginning with "a". The trailing blank must survive.
  ASSERT_TRUE(ParseCommand("c01a line with | and spaces ", *game, parsed, why));
  EXPECT_FALSE(parsed.sideOnly);
  EXPECT_TRUE(parsed.hostSide);
  EXPECT_EQ(parsed.text, "a line with | and spaces ");
  ASSERT_TRUE(ParseCommand("x" + HexText(unitHex) + " " + State(unitHex) + " " + HexText(emptyHex) + " " +
                               State(emptyHex),
                           *game, parsed, why));
  EXPECT_EQ(parsed.hex.column, unitHex.column);
  EXPECT_EQ(parsed.hex2.row, emptyHex.row);
}

}  // namespace
