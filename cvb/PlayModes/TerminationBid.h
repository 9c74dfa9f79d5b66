#pragma once
// Termination bids: ending a battle early by agreement on its outcome. A
// player proposes a victory level (always seen from the scenario's first
// side); in play by e-mail it travels in the exchange file's status line and
// the opponent may accept it, in a campaign battle it is accepted at once.
// The accepted level becomes the battle result handed to the launcher.
//
// Pure rules over the game object; the dialogs, the refusals of the Modes
// commands and the save are the window's and the play modes' core's.

#include <string>

class Phase;
class Scenario;

inline constexpr int kLevelCount = 5;  // Major Defeat .. Major Victory
inline constexpr const char* kVictoryLevelNames[kLevelCount] = {"Major Defeat", "Minor Defeat", "Draw",
                                                                "Minor Victory", "Major Victory"};
inline constexpr int kDrawLevel = 2;

// The battle's standing: the first side and its victory level by the
// scenario's thresholds (the one victory-level rule of the game object).
struct VictoryStanding {
  int side = 0;
  int level = kDrawLevel;
};
VictoryStanding GetVictoryLevel(const Scenario& game);

// "Draw" for level 2; the side's name, a blank and the level's name for the
// other levels; the side's name and a blank for anything else.
std::string VictoryLevelText(int side, int level);

// The battle result for the launcher (seen from side A) when `side` accepts
// `bid`: the bid itself for side 0, 4 - bid for side 1; `current` stays for
// a bid outside 0..4.
int BidResultCode(int side, int bid, int current);

// The battle stands at its last phase: the other side's melee phase of the
// current turn, which becomes the last turn. The date stays.
void StandAtLastPhase(Phase& phase, int firstSide);

// The battle ends by the opponent's bid, accepted on behalf of the first
// side: it stands at its last phase, and the answer is the battle result
// for the launcher (`current` for a bid that is no level). The window then
// updates its control indicator, saves the battle and, in a campaign
// battle, closes.
int EndGameByBid(Scenario& game, int opponentBid, int current);

// The bids of this computer's player.
struct BidState {
  int ownBid = -1;       // -1: no bid
  int opponentBid = -1;  // -1: no bid from the opponent
};

// OK in the bid dialog with `choice` (-1 "No Bid", else a level): the own bid
// becomes the choice. Outside play by e-mail (a campaign battle) a level is
// accepted at once: answers true when the battle ends by the bid (the
// opponent's bid is then the same level).
bool PlaceBid(BidState& bids, int choice, bool playByEmail);
