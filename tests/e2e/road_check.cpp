// road_check <home> <scenario.scn> <battle.btl>
//
// Compares a scenario as the editor saved it with the battle the game saved
// after the computer had played it: the same header, the same hexes
// (objectives, works, bridges, supply sources), the same schedule and
// scripts, and the same units in the same states. The computer may have
// moved units and worn them down by marching: a unit in another hex counts
// as moved, and only its identity, side and strength must still agree.
// Prints what it compared; exits 1 on the first difference.

#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"

namespace {

// The marks that a turn of play sets or clears by itself (fire, melee,
// morale, movement, command): a unit that stood still may carry them after it.
constexpr uint32_t kPlayMarks = UnitFlags::HasFired | UnitFlags::HasMeleed | UnitFlags::MoraleCheckMark |
                                UnitFlags::TestedThisPass | UnitFlags::RoutsThisPass | UnitFlags::Disordered |
                                UnitFlags::Acted | UnitFlags::ActedThisTurn | UnitFlags::ComputerOpponentMark |
                                UnitFlags::MadeReactionFire;
constexpr uint32_t kPlayMarks2 =
    UnitFlags2::Moved | UnitFlags2::NewlyDisordered | UnitFlags2::Retreated | UnitFlags2::SelectionMark;

struct UnitState {
  int column = 0, row = 0;
  int side = 0;
  int strength = 0;
  // The rest of its state: facing, fatigue, formation and the other marks.
  std::string record;
};

std::string StateOf(const MapUnit& unit) {
  std::ostringstream text;
  text << "facing " << static_cast<int>(unit.facing.value) << ", fatigue " << unit.fatigue << ", marks "
       << (unit.flags & ~kPlayMarks) << "/" << (unit.flags2 & ~kPlayMarks2);
  return text.str();
}

int failures = 0;

template <class T>
void Expect(const std::string& what, const T& scenario, const T& battle) {
  if (scenario == battle) return;
  ++failures;
  std::cout << "DIFFERS " << what << ": editor's save " << scenario << ", game's battle " << battle << "\n";
}

std::map<std::string, UnitState> UnitsOnMap(const Control& game) {
  std::map<std::string, UnitState> units;
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      for (auto* node = game.UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        std::ostringstream text;
        unit.Write(text, game.orderOfBattle);
        std::istringstream fields(text.str());
        std::string path;
        fields >> path;
        UnitState state{column, row, unit.item ? NationSide(unit.item->nation) : -1, unit.strength, StateOf(unit)};
        units[path] = state;
      }
    }
  }
  return units;
}

// The computer takes a script's orders as they fall due: the battle's
// scripts keep their names and chances, and the orders they still hold are
// the editor's.
void CompareScripts(const Control& scenario, const Control& battle) {
  Expect("scripts", scenario.aiScripts.size(), battle.aiScripts.size());
  for (std::size_t i = 0; i < scenario.aiScripts.size() && i < battle.aiScripts.size(); ++i) {
    const AIScript& mine = scenario.aiScripts[i];
    const AIScript& played = battle.aiScripts[i];
    Expect("script name", std::string(mine.name.c_str()), std::string(played.name.c_str()));
    Expect("script chance", mine.weight, played.weight);
    for (auto* order = played.orders.first; order; order = order->next) {
      bool found = false;
      for (auto* given = mine.orders.first; given && !found; given = given->next) {
        found = given->value.date == order->value.date && given->value.hex == order->value.hex &&
                given->value.organisation == order->value.organisation && given->value.orderType == order->value.orderType;
      }
      if (!found) {
        ++failures;
        std::cout << "DIFFERS script " << mine.name.c_str() << ": the battle holds an order the editor did not give\n";
      }
    }
  }
}

std::string ScheduleText(const Control& game) {
  std::ostringstream text;
  for (auto* node = game.reinforcements.first; node; node = node->next) {
    node->value.Write(text, game.orderOfBattle);
    text << "\n";
  }
  return text.str();
}

void CompareHeader(const Control& scenario, const Control& battle) {
  Expect("title", std::string(scenario.title.c_str()), std::string(battle.title.c_str()));
  Expect("map", std::string(scenario.mapPath.c_str()), std::string(battle.mapPath.c_str()));
  Expect("order of battle", std::string(scenario.oobPath.c_str()), std::string(battle.oobPath.c_str()));
  Expect("last turn", scenario.lastTurn, battle.lastTurn);
  for (int level = 0; level < 4; ++level) {
    Expect("victory level " + std::to_string(level), scenario.victoryLevels[level], battle.victoryLevels[level]);
  }
}

struct HexFeatures {
  int objectives = 0;
  int works = 0;  // abatis and trenches
};

// Every hex's features; counts the editor's.
HexFeatures CompareHexes(const Control& scenario, const Control& battle) {
  HexFeatures featured;
  for (int column = 0; column < scenario.columns; ++column) {
    for (int row = 0; row < scenario.rows; ++row) {
      const std::string at = " at (" + std::to_string(column) + ", " + std::to_string(row) + ")";
      const Objective& mine = scenario.objectives.At(column, row);
      const Objective& played = battle.objectives.At(column, row);
      Expect("objective owner" + at, mine.owner, played.owner);
      Expect("objective type" + at, mine.type, played.type);
      Expect("objective value" + at, std::string(mine.valueText.c_str()), std::string(played.valueText.c_str()));
      Expect("hex flags" + at, scenario.hexFlags.At(column, row), battle.hexFlags.At(column, row));
      Expect("supply source" + at, scenario.supplySources.At(column, row), battle.supplySources.At(column, row));
      Expect("bridge strength" + at, scenario.bridges.At(column, row).strength, battle.bridges.At(column, row).strength);
      Expect("bridge sides" + at, scenario.bridges.At(column, row).sides == battle.bridges.At(column, row).sides, true);
      Expect("breastworks" + at, scenario.breastworks.At(column, row) == battle.breastworks.At(column, row), true);
      if (mine.owner >= 0) ++featured.objectives;
      if (scenario.hexFlags.At(column, row) & (HexFlagBits::Abatis | HexFlagBits::Trench)) ++featured.works;
    }
  }
  return featured;
}

// Returns how many units the computer moved.
int CompareUnits(const Control& scenario, const Control& battle, int sides[2]) {
  const auto placed = UnitsOnMap(scenario);
  const auto played = UnitsOnMap(battle);
  Expect("units on the map", placed.size(), played.size());
  int moved = 0;
  for (const auto& [path, unit] : placed) {
    if (unit.side == 0 || unit.side == 1) ++sides[unit.side];
    const auto found = played.find(path);
    if (found == played.end()) {
      ++failures;
      std::cout << "DIFFERS unit " << path << ": placed by the editor, missing from the game's battle\n";
      continue;
    }
    const UnitState& now = found->second;
    Expect("side of unit " + path, unit.side, now.side);
    Expect("strength of unit " + path, unit.strength, now.strength);
    if (unit.column != now.column || unit.row != now.row) {
      ++moved;
      continue;
    }
    // A unit left where it stood keeps its state.
    Expect("state of unit " + path, unit.record, now.record);
  }
  return moved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: road_check <home> <scenario.scn> <battle.btl>\n";
    return 2;
  }
  _GameHomeDirectory = argv[1];
  if (DetectAndInstallTitle().empty() && !InstalledTitle()) {
    std::cerr << "no title in " << argv[1] << "\n";
    return 2;
  }
  CharString error;
  // The game starts a scenario as a new game; a saved battle is read as it stands.
  std::unique_ptr<Control> scenario = LoadBattle<Control>(argv[2], true, nullptr, error);
  if (!scenario) {
    std::cout << "the editor's save does not open: " << error.c_str() << "\n";
    return 1;
  }
  std::unique_ptr<Control> battle = LoadBattle<Control>(argv[3], false, nullptr, error);
  if (!battle) {
    std::cout << "the game's battle does not open: " << error.c_str() << "\n";
    return 1;
  }
  CompareHeader(*scenario, *battle);
  const HexFeatures featured = CompareHexes(*scenario, *battle);
  Expect("reinforcement schedule", ScheduleText(*scenario), ScheduleText(*battle));
  CompareScripts(*scenario, *battle);
  int sides[2] = {0, 0};
  const int moved = CompareUnits(*scenario, *battle, sides);

  // The road is only walked when there was something to carry along it.
  auto require = [](bool held, const char* what) {
    if (held) return;
    ++failures;
    std::cout << "MISSING " << what << "\n";
  };
  require(sides[0] > 0 && sides[1] > 0, "units of both sides in the editor's save");
  require(featured.objectives > 0, "an objective in the editor's save");
  require(featured.works > 0, "abatis or a trench in the editor's save");
  require(scenario->reinforcements.first != nullptr, "a reinforcement in the editor's save");
  require(!scenario->aiScripts.empty() && !scenario->aiScripts[0].orders.IsEmpty(), "a script order");
  require(battle->phase != scenario->phase || battle->side != scenario->side || battle->turn != scenario->turn,
          "a phase played by the game");

  std::cout << "units: " << sides[0] << " of side A, " << sides[1] << " of side B, " << moved
            << " moved by the computer; objectives: " << featured.objectives << ", abatis and trenches: "
            << featured.works << "; battle at turn " << battle->turn
            << ", phase " << battle->phase << ", side " << battle->side << "\n";
  std::cout << (failures == 0 ? "the game's battle holds the editor's scenario\n" : "differences found\n");
  return failures == 0 ? 0 : 1;
}
