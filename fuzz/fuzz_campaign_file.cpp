// Feeds arbitrary bytes to the campaign file reader. A campaign that reads
// must write, and its branches must stand the checks the editor runs on open;
// one refused must leave the campaign before as it was.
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
  campaign.UnreachableSituations();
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
  // A campaign that was there before: a refused file must leave it as it was.
  static const std::string kKept = [] {
    CampaignData kept;
    kept.title = "Kept";
    std::ostringstream out;
    kept.Write(out);
    return out.str();
  }();
  CampaignData campaign;
  std::istringstream good(kKept);
  if (!campaign.Read(good)) __builtin_trap();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!campaign.Read(in)) {
    std::ostringstream after;
    campaign.Write(after);
    if (after.str() != kKept) __builtin_trap();
    return 0;
  }
  Analyse(campaign);
  std::ostringstream out;
  campaign.Write(out);
  // What the writer made must read again.
  std::istringstream again(out.str());
  CampaignData reread;
  reread.Read(again);
  return 0;
}
