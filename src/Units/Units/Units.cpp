#include "Units/Units/Units.h"

#include <climits>

// Without a computer opponent no enemy is known: every threat and distance
// answers as if the enemy were infinitely far away.

Units::Units() = default;

Units::~Units() = default;

void Units::RebuildAIMaps() {}

int Units::GetAIStepLimit() const { return 0; }

int Units::GetCavalryThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetInfantryThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetArtilleryThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetNonSkirmisherThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

bool Units::IsInLineOfSight(int /*fromColumn*/, int /*fromRow*/, int /*toColumn*/, int /*toRow*/) {
  return true;
}

bool Units::IsStrengthOverTraitLimit(const MapUnit& /*unit*/) const { return false; }

int Units::GetEnemyDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetCavalryDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetInfantryDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetArtilleryDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetNearestCombatDistance(int /*column*/, int /*row*/) const { return INT_MAX; }
