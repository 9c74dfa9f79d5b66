/*
 * Turns a bid for a victory level into stored bids, a final phase and a battle result.
 */
#include "cvb/PlayModes/TerminationBid.h"

#include "Base/Phase.h"
#include "Scenario/Scenario/Scenario.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"

namespace {

bool IsLevel(int level) { return level >= 0 && level < kLevelCount; }

}  // namespace

VictoryStanding GetVictoryLevel(const Scenario& game) {
  return VictoryStanding{game.parameters->Value(IntParameter::FirstSide), game.VictoryLevel()};
}

std::string VictoryLevelText(int side, int level) {
  if (level == kDrawLevel) return kVictoryLevelNames[kDrawLevel];
  std::string text = SideName(side == 0 ? 0 : 1).c_str();
  text += ' ';
  if (IsLevel(level)) text += kVictoryLevelNames[level];
  return text;
}

// Side 1 sees the scale mirrored: its bid 4 gives 0, its bid 1 gives 3, and a draw stays 2.
int BidResultCode(int side, int bid, int current) {
  if (!IsLevel(bid)) return current;
  return side == 0 ? bid : 4 - bid;
}

// The changes are made on a copy and written back in one CopyFrom. On turn 7 with first side 0,
// the phase becomes side 1's melee with lastTurn 7.
void StandAtLastPhase(Phase& phase, int firstSide) {
  Phase last;
  last.CopyFrom(phase);
  last.side = firstSide == 0 ? 1 : 0;
  last.phase = MeleePhase;
  last.lastTurn = phase.turn;
  phase.CopyFrom(last);
}

int EndGameByBid(Scenario& game, int opponentBid, int current) {
  const int firstSide = game.parameters->Value(IntParameter::FirstSide);
  StandAtLastPhase(game, firstSide);
  return BidResultCode(firstSide, opponentBid, current);
}

// A choice outside 0..4 is stored as -1. By e-mail the opponent's bid is left alone.
bool PlaceBid(BidState& bids, int choice, bool playByEmail) {
  bids.ownBid = IsLevel(choice) ? choice : -1;
  if (!IsLevel(choice) || playByEmail) return false;
  bids.opponentBid = bids.ownBid;
  return true;
}
