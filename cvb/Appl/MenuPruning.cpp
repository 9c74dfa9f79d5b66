#include "cvb/Appl/MenuPruning.h"

#include <initializer_list>

MenuPruning PlanMenuPruning(const MenuFacts& facts) {
  MenuPruning plan;
  auto remove = [&plan](std::initializer_list<int> ids) { plan.removed.insert(plan.removed.end(), ids); };
  if (facts.campaignBattle) remove({104});  // "Save As..."
  if (!facts.has3DImages) remove({728, 729, 1205, 1206});  // the 3D views and initial views
  if (!facts.hasMusicFolder) {
    remove({1109, 608});  // "Background Music", "Name of Music"
    plan.musicOff = true;
  }
  if (!facts.hasBackgroundFolder) remove({1110});  // "Background Sounds"
  if (facts.siegeTitle)
    plan.renamed.push_back({1118, "Silhouettes"});
  else
    remove({317, 316, 818});  // "Change Sapper", "Use Ladders", "Units With Ladders"
  if (!facts.archerStakes) remove({319});
  // Walls are never repaired by hand here, and the panel is always docked.
  remove({318, 1305});
  if (facts.titleNumber == 22) remove({1403});  // "Design Notes (F3)"
  return plan;
}
