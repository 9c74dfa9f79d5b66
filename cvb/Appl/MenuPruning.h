#pragma once
// Which items of "MainMenu" a battle and title do not offer, as a plan the
// frame applies to its menu bar at creation: items to remove, items to
// rename, and whether the option "music" must go off.

#include <string>
#include <utility>
#include <vector>

struct MenuFacts {
  bool campaignBattle = false;
  bool has3DImages = true;
  bool hasMusicFolder = true;
  bool hasBackgroundFolder = true;
  bool siegeTitle = false;     // IsSpecialTitle
  bool archerStakes = true;    // the title has archer stakes
  int titleNumber = 0;
};

struct MenuPruning {
  std::vector<int> removed;
  std::vector<std::pair<int, std::string>> renamed;
  bool musicOff = false;
};

MenuPruning PlanMenuPruning(const MenuFacts& facts);
