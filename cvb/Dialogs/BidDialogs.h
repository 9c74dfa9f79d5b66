#pragma once
// The termination bid's two dialogs: placing a bid (the current victory
// level and a choice of "No Bid" or one of the five levels) and answering the
// opponent's (Accept or Decline). Levels are seen from the scenario's first
// side and named by VictoryLevelText.

#include "cvb/Dialogs/PlayModeDialogs.h"

// The battle's standing as the bid dialogs show it, and the bid: -1 for
// none, else a level 0 to 4.
struct BidStanding {
  int firstSide = 0;
  int currentLevel = 2;
  int bid = -1;
};

class BidDialog : public PlayModeDialog {
 public:
  static constexpr int kCurrentField = 101, kBidList = 102;

  // The list starts on the standing's bid ("No Bid" for none).
  BidDialog(wxWindow* parent, const BidStanding& standing);
  bool OnInitDialog() override;
  // The chosen bid: -1 for "No Bid", else the level.
  int Bid() const { return bid; }

 private:
  void TakeResults() override;

  BidStanding standing;
  int bid;
};

// Ends with 1 for "Accept" and 2 for "Decline".
class RespondDialog : public PlayModeDialog {
 public:
  static constexpr int kCurrentField = 101, kProposedField = 102;

  // The standing's bid is the opponent's proposal.
  RespondDialog(wxWindow* parent, const BidStanding& standing);
  bool OnInitDialog() override;

 private:
  void TakeResults() override {}

  BidStanding standing;
};
