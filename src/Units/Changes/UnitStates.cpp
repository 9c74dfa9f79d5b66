// Disorder, rout and rally of single units.

#include "Units/Changes/Changes.h"
#include "Units/Changes/UnitKinds.h"

using namespace unit_kinds;

namespace {

// What a rout breaks off: ladder ready, archer stakes, open order and a
// fresh disorder in word 2; repairs, breastworks, block, disorder and the
// fixed mark in word 1.
constexpr uint32_t kRoutClears2 = UnitFlags2::LadderReady | UnitFlags2::UsingStakes |
                                  UnitFlags2::OpenOrder | UnitFlags2::NewlyDisordered;
constexpr uint32_t kRoutClears = UnitFlags::Repairing | UnitFlags::BuildingBreastworks |
                                 UnitFlags::InBlock | UnitFlags::Disordered | UnitFlags::Fixed |
                                 UnitFlags::Routed;

}  // namespace

// Leaders, artillery and units already routed are left as they are. For the others the building of
// breastworks and the use of stakes stop, and a unit at minor operations gets its mining direction
// reset to none.
void Changes::DisorderUnit(MapUnit& unit, bool newly) const {
  if (IsLeader(unit) || IsArtillery(unit) || IsRouted(unit)) return;
  unit.SetDisordered(newly);
  unit.flags &= ~uint32_t{UnitFlags::BuildingBreastworks};
  unit.flags2 &= ~uint32_t{UnitFlags2::UsingStakes};
  if (unit.Has2(UnitFlags2::MinorOperations)) unit.SetMining(DirectionSet(DirectionSet::None));
}

void Changes::RoutUnit(int column, int row, StackNode* node) {
  if (!node) return;
  MapUnit& unit = node->value;
  if (IsLeader(unit)) return;
  // Only the first rout turns the unit about; a second turn would face it the old way again.
  if (!IsRouted(unit)) unit.AboutFace();
  unit.flags2 &= ~kRoutClears2;
  unit.flags = (unit.flags & ~kRoutClears) | UnitFlags::Routed;
  if (IsInColumnOfMarch(unit)) {
    List<HexCoor> partnerHexes;
    MergeSplitHalves(column, row, node, partnerHexes);
    // The merge can touch hexes other than this one, so each hex it lists is notified.
    for (auto* hex = partnerHexes.first; hex; hex = hex->next) {
      NotifyHexChanged(hex->value.column, hex->value.row);
    }
  }
  unit.flags |= UnitFlags::TravelFormation;
}

// RoutUnit left the unit in travel formation; only one with ExtendedLine drops it here, the others
// rally still in it. Units other than artillery come back disordered, but not newly so.
void Changes::RallyUnit(MapUnit& unit) const {
  unit.flags &= ~uint32_t{UnitFlags::Routed};
  if (unit.Has(UnitFlags::ExtendedLine)) unit.flags &= ~uint32_t{UnitFlags::TravelFormation};
  if (!IsArtillery(unit)) unit.SetDisordered(false);
}

void Changes::ClearDisorder(MapUnit& unit) const {
  unit.flags &= ~uint32_t{UnitFlags::Disordered};
  unit.flags2 &= ~uint32_t{UnitFlags2::NewlyDisordered};
}
