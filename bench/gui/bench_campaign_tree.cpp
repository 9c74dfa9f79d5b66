// The campaign editor's two trees. Building the campaign tree of a campaign
// of a few hundred situations (every branch solved and every outcome
// labelled) happens after each New and Open. The branching window lists
// every path; on a campaign whose paths double at every branch it stops at
// its cap, so its cost is bounded: enumerating the paths and filling the
// window's tree are measured apart. Needs a display (run under xvfb-run).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BranchingPaths.h"
#include "CampaignTree.h"
#include "ViewBranchingDialog.h"
#include "addons/SettingsStore.h"
#include "xmfc/WxUi.h"

namespace {

bool StartWx() {
  static bool started = [] {
    RouteWxDiagnosticsToStderr();
    static int argc = 1;
    static char name[] = "bench_campaign_tree";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv);
  }();
  return started;
}

// Half branches with two choices a side, half terminals; each branch leads
// on to the next two situations, so every path runs to the end.
void FillCampaign(CampaignData& campaign, int situations) {
  std::vector<Situation*> all;
  for (int k = 0; k < situations; ++k) {
    Situation* situation = k % 2 == 0 && k + 2 < situations ? static_cast<Situation*>(new BranchSituation)
                                                            : static_cast<Situation*>(new TerminalSituation);
    situation->SetDefaults();
    situation->id = "S" + std::to_string(k);
    situation->title = "Situation " + std::to_string(k);
    campaign.situations.Append(situation);
    all.push_back(situation);
  }
  for (int k = 0; k < situations; ++k) {
    if (all[k]->IsTerminal()) continue;
    auto* branch = static_cast<BranchSituation*>(all[k]);
    branch->AddChoice(kSideA, 0);
    branch->AddChoice(kSideB, 0);
    for (int cell = 0; cell < branch->outcomes.CellCount(); ++cell) {
      Outcome& outcome = branch->outcomes.Cell(cell);
      outcome.payoff = (cell * 37 + k) % 100 - 50;
      for (int r = 0; r < kResultCount; ++r) outcome.results[r] = all[k + 1 + (r % 2)];
    }
  }
}

void BM_BuildCampaignTree(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("needs a display");
    return;
  }
  CampaignData campaign;
  FillCampaign(campaign, static_cast<int>(state.range(0)));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
  auto* tree = new wxTreeCtrl(frame, wxID_ANY);
  tree->AssignImageList(NewTreeImageList());
  frame->Show();
  CampaignTree items(*tree, campaign);
  for (auto _ : state) items.BuildTree();
  state.counters["items"] = static_cast<double>(tree->GetCount());
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_BuildCampaignTree)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// A chain of branches, each leading to the next and the one after: the
// number of paths grows like the Fibonacci numbers, far past the cap.
void FillDoubling(CampaignData& campaign) {
  constexpr int kBranches = 40;
  std::vector<Situation*> all;
  for (int k = 0; k <= kBranches; ++k) {
    Situation* situation =
        k < kBranches ? static_cast<Situation*>(new BranchSituation) : static_cast<Situation*>(new TerminalSituation);
    situation->SetDefaults();
    situation->id = "S" + std::to_string(k);
    campaign.situations.Append(situation);
    all.push_back(situation);
  }
  for (int k = 0; k < kBranches; ++k) {
    Outcome& outcome = static_cast<BranchSituation*>(all[k])->outcomes.Cell(0);
    for (int r = 0; r < kResultCount; ++r) outcome.results[r] = all[std::min(kBranches, k + 1 + (r % 2))];
  }
}

void BM_BranchingPathsToCap(benchmark::State& state) {
  CampaignData campaign;
  FillDoubling(campaign);
  size_t nodes = 0;
  for (auto _ : state) {
    BranchingTree tree = BuildBranchingTree(campaign);
    nodes = tree.nodes.size();
    benchmark::DoNotOptimize(tree);
  }
  state.counters["items"] = static_cast<double>(nodes);
}
BENCHMARK(BM_BranchingPathsToCap)->Unit(benchmark::kMillisecond);

void BM_BranchingWindowToCap(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("needs a display");
    return;
  }
  MemorySettingsStore settings;
  ScopedSettings scoped(settings);
  CampaignData campaign;
  FillDoubling(campaign);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
  frame->Show();
  auto* window = new ViewBranchingDialog(frame);
  window->Show(campaign);
  for (auto _ : state) window->Rebuild();
  state.counters["items"] = static_cast<double>(window->Tree()->GetCount());
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_BranchingWindowToCap)->Unit(benchmark::kMillisecond);

}  // namespace
