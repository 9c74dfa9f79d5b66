/*
 * Sorts units into formation classes and then looks for pairs of classes that may not stand
 * together. ClassifyFormation adds one unit at a time to the FormationClasses the caller passes
 * in, so a whole stack is classified by calling it for unit after unit with the same classes and
 * the same running skirmisher strength. HasFormationConflict then tests one set of classes against
 * itself, while FormationsConflict tests two sets against each other, level by level.
 */
#include "Units/Changes/FormationMixing.h"

#include "Units/Changes/UnitKinds.h"

using namespace unit_kinds;

namespace {

// Dismounted cavalry fights on foot in line.
void ClassifyCavalry(const MapUnit& unit, FormationLevel& level) {
  if (IsMarching(unit)) {
    level.mounted = true;
  } else {
    level.foot = level.line = true;
  }
}

void ClassifyInfantry(const MapUnit& unit, FormationLevel& level) {
  level.foot = true;
  if (IsInBlock(unit)) {
    level.block = true;
  } else if (IsMarching(unit)) {
    level.column = true;
  } else {
    level.line = true;
  }
}

void ClassifySkirmisher(const MapUnit& unit, int limit, int32_t& skirmisherStrength,
                        FormationLevel& level) {
  if (limit == 0) {
    if (IsCavalry(unit)) ClassifyCavalry(unit, level);
    return;
  }
  skirmisherStrength += unit.strength;
  // The total is added to before the test, and the division is in integers. With limit 800 the
  // threshold is 100: a first part of 60 leaves the level as it was, and a second of 50 brings the
  // total to 110 and sets foot.
  if (skirmisherStrength > limit / 8) level.foot = true;
}

bool LevelConflicts(const FormationLevel& level) {
  return (level.column && level.line) || (level.mounted && level.foot);
}

bool LevelsConflict(const FormationLevel& a, const FormationLevel& h) {
  return (a.foot && h.mounted) || (h.foot && a.mounted) || (a.line && h.column) ||
         (h.line && a.column);
}

}  // namespace

void ClassifyFormation(const MapUnit& unit, int limit, int32_t& skirmisherStrength,
                       FormationClasses& classes) {
  if (!IsCombat(unit) || IsArtillery(unit)) return;
  FormationLevel& level =
      classes.levels[IsOnWall(unit) ? FormationClasses::kWall : FormationClasses::kGround];
  if (IsSkirmisherPart(unit)) {
    ClassifySkirmisher(unit, limit, skirmisherStrength, level);
  } else if (IsInfantry(unit)) {
    ClassifyInfantry(unit, level);
  } else if (IsCavalry(unit)) {
    ClassifyCavalry(unit, level);
  }
}

bool HasFormationConflict(const FormationClasses& classes) {
  for (const FormationLevel& level : classes.levels) {
    if (LevelConflicts(level)) return true;
  }
  return false;
}

bool FormationsConflict(const FormationClasses& newcomers, const FormationClasses& hex) {
  for (int i = 0; i < 2; ++i) {
    if (LevelsConflict(newcomers.levels[i], hex.levels[i])) return true;
  }
  return false;
}
