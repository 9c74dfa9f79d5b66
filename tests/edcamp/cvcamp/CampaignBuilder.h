#pragma once
// Small campaigns for the editor's tests, built in memory.

#include <string>
#include <vector>

#include "model/CampaignData.h"

// A terminal with the id, appended to the campaign.
inline TerminalSituation* AddTerminal(CampaignData& campaign, const std::string& id) {
  auto* terminal = new TerminalSituation;
  terminal->SetDefaults();
  terminal->id = id;
  terminal->title = "T " + id;
  campaign.situations.Append(terminal);
  return terminal;
}

// A default branch (one choice a side, every result leading to itself).
inline BranchSituation* AddBranch(CampaignData& campaign, const std::string& id) {
  auto* branch = new BranchSituation;
  branch->SetDefaults();
  branch->id = id;
  branch->title = "B " + id;
  campaign.situations.Append(branch);
  return branch;
}

// Sets the results of every cell of the branch.
inline void LeadTo(BranchSituation& branch, const std::vector<Situation*>& results) {
  for (int cell = 0; cell < branch.outcomes.CellCount(); ++cell)
    for (int r = 0; r < kResultCount; ++r) branch.outcomes.Cell(cell).results[r] = results[r % results.size()];
}
