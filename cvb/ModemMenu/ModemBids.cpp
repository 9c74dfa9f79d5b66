// Termination bids in the game window: a player proposes the victory level
// the battle ends with (seen from the scenario's first side). In play by
// e-mail the bid travels in the exchange file and the opponent answers it
// with "Respond to PBEM Termination Bid"; in a campaign battle the computer
// accepts it at once and the launcher gets the result when the window closes.

#include <filesystem>

#include "Ai/Control/Control.h"
#include "addons/Paths.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/BidDialogs.h"
#include "cvb/ModemMenu/ModemMenu.h"
#include "cvb/PhaseMenu/PhaseMenu.h"
#include "cvb/PlayModes/TerminationBid.h"

void ModemMenu::OnPlaceBid() {
  const VictoryStanding standing = GetVictoryLevel(*Game());
  BidDialog dialog(this, BidStanding{standing.side, standing.level, core.state.ownBid});
  if (dialog.DoModal() != IDOK) return;
  BidState bids{core.state.ownBid, core.state.opponentBid};
  const bool accepted = PlaceBid(bids, dialog.Bid(), playMode == kPlayByEmail);
  const bool changed = bids.ownBid != core.state.ownBid;
  core.state.ownBid = bids.ownBid;
  core.state.opponentBid = bids.opponentBid;
  if (accepted) return EndGameByBid(standing.side);
  // An e-mail bid leaves with the next save of the battle.
  if (changed) SetModified(true);
}

void ModemMenu::OnRespondToBid() {
  const VictoryStanding standing = GetVictoryLevel(*Game());
  RespondDialog dialog(this, BidStanding{standing.side, standing.level, core.state.opponentBid});
  // The dialog's OK button is "Accept"; "Decline" leaves everything as it was.
  if (dialog.DoModal() == IDOK) EndGameByBid(standing.side);
}

void ModemMenu::EndGameByBid(int side) {
  // The result the launcher reads at exit is the program's one battle result.
  PhaseMenu::battleResult = BidResultCode(side, core.state.opponentBid, PhaseMenu::battleResult);
  StandAtLastPhase(*Game(), side);
  UpdateControlIndicator();
  UpdateStatusText();
  SetDirectory((std::filesystem::path(_GameHomeDirectory) / kSavesFolder).string().c_str());
  OnFileSave();
  if (campaignBattle) CallAfter([this] { Close(); });
}
