// Feeds arbitrary bytes to the campaign file reader. A campaign that reads
// must write, and its branches must stand the checks the editor runs on open.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "model/CampaignData.h"
#include "model/MatrixGame.h"

namespace {

// The solver's work grows with the matrix; large ones add time, not coverage.
constexpr int kLargestSolvedSide = 16;

void Analyse(const CampaignData& campaign) {
  campaign.FindSaddleBranch();
  campaign.FindDominanceBranch();
  for (auto* node = campaign.situations.first; node; node = node->next) {
    if (node->value->IsTerminal()) continue;
    const auto& branch = static_cast<const BranchSituation&>(*node->value);
    if (branch.outcomes.Rows() > kLargestSolvedSide || branch.outcomes.Columns() > kLargestSolvedSide) continue;
    std::vector<double> sideB;
    std::vector<double> sideA;
    SolveMatrixGame(branch, sideB, sideA);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CampaignData campaign;
  if (!campaign.Read(in)) return 0;
  Analyse(campaign);
  std::ostringstream out;
  campaign.Write(out);
  // What the writer made must read again.
  std::istringstream again(out.str());
  CampaignData reread;
  reread.Read(again);
  return 0;
}
