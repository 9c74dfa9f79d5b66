/*
 * Keeps the A/I mode, fog flag and chosen leaders of both sides and ties a change of them to the
 * order lists and the planner. The mode setters go through ApplyMode, which stores the three
 * together, drops the side's orders and plans at once for the side to move. StartScenario and
 * StartPhase run the AIMove layer first; for a computer side to move the A/I maps are then rebuilt
 * before orders are made or refreshed.
 */
#include "Ai/Control/Control.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "Base/Phase.h"
#include "Units/Move/MoveSupport.h"
#include "addons/Logging.h"

using move_support::IsSide;

namespace {

// No range check here: -1 would become a huge index, so callers test IsSide first or pass 0 or 1.
std::size_t SideIndex(int side) { return static_cast<std::size_t>(side); }

}  // namespace

// std::make_unique cannot reach the protected constructor, so the object is made with new.
std::unique_ptr<Control> Control::Create() { return std::unique_ptr<Control>(new Control()); }

Control::Control() = default;

Control::~Control() = default;

// --- A/I modes ---

bool Control::IsComputerSide(int side) const {
  // IsSide must come first, since both later tests index by the side.
  return IsSide(side) && aiMode[SideIndex(side)] != kModeManual && controlLeaders[SideIndex(side)].IsEmpty();
}

CharString Control::GetStatusText() const {
  CharString text = AIMove::GetStatusText();
  if (GetAIMode(side) != kModeManual) text += " A/I Control";
  return text;
}

void Control::ApplyMode(int forSide, int mode, bool fog, const List<Item*>& leaders) {
  if (!IsSide(forSide)) return;
  aiMode[SideIndex(forSide)] = static_cast<uint8_t>(mode);
  fogOfWar[SideIndex(forSide)] = fog ? 1 : 0;
  controlLeaders[SideIndex(forSide)] = leaders;
  // Runs for a manual mode too, and before PrimeOrders, so planning starts without the orders of
  // the old mode.
  ClearSideOrders(forSide);
  if (mode != kModeManual && forSide == side) {
    RebuildAIMaps();
    PrimeOrders();
  }
}

void Control::SetManual(int forSide) { ApplyMode(forSide, kModeManual, false, {}); }

void Control::SetCommandControl(int forSide, const List<Item*>& leaders) {
  ApplyMode(forSide, kModeCommandControl, false, leaders);
}

void Control::SetAutomatic(int forSide, bool fog) { ApplyMode(forSide, kModeAutomatic, fog, {}); }

void Control::SetAutomaticWithFog(int forSide) { SetAutomatic(forSide, true); }

void Control::SetFogOfWar(int forSide, bool fog) {
  if (IsSide(forSide)) fogOfWar[SideIndex(forSide)] = fog ? 1 : 0;
}

void Control::Reset() {
  AIMove::Reset();
  aiMode = {};
  fogOfWar = {};
  ClearCommandLeaders();
}

const List<Item*>& Control::CommandLeaders(int forSide) const {
  // A number that is no side gets side 0's list, because the reference must name some list.
  return controlLeaders[IsSide(forSide) ? SideIndex(forSide) : 0];
}

void Control::ClearCommandLeaders() {
  for (auto& leaders : controlLeaders) leaders.Clear();
}

// --- Game hooks ---

bool Control::StartScenario(const std::array<int, 2>& modes, const std::array<bool, 2>& fog,
                            std::istream& in, CharString& report, List<Placement>& placements,
                            List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions,
                            List<HexCoor>& changed) {
  if (!AIMove::StartScenario(in, report, placements, releasedPositions, withdrawnPositions,
                             changed)) {
    return false;
  }
  ResetMoveState();
  for (int s = 0; s < 2; ++s) {
    const int mode = modes[SideIndex(s)];
    // The range is tested before the cast: -1 would be stored as 255, so it and 3 both become
    // manual.
    aiMode[SideIndex(s)] = static_cast<uint8_t>(mode >= 0 && mode < kAIModeCount ? mode : kModeManual);
    fogOfWar[SideIndex(s)] = fog[SideIndex(s)] ? 1 : 0;
  }
  ClearCommandLeaders();
  if (GetAIMode(side) != kModeManual) {
    DeleteAILog();
    RebuildAIMaps();
    PrimeOrders();
  }
  return true;
}

CharString Control::StartPhase(List<HexCoor>& changed, List<HexCoor>& trail,
                              List<Placement>& placements, List<int32_t>& releasedPositions,
                              List<int32_t>& withdrawnPositions) {
  // Orders never outlive a phase of a side a person plays.
  if (GetAIMode(side) == kModeManual && IsSide(side)) ClearSideOrders(side);
  ResetMoveState();
  const CharString report =
      AIMove::StartPhase(changed, trail, placements, releasedPositions, withdrawnPositions);
  if (GetAIMode(side) != kModeManual) {
    RebuildAIMaps();
    // Outside the movement phase existing orders are kept and just their summaries rebuilt; a side
    // without orders plans in whatever phase it is.
    if (phase != MovementPhase && !orderLists.Orders(side).IsEmpty()) {
      RebuildSummaries(side);
    } else {
      PrimeOrders();
    }
  }
  return report;
}


void Control::DeleteAILog() {
  const std::string path = GetLogFilePath(LogDestination::AiLog);
  if (path.empty()) return;
  // A log that is not there, or cannot go, is no reason to stop a battle.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}
