// The fire tables the fire rules read: per weapon, load and range step the
// soft and the hard damage of the load's damage curve. Rebuilt whenever a
// battle starts or is reloaded, never saved.

#include <algorithm>
#include <vector>

#include "Scenario/Scenario/Scenario.h"
#include "Units/Records/DamageCurve.h"

namespace {
// Metres of one range step: a hex at company level and at battalion level.
constexpr double kCompanyStep = 40.0;
constexpr double kBattalionStep = 100.0;
}  // namespace

void Scenario::BuildFireTables() {
  for (FireTable& table : fireTables) {
    std::fill_n(&table[0][0][0], sizeof(FireTable) / sizeof(double), 0.0);
  }
  const double stepLength = scale != 0 ? kCompanyStep : kBattalionStep;
  std::vector<double> soft, hard;
  for (auto* node = orderOfBattle.weapons.first; node; node = node->next) {
    const Weapon& weapon = node->value;
    // The weapon table keeps ids within the tables; a stray one has no row.
    if (weapon.id < 0 || weapon.id > kMaxWeaponId) continue;
    for (int index = 0; index < kLoadsPerWeapon; ++index) {
      const Load* load = weapon.GetLoad(index);
      if (!load) break;
      BuildDamageCurve(*load, stepLength, soft, hard);
      const std::size_t steps = std::min<std::size_t>(soft.size(), kFireTableSteps);
      for (std::size_t step = 0; step < steps; ++step) {
        fireTables[0][weapon.id][index][step] = soft[step];
        fireTables[1][weapon.id][index][step] = hard[step];
      }
    }
  }
}
