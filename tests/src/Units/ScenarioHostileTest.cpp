#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

// The header's lines whose every word is a number: all but the title and the
// three file names.
bool IsNumberLine(int line) { return line != 1 && (line < 6 || line > 8) && line < 15; }

struct Word {
  std::size_t at;
  std::size_t length;
};

std::vector<Word> HeaderNumbers(const std::string& text) {
  std::vector<Word> words;
  std::size_t at = 0;
  for (int line = 0; line < 15 && at < text.size(); ++line) {
    const std::size_t end = text.find('\n', at);
    for (std::size_t i = at; IsNumberLine(line) && i < end;) {
      if (text[i] == ' ') {
        ++i;
        continue;
      }
      const std::size_t stop = std::min(text.find(' ', i), end);
      words.push_back({i, stop - i});
      i = stop;
    }
    at = end + 1;
  }
  return words;
}

class ScenarioHostileTest : public ScenarioTest {
 protected:
  // Plays the first phases the way the game does, so that the sanitizer build
  // sees every sum the header's numbers enter.
  static void PlayFirstPhases(TestGameObject& game) {
    const ParameterData& table = *game.parameters;
    const int firstSide = table.Value(IntParameter::FirstSide);
    const int turnMinutes = table.Value(IntParameter::DayTurnMinutes);
    for (int step = 0; step < 12; ++step) {
      List<Placement> placements;
      List<int32_t> released, withdrawn;
      List<HexCoor> changed;
      List<CasualtyRecord<MapUnit>> casualties;
      game.PhaseStartReport(placements, released, withdrawn, changed, casualties);
      game.ReplaceWithdrawnLeaders(changed, casualties);
      (void)game.Text(true, true);
      (void)game.LongText();
      if (!game.AdvancePhaseState(firstSide, turnMinutes)) break;
    }
  }
};

// Every number of the header at the integer's limits and at -1: the battle
// either reads and plays, writing back what it read, or is refused and the
// battle open before stays as it was.
TEST_F(ScenarioHostileTest, HeaderNumbersAtTheirLimitsReadAsWrittenOrAreRefused) {
  for (const std::string scenario : {"Scenarios/MorrowKeep.scn", "Scenarios/CorvenneWalls.scn"}) {
    const std::string text = ReadWholeFile(HomeFile(scenario));
    std::unique_ptr<TestGameObject> open = Read(Bundled());
    ASSERT_TRUE(open);
    const std::string before = Written(*open);
    for (const Word& word : HeaderNumbers(text)) {
      for (const char* value : {"2147483647", "-1", "-2147483648"}) {
        std::string changed = text;
        changed.replace(word.at, word.length, value);
        SCOPED_TRACE(scenario + ": " + changed.substr(0, changed.find('\n', word.at + 12)));
        SetRandomSeed(20260617, false);
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<TestGameObject> game = Read(changed, true, open.get());
        if (game) {
          const std::string written = Written(*game);
          std::unique_ptr<TestGameObject> back = Read(written);
          ASSERT_TRUE(back);
          EXPECT_EQ(Written(*back), written);
          PlayFirstPhases(*game);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(Written(*open), before);
      }
    }
  }
}

// The header's clock and turn are checked against their meaning.
TEST_F(ScenarioHostileTest, TheClockAndTurnMustMeanSomething) {
  const std::string text = Bundled();
  const std::string shipped = "1634 6 18 6 0 0 0 1 12";
  const struct {
    const char* line;
    bool reads;
  } cases[] = {
      {"1634 6 18 6 0 0 0 1 12", true},       {"1634 12 31 23 59 1 3 12 12", true},
      {"1634 6 18 6 60 0 0 1 12", false},     {"1634 6 18 24 0 0 0 1 12", false},
      {"1634 13 18 6 0 0 0 1 12", false},     {"1634 0 18 6 0 0 0 1 12", false},
      {"1634 2 29 6 0 0 0 1 12", false},      {"2147483647 6 18 6 0 0 0 1 12", false},
      {"1634 6 18 6 0 2 0 1 12", false},      {"1634 6 18 6 0 0 4 1 12", false},
      {"1634 6 18 6 0 0 0 13 12", false},     {"1634 6 18 6 0 0 0 1 0", false},
      {"1634 6 18 6 0 0 0 -3 12", true},      {"1634 6 18 6 0 0 0 1 1001", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string changed = text;
    changed.replace(changed.find(shipped), shipped.size(), c.line);
    EXPECT_EQ(Read(changed) != nullptr, c.reads);
  }
}

}  // namespace
