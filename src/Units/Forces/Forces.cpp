#include "Units/Forces/Forces.h"

#include <climits>
#include <string>

#include "addons/Paths.h"

Forces::Forces() = default;

Forces::~Forces() = default;

bool Forces::IsComputerSide(int /*side*/) const { return false; }

// Only the movement layer knows how to move a unit between stacks.
void Forces::TransferUnit(int /*partnerColumn*/, int /*partnerRow*/, int /*fromColumn*/,
                          int /*fromRow*/, ListNode<MapUnit>* /*unit*/) {}

CharString Forces::GetStatusText() const {
  std::string text = LongText();
  text += ", ";
  text += SideName(side).c_str();
  text += " ";
  text += Text((optionalRules & kRulePhaseNames) != 0, (optionalRules & kRuleMarkMelee) != 0);
  return CharString(text);
}

// Without the units grid no hex holds units yet.
bool Forces::HasUnits(int /*column*/, int /*row*/) const { return false; }

int Forces::GetAIMode(int /*side*/) const { return 0; }

HexCoor Forces::GetApproachHex(int /*column*/, int /*row*/) const { return HexCoor(); }

int Forces::GetAIEngageRange(int /*side*/) const { return 0; }

int Forces::GetAIThreatLimit(int /*side*/) const { return 0; }

int Forces::GetAICountLimit(int /*side*/) const { return 0; }

int Forces::GetAILinePercent() const { return 100; }

int Forces::GetAIColumnPercent() const { return 100; }

// No computer opponent: the enemy counts as infinitely far away.
int Forces::GetEnemyThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

bool Forces::HasFogOfWar(int /*side*/) const { return false; }

void Forces::SpotFromHex(int /*column*/, int /*row*/, int /*side*/, int /*range*/) {}

int Forces::NearestSpottedDistance(int /*column*/, int /*row*/, int /*side*/, int /*range*/) {
  return 0;
}

bool Forces::LoadDataFiles(CharString& /*errorText*/) { return true; }

void Forces::CollectReachableHexes(int /*column*/, int /*row*/, int /*costLimit*/,
                                   List<HexCoor>& /*hexes*/) {}

void Forces::SetHexChangedCallback(std::unique_ptr<HexChangedCallback> callback) {
  hexChanged = std::move(callback);
}

void Forces::NotifyHexChanged(int column, int row) {
  if (hexChanged) hexChanged->Call(HexCoor(column, row));
}
