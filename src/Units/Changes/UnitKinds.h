#pragma once
// The kinds and formations of a unit as the state changes and predicates of
// the Changes layer ask them. A unit without an item is of no kind.

#include "Units/Forces/MapUnit.h"
#include "Units/Forces/UnitSelection.h"
#include "addons/List.h"

namespace unit_kinds {

inline int KindOf(const MapUnit& unit) { return unit.item ? unit.item->Kind() : -1; }
inline int ClassOf(const MapUnit& unit) { return unit.item ? unit.item->UnitClass() : -1; }

inline bool IsLeader(const MapUnit& unit) { return KindOf(unit) == kLeaderKind; }
inline bool IsCombat(const MapUnit& unit) { return KindOf(unit) == kUnitKind; }
inline bool IsSupply(const MapUnit& unit) { return KindOf(unit) == kSupplyKind; }
inline bool IsShip(const MapUnit& unit) { return unit.item && unit.item->IsShip(); }
inline bool IsInfantry(const MapUnit& unit) { return ClassOf(unit) == kInfantry; }
inline bool IsCavalry(const MapUnit& unit) { return ClassOf(unit) == kCavalry; }
// Guns and ships, as the items answer it.
inline bool IsArtillery(const MapUnit& unit) { return unit.item && unit.item->IsArtillery(); }

inline bool IsRouted(const MapUnit& unit) { return unit.Has(UnitFlags::Routed); }
inline bool IsDisordered(const MapUnit& unit) { return unit.Has(UnitFlags::Disordered); }
inline bool IsRoutedOrDisordered(const MapUnit& unit) {
  return unit.Has(UnitFlags::Routed | UnitFlags::Disordered);
}
inline bool IsSkirmisherPart(const MapUnit& unit) { return unit.Has(UnitFlags::SkirmisherPart); }
// A detached skirmisher or squadron.
inline bool IsDetachedPart(const MapUnit& unit) {
  return unit.Has(UnitFlags::SkirmisherPart | UnitFlags::DetachedSquadron);
}
inline bool IsInColumnOfMarch(const MapUnit& unit) { return unit.Has2(UnitFlags2::ColumnOfMarch); }
inline bool IsInTravelFormation(const MapUnit& unit) {
  return unit.Has(UnitFlags::TravelFormation);
}
inline bool IsInBlock(const MapUnit& unit) { return unit.Has(UnitFlags::InBlock); }
inline bool IsOnWall(const MapUnit& unit) { return unit.Has2(UnitFlags2::OnWall); }
// Travel formation or column of march.
inline bool IsMarching(const MapUnit& unit) {
  return IsInTravelFormation(unit) || IsInColumnOfMarch(unit);
}
inline bool IsMountedCavalry(const MapUnit& unit) { return IsCavalry(unit) && IsMarching(unit); }
// Infantry or cavalry drawn up in line, whose facing the others align with.
inline bool IsFormedLine(const MapUnit& unit) {
  return (IsInfantry(unit) || IsCavalry(unit)) && !IsMarching(unit);
}
// A combat or supply unit that may split for or join from column of march.
inline bool MaySplitOrJoin(const MapUnit& unit) {
  return (IsCombat(unit) || IsSupply(unit)) && !IsRoutedOrDisordered(unit) &&
         !IsSkirmisherPart(unit);
}

// Every unit passes; false for no units at all.
template <typename Test>
bool EveryUnit(const List<MapUnit>& stack, Test test) {
  if (!stack.first) return false;
  for (const auto* node = stack.first; node; node = node->next) {
    if (!test(node->value)) return false;
  }
  return true;
}

template <typename Test>
bool EveryUnit(const StackNodes& nodes, Test test) {
  if (nodes.empty()) return false;
  for (const auto* node : nodes) {
    if (!test(node->value)) return false;
  }
  return true;
}

template <typename Test>
bool AnyUnit(const List<MapUnit>& stack, Test test) {
  for (const auto* node = stack.first; node; node = node->next) {
    if (test(node->value)) return true;
  }
  return false;
}

template <typename Test>
bool AnyUnit(const StackNodes& nodes, Test test) {
  for (const auto* node : nodes) {
    if (test(node->value)) return true;
  }
  return false;
}

}  // namespace unit_kinds
