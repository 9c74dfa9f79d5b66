// What a selection takes when it rides over a hex held only by guns without
// crews, leaders and wagons (or charges over guns in the open): leaders are
// captured, wagons change hands, guns stay as captured pieces and anything
// else is destroyed. The report names them in stack order, pieces last.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/Nations.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Numeric/NumericHelpers.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// Appends one entry to a list that reads "a / b / c".
void AddEntry(std::string& message, const std::string& entry) {
  if (!message.empty()) message += " / ";
  message += entry;
}

bool IsNation(int nation) { return nation >= 0 && nation < kMaxNations; }

}  // namespace

void Move::OverrunHex(int column, int row, std::string& message, int capturingNation) {
  if (!IsOnMap(column, row)) return;
  const int enemySide = IsNation(capturingNation) ? OtherSide(NationSide(capturingNation)) : -1;
  std::vector<int32_t> eliminated;
  int64_t pieces = 0;
  int32_t position = 0;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    ++position;
    MapUnit& unit = node->value;
    const int unitSide = unit.item ? NationSide(unit.item->nation) : -1;
    if (IsLeader(unit)) {
      AddEntry(message, unit.Name().c_str());
      AddCasualtyRecord(unit, column, row, kCapturedCasualty);
      eliminated.push_back(position);
    } else if (IsSupply(unit)) {
      if (CaptureSupply(unit, column, row, capturingNation)) {
        AddEntry(message, std::to_string(unit.strength) + " Supply");
      } else {
        eliminated.push_back(position);
      }
    } else if (IsArtillery(unit) && unitSide == enemySide) {
      pieces += unit.strength;
      CaptureGuns(unit, capturingNation);
    } else if (unitSide == enemySide) {
      eliminated.push_back(position);
    }
  }
  EliminateSelectedUnits(column, row, eliminated.data(), static_cast<int>(eliminated.size()));
  if (pieces > 0) AddEntry(message, std::to_string(pieces) + " Pieces");
  NotifyHexChanged(column, row);
}

// The guns stay where they stand without their crews; their ammunition goes
// over to the captors.
void Move::CaptureGuns(MapUnit& gun, int capturingNation) {
  if (!gun.Has(UnitFlags::Uncrewed) && gun.item && IsNation(capturingNation)) {
    const int32_t amount =
        ClampToInt(static_cast<int64_t>(ArtilleryAmmoPerGun(gun.item->nation)) * gun.strength);
    ReduceArtilleryAmmo(gun.item->nation, amount);
    ReduceArtilleryAmmo(capturingNation, -amount);
  }
  gun.flags2 &= ~UnitFlags2::NewlyDisordered;
  gun.flags &= ~(UnitFlags::Routed | UnitFlags::Disordered | UnitFlags::TravelFormation);
  gun.flags |= UnitFlags::Uncrewed | UnitFlags::HasFired;
}

void Move::EliminateHexUnits(int column, int row, int capturingNation) {
  if (!IsOnMap(column, row)) return;
  std::vector<int32_t> eliminated;
  int32_t position = 0;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    ++position;
    MapUnit& unit = node->value;
    if (IsLeader(unit)) AddCasualtyRecord(unit, column, row, kCapturedCasualty);
    if (IsSupply(unit) && CaptureSupply(unit, column, row, capturingNation)) continue;
    eliminated.push_back(position);
  }
  EliminateSelectedUnits(column, row, eliminated.data(), static_cast<int>(eliminated.size()));
  NotifyHexChanged(column, row);
}

bool Move::CaptureSupply(MapUnit& wagon, int column, int row, int capturingNation) {
  if (!IsNation(capturingNation)) return false;
  Item* supply = orderOfBattle.supplyItems[static_cast<std::size_t>(capturingNation)];
  if (!supply) return false;
  AddLosses(wagon.item, column, row, wagon.strength, false, false, false);
  wagon.item = supply;
  wagon.strength = std::max(wagon.strength / 2, 1);
  wagon.movementSpent = parameters->MovementAllowance(wagon, false) / 2;
  wagon.flags &= ~(UnitFlags::Routed | UnitFlags::Fixed);
  return true;
}
