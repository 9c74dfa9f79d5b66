// The rout check at the start of the Movement Phase: each unit with the
// morale-check mark tests, a routing hex spreads the rout to its neighbours,
// and the routs are applied together at the end.
#include <algorithm>
#include <string>

#include "Base/HexCoor.h"
#include "Units/Rout/Rout.h"
#include "Units/Target/TargetSupport.h"

using namespace unit_kinds;

namespace {

constexpr uint32_t kRuleRoutLimiting = 0x4;
// The marks that live only from the rout check to the routs applied.
constexpr uint32_t kPassMarks = UnitFlags::MoraleCheckMark | UnitFlags::TestedThisPass |
                                UnitFlags::RoutsThisPass | UnitFlags::Enfiladed;
// Units named one by one in the rout report; the rest are "others".
constexpr int kNamedRouts = 8;

}  // namespace

CharString Rout::RoutStep(List<HexCoor>& changed) {
  CharString report = RoutCheck(changed);
  if (report.Length() != 0) {
    report += ApplyRouts();
  } else {
    // A unit rallied this turn carries the tested mark. With no routs to
    // apply nothing else clears it, and the next check would pass it over.
    ClearPassMarks(UnitFlags::TestedThisPass);
  }
  return report;
}

CharString Rout::RoutCheck(List<HexCoor>& changed) {
  routChecked = 0;
  routRouted = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      bool spread = false, anyRouted = false, anyChecked = false;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (unit.Has(UnitFlags::MoraleCheckMark)) {
          unit.flags &= ~UnitFlags::MoraleCheckMark;
          ++routChecked;
          anyChecked = true;
          if (RoutTest(unit, column, row, 0)) {
            anyRouted = true;
            if (!IsSkirmisherPart(unit)) spread = true;
          }
        }
        unit.flags &= ~UnitFlags::Enfiladed;
      }
      if (anyRouted) {
        RoutTestHex(column, row, spread, side, 0, changed);
        SpreadRout(column, row, spread, 1, changed);
      } else if (anyChecked) {
        changed.Append(HexCoor{column, row});
      }
    }
  }
  std::string report;
  // Units the spreading routed count as routed, not as disordered.
  if (routChecked > 0 && routRouted < routChecked) {
    report = MoraleReport(routChecked - routRouted, " units disordered out of ", routChecked);
  }
  report += MoraleReport(routRouted, " units routed out of ", routChecked);
  return CharString(report.c_str());
}

bool Rout::RoutTest(MapUnit& unit, int column, int row, int bonus) {
  if (unit.Has(UnitFlags::TestedThisPass)) return false;
  unit.flags |= UnitFlags::TestedThisPass;
  if (IsArtillery(unit) && !unit.IsInTravelMode()) return false;
  int quality = EffectiveQuality(unit, column, row, true);
  if ((optionalRules & kRuleRoutLimiting) && !unit.Has(UnitFlags::MoraleCheckMark))
    quality += bonus;
  const int roll = MoraleDie(unit, column, row, std::max(routChecked, 1));
  if (roll <= quality) {
    if (!IsRouted(unit)) DisorderUnit(unit, true);
    return false;
  }
  if (IsRouted(unit)) {
    const int divisor = IsArtillery(unit) ? 10 : 20;
    const int stragglers = std::max(1, (roll - quality) * unit.strength / divisor);
    const int lost = std::min(stragglers, std::max(unit.strength - 1, 0));
    if (lost > 0) {
      unit.strength -= lost;
      AddLosses(unit.item, column, row, lost, true, false, false);
    }
  }
  unit.flags |= UnitFlags::RoutsThisPass;
  ++routRouted;
  return true;
}

bool Rout::RoutTestHex(int column, int row, bool spread, int holder, int bonus,
                       List<HexCoor>& changed) {
  if (!IsOnMap(column, row) || GetHexSide(column, row, false) != holder) return false;
  // Only the routs of this call count: a hex reached again along the chain
  // has no untested unit left, so the spreading always comes to an end.
  bool routed = false;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (!IsCombat(unit) || unit.Has(UnitFlags::TestedThisPass)) continue;
    if (!spread && !IsSkirmisherPart(unit)) continue;
    ++routChecked;
    if (RoutTest(unit, column, row, bonus)) routed = true;
  }
  changed.Append(HexCoor{column, row});
  return routed;
}

void Rout::SpreadRout(int column, int row, bool spread, int depth, List<HexCoor>& changed) {
  const int holder = GetHexSide(column, row, false);
  for (int d = 0; d < 6; ++d) {
    HexCoor around;
    if (!Neighbour(DirectionSet::FromIndex(d), column, row, around)) continue;
    if (RoutTestHex(around.column, around.row, spread, holder, depth, changed)) {
      SpreadRout(around.column, around.row, spread, depth + 1, changed);
    }
  }
}

CharString Rout::ApplyRouts() {
  std::string report;
  int listed = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      auto& stack = UnitsAt(column, row);
      for (auto* node = stack.first; node;) {
        auto* next = node->next;
        MapUnit& unit = node->value;
        if (!unit.Has(UnitFlags::RoutsThisPass)) {
          node = next;
          continue;
        }
        if (listed < kNamedRouts) {
          report += unit.Name().c_str();
          report += HexAtText(column, row);
          if (IsRouted(unit)) report += " [lost stragglers]";
          report += "\n";
        } else if (listed == kNamedRouts) {
          report += "and others...\n";
        }
        ++listed;
        unit.flags &= ~UnitFlags::RoutsThisPass;
        RoutUnit(column, row, node);
        // Joining a column of march may take the next node out of the stack.
        next = stack.first;
        while (next && !next->value.Has(UnitFlags::RoutsThisPass)) next = next->next;
        node = next;
      }
    }
  }
  ClearPassMarks(kPassMarks);
  return CharString(report.c_str());
}

void Rout::ClearPassMarks(uint32_t marks) {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        node->value.flags &= ~marks;
      }
    }
  }
}
