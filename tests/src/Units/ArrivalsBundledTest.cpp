#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

// The bundled battle played headless through its first three turns: at the
// start and after every phase change the turn steps run, and each phase's
// report goes into one transcript under a line naming turn, side and time,
// followed by where each arrival entered.
class ArrivalsBundledTest : public ::testing::Test {
 protected:
  ArrivalsBundledTest()
      : savedHome(_GameHomeDirectory), savedSideNames{SideName(0), SideName(1)}, ui(scripted) {
    _GameHomeDirectory = VMK_HOME_DIR;
    EXPECT_TRUE(InstallTitle(TitleIndexOf(kGameProgramCode)));
  }
  // Installing the title renames the sides for the whole program; the tests
  // after these find the names they had.
  ~ArrivalsBundledTest() override {
    _GameHomeDirectory = savedHome;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    SideName(0) = savedSideNames[0];
    SideName(1) = savedSideNames[1];
  }

  static constexpr uint32_t kSeed = 1634;
  static constexpr int kTurns = 3;

  static std::string PhaseLine(const Forces& game) {
    std::ostringstream line;
    line << "== Turn " << game.turn << ", side " << game.side << ", phase " << game.phase << ","
         << game.ShortText() << "\n";
    return line.str();
  }

  // The bundled battle as shipped, or with its clock moved to the hour.
  static std::string Scenario(int startHour = 6) {
    std::string text = ReadWholeFile(HomeFile(kBundledScenario));
    const std::string shipped = "1634 6 18 6 0 0 0 1 12";
    const std::size_t at = text.find(shipped);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
      text.replace(at, shipped.size(),
                   "1634 6 18 " + std::to_string(startHour) + " 0 0 0 1 12");
    }
    return text;
  }

  std::string PlayFirstTurns(const std::string& scenario) {
    SetRandomSeed(kSeed, false);
    std::istringstream in(scenario);
    std::unique_ptr<TestGameObject> game = ReadBattle<TestGameObject>(in, true);
    if (!game) return "not read";
    const ParameterData& table = *game->parameters;
    const int firstSide = table.Value(IntParameter::FirstSide);
    const int turnMinutes = table.Value(IntParameter::DayTurnMinutes);
    std::string transcript;
    do {
      List<Placement> placements;
      List<int32_t> released, withdrawn;
      List<HexCoor> changed;
      List<CasualtyRecord<MapUnit>> casualties;
      transcript += PhaseLine(*game);
      transcript +=
          game->PhaseStartReport(placements, released, withdrawn, changed, casualties).c_str();
      transcript += game->ReplaceWithdrawnLeaders(changed, casualties).c_str();
      for (auto* node = placements.first; node; node = node->next) {
        transcript += "(schedule entry " + std::to_string(node->value.position) + " enters" +
                      HexAtText(node->value.hex.column, node->value.hex.row) + ")\n";
      }
    } while (game->AdvancePhaseState(firstSide, turnMinutes) && game->turn <= kTurns);
    return transcript;
  }

  const std::string savedHome;
  const CharString savedSideNames[2];
  ScriptedUi scripted;
  ScopedUi ui;
};

// Nothing is due before nine: only the coming withdrawal is announced to
// its side.
TEST_F(ArrivalsBundledTest, FirstThreeTurnsAsShipped) {
  EXPECT_EQ(PlayFirstTurns(Scenario()),
            "== Turn 1, side 0, phase 0,06:00 06/18/1634\n"
            "*** Withdrawal in 10 hours for ***\n"
            "    Bray's Dragoons\n"
            "== Turn 2, side 1, phase 0,06:30 06/18/1634\n"
            "== Turn 2, side 0, phase 0,06:30 06/18/1634\n"
            "*** Withdrawal in 10 hours for ***\n"
            "    Bray's Dragoons\n"
            "== Turn 3, side 1, phase 0,07:00 06/18/1634\n"
            "== Turn 3, side 0, phase 0,07:00 06/18/1634\n"
            "*** Withdrawal in 9 hours for ***\n"
            "    Bray's Dragoons\n");
}

// From ten the schedules come due. The generator's draws after the new
// game's script choice (66) are 30, 58, 22 and 8: the horse arrives (60 +
// delay 0 >= 30) at its second entry hex (50 + 50 >= 58), the levies are
// fixed (100 >= 22) and the guard released (50 >= 8).
TEST_F(ArrivalsBundledTest, FirstThreeTurnsFromTen) {
  EXPECT_EQ(PlayFirstTurns(Scenario(10)),
            "== Turn 1, side 0, phase 0,10:00 06/18/1634\n"
            "***** Reinforcements have arrived *****\n"
            "*** Withdrawal in 6 hours for ***\n"
            "    Bray's Dragoons\n"
            "(schedule entry 1 enters at (39, 16))\n"
            "== Turn 2, side 1, phase 0,10:30 06/18/1634\n"
            "***** Units that have been fixed *****\n"
            "    Levies of the Marches\n"
            "== Turn 2, side 0, phase 0,10:30 06/18/1634\n"
            "*** Withdrawal in 6 hours for ***\n"
            "    Bray's Dragoons\n"
            "== Turn 3, side 1, phase 0,11:00 06/18/1634\n"
            "== Turn 3, side 0, phase 0,11:00 06/18/1634\n"
            "***** Units that have been released *****\n"
            "    Guard of the Keep\n"
            "*** Withdrawal in 5 hours for ***\n"
            "    Bray's Dragoons\n");
  // The same seed plays the same battle.
  EXPECT_EQ(PlayFirstTurns(Scenario(10)), PlayFirstTurns(Scenario(10)));
}

}  // namespace
