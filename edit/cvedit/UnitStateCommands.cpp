/*
 * Holds the state edits as table rows that a caller finds by command id and runs. A row works
 * either on the whole selection, mostly by handing it to Control, or on one unit at a time by
 * changing its fields and flags. The edits do not repeat the split test or the precheck of their
 * row, so the caller must make those first. The skirmisher checks only read the units and return
 * the text of a refusal.
 */
#include "UnitStateCommands.h"

#include <algorithm>

#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

namespace cvedit {

namespace {

using unit_kinds::IsLeader;

// Having boats and being afloat are one and the same flag here.
constexpr uint32_t kHasBoats = UnitFlags::Afloat;

// --- Per-unit edits ---

void IncreaseStrength(MapUnit& unit, const EditStep& step) {
  // Leaders have no strength to edit, so the command moves them one step along a row of three
  // states: replacement, plain, commanding the level above. At the last state a further increase
  // changes nothing.
  if (IsLeader(unit)) {
    // A replacement leader becomes a plain one; a plain one commands the level above.
    if (unit.Has(UnitFlags::PlaceholderLeader)) {
      unit.flags &= ~UnitFlags::PlaceholderLeader;
    } else {
      unit.flags |= UnitFlags::CommandsOrganisationAbove;
    }
    return;
  }
  // Full strength is the cap: 395 plus 10 with a full strength of 400 gives 400. A unit that is no
  // leader must have an item here.
  unit.strength = std::min(unit.strength + step.amount, unit.item->Strength());
}

void DecreaseStrength(MapUnit& unit, const EditStep& step) {
  // The same three states in the other direction, so an increase followed by a decrease brings a
  // plain leader back to plain.
  if (IsLeader(unit)) {
    if (unit.Has(UnitFlags::CommandsOrganisationAbove)) {
      unit.flags &= ~UnitFlags::CommandsOrganisationAbove;
    } else {
      unit.flags |= UnitFlags::PlaceholderLeader;
    }
    return;
  }
  // The floor is 1, so the command cannot empty a unit: 4 minus 10 gives 1.
  unit.strength = std::max(unit.strength - step.amount, 1);
}

void IncreaseFatigue(MapUnit& unit, const EditStep& step) {
  // The step must carry the real maximum; with its default of 0, an increase would set the fatigue
  // to 0.
  if (!IsLeader(unit)) unit.fatigue = std::min(unit.fatigue + step.amount, step.maxFatigue);
}

void DecreaseFatigue(MapUnit& unit, const EditStep& step) {
  if (!IsLeader(unit)) unit.fatigue = std::max(unit.fatigue - step.amount, 0);
}

void ToggleDisordered(MapUnit& unit, const EditStep&) {
  if (IsLeader(unit)) return;
  if (unit.Has(UnitFlags::Disordered)) {
    unit.flags &= ~UnitFlags::Disordered;
  } else {
    // Disordered and routed exclude each other, so setting one clears the other in the same
    // assignment.
    unit.flags = (unit.flags | UnitFlags::Disordered) & ~UnitFlags::Routed;
  }
}

void ToggleRout(MapUnit& unit, const EditStep&) {
  if (IsLeader(unit)) return;
  if (unit.Has(UnitFlags::Routed)) {
    // Only the rout ends here; the travel formation it brought stays, and a cleared march is not
    // restored.
    unit.flags &= ~UnitFlags::Routed;
    return;
  }
  // A routed unit goes into travel formation and loses its march as well as its disorder.
  unit.flags = (unit.flags | UnitFlags::Routed | UnitFlags::TravelFormation) & ~UnitFlags::Disordered;
  unit.ClearMarch();
}

void ToggleUncrewed(MapUnit& unit, const EditStep&) {
  if (unit.item && unit.item->IsArtillery()) unit.flags ^= UnitFlags::Uncrewed;
}

void ToggleBreastwork(MapUnit& unit, const EditStep&) {
  if (!IsLeader(unit)) unit.flags ^= UnitFlags::BuildingBreastworks;
}

// Ammunition runs full, low, out.
void DecreaseAmmo(MapUnit& unit, const EditStep&) {
  // Out is the last stage, so a further decrease stops here. Low and out are never set together by
  // these two edits.
  if (!unit_kinds::IsCombat(unit) || unit.Has(UnitFlags::OutOfAmmunition)) return;
  if (unit.Has(UnitFlags::LowOnAmmunition)) {
    unit.flags = (unit.flags & ~UnitFlags::LowOnAmmunition) | UnitFlags::OutOfAmmunition;
  } else {
    unit.flags |= UnitFlags::LowOnAmmunition;
  }
}

void IncreaseAmmo(MapUnit& unit, const EditStep&) {
  if (!unit_kinds::IsCombat(unit)) return;
  // One step back at a time: out becomes low, and low becomes full, which is the absence of both
  // flags. At full, the clearing below changes nothing.
  if (unit.Has(UnitFlags::OutOfAmmunition)) {
    unit.flags = (unit.flags & ~UnitFlags::OutOfAmmunition) | UnitFlags::LowOnAmmunition;
  } else {
    unit.flags &= ~UnitFlags::LowOnAmmunition;
  }
}

void ToggleBoats(MapUnit& unit, const EditStep&) {
  if (unit.Has(kHasBoats)) {
    // Boats can be taken from any unit, but the two ship kinds cannot be given them. A unit
    // without an item counts as no ship.
    unit.flags &= ~kHasBoats;
  } else if (!unit.item || (unit.item->Kind() != kShipKind && unit.item->Kind() != kShallowShipKind)) {
    unit.flags |= kHasBoats;
  }
}

void ToggleArcherStakes(MapUnit& unit, const EditStep&) { unit.flags2 ^= UnitFlags2::MayUseStakes; }
void ToggleLadders(MapUnit& unit, const EditStep&) { unit.flags2 ^= UnitFlags2::LadderReady; }

std::string ArcherStakesRefusal(const Control& game, const UnitSelection&) {
  return AreArcherStakesAllowed(game) ? "" : kNoArcherStakes;
}

// The selection is passed on for Control to change, and the row's SelectResult refresh then relies
// on the positions left in it.
void ChangeSkirmish(Control& game, UnitSelection& selection) {
  game.ChangeSkirmish(selection, game.parameters->Value(IntParameter::SkirmisherFraction),
                      game.parameters->Value(IntParameter::SquadronFraction));
}

// --- Skirmisher checks, one unit each ---

constexpr char kDisrupted[] = "Disrupted or routed units cannot change skirmishers/squadron";

// The share of the full strength a part takes; none without a fraction, as
// the split itself reckons it.
int FractionOf(const Item& item, int fraction) { return fraction > 0 ? item.Strength() / fraction : 0; }

// Whether the unit keeps the minimum part after sending one out.
bool LeavesMinimumPart(const MapUnit& unit, int fraction, int minimumPart) {
  // The part is reckoned from full strength but taken from present strength. With full strength
  // 600, fraction 4 and a minimum of 50, the part is 150: a unit of 200 keeps 50 and passes, one
  // of 199 is refused. The minimum also stands in when the fraction is 0.
  const int part = std::max(FractionOf(*unit.item, fraction), minimumPart);
  return unit.strength - part >= minimumPart;
}

std::string CavalryRefusal(const Control& game, const MapUnit& unit) {
  // The order of the tests decides which message a unit with several obstacles gets.
  if (unit_kinds::IsRoutedOrDisordered(unit)) return kDisrupted;
  if (unit.Has(UnitFlags::Fixed)) return "Fixed units cannot change skirmishers/squadron";
  if (!LeavesMinimumPart(unit, game.parameters->Value(IntParameter::SquadronFraction), game.MinimumPartStrength()))
    return "Unit strength is too low to deploy squadrons";
  return "";
}

std::string InfantryRefusal(const Control& game, const MapUnit& unit) {
  const Item& item = *unit.item;
  const bool lightOrGuard = item.IsLight() || item.IsGuard();
  const int fraction = game.parameters->Value(IntParameter::SkirmisherFraction);
  // The title type changes only the wording; sappers are refused either way.
  if (item.IsSapper())
    return TitleType() == 1 ? "Sapper units cannot form skirmishers" : "Pioneer units cannot form skirmishers";
  // A first skirmisher unit is open to others too; this stops only a second one.
  if (unit.Has(UnitFlags::SkirmishersOut) && !lightOrGuard)
    return "Only light and guard units can send out multiple skirmisher units";
  if (unit_kinds::IsRoutedOrDisordered(unit)) return kDisrupted;
  // Irregular units are the ones the unit texts call restricted.
  if (item.IsIrregular()) return "Restricted units cannot form skirmishers";
  const char* tooLow = "Unit strength is too low to deploy skirmishers";
  // Other infantry must also have a share worth at least one strength point. Full strength 380
  // with fraction 4 gives 95, which is refused when the point is 100, however many men are
  // present.
  if (!lightOrGuard && FractionOf(item, fraction) < game.parameters->Value(IntParameter::StrengthPoint)) return tooLow;
  if (!LeavesMinimumPart(unit, fraction, game.MinimumPartStrength())) return tooLow;
  return "";
}

std::string UnitSkirmisherRefusal(const Control& game, const MapUnit& unit) {
  // This comes first because a detached part is to rejoin its unit, so the limits on sending parts
  // out do not apply to it.
  if (unit_kinds::IsDetachedPart(unit)) return "";  // it merges back
  if (unit_kinds::IsCavalry(unit)) return CavalryRefusal(game, unit);
  if (!unit_kinds::IsInfantry(unit)) {
    // A leader gives no refusal, so one selected along with his troops does not block the command.
    return IsLeader(unit) ? "" : "Invalid unit selected for changing skirmishers/squadron";
  }
  return InfantryRefusal(game, unit);
}

// Each row fills exactly one of the two edit columns and leaves the other null. The values are
// positional, so a new field in UnitCommand must be matched in every row. The placement column is
// set only for the three turning commands and the formation change, which also alter how the next
// units are placed. The calls written with Changes:: name that class's own version, even if
// Control overrides it.
const UnitCommand kUnitCommands[] = {
    // id, split refused, precheck, on the selection, on each unit, placement, refresh
    {401, false, nullptr, [](Control& g, UnitSelection& s) { g.MoveSelectedToTop(s); }, nullptr,
     PlacementChange::None, EditRefresh::AtCursor},
    {402, false, nullptr, [](Control& g, UnitSelection& s) { g.MoveSelectedToBottom(s); }, nullptr,
     PlacementChange::None, EditRefresh::AtCursor},
    {403, false, nullptr, [](Control& g, UnitSelection& s) { g.TurnSelectedClockwise(s); }, nullptr,
     PlacementChange::Clockwise, EditRefresh::Repaint},
    {404, false, nullptr, [](Control& g, UnitSelection& s) { g.TurnSelectedCounterClockwise(s); }, nullptr,
     PlacementChange::CounterClockwise, EditRefresh::Repaint},
    {405, false, nullptr, [](Control& g, UnitSelection& s) { g.AboutFaceSelected(s); }, nullptr,
     PlacementChange::Opposite, EditRefresh::Repaint},
    {406, true, nullptr, [](Control& g, UnitSelection& s) { g.Changes::ChangeFormation(s); }, nullptr,
     PlacementChange::FlipFormation, EditRefresh::Repaint},
    {407, true, nullptr, [](Control& g, UnitSelection& s) { g.ToggleBlock(s); }, nullptr, PlacementChange::None,
     EditRefresh::Repaint},
    {408, false, SkirmisherRefusal, ChangeSkirmish, nullptr, PlacementChange::None, EditRefresh::SelectResult},
    {410, false, nullptr, nullptr, IncreaseStrength, PlacementChange::None, EditRefresh::Repaint},
    {411, false, nullptr, nullptr, DecreaseStrength, PlacementChange::None, EditRefresh::Repaint},
    {412, false, nullptr, nullptr, IncreaseFatigue, PlacementChange::None, EditRefresh::Repaint},
    {413, false, nullptr, nullptr, DecreaseFatigue, PlacementChange::None, EditRefresh::Repaint},
    {414, false, nullptr, nullptr, ToggleDisordered, PlacementChange::None, EditRefresh::Repaint},
    {415, true, nullptr, nullptr, ToggleRout, PlacementChange::None, EditRefresh::Repaint},
    {416, false, nullptr, nullptr, ToggleUncrewed, PlacementChange::None, EditRefresh::Repaint},
    {417, true, nullptr, nullptr, ToggleBreastwork, PlacementChange::None, EditRefresh::Repaint},
    {418, false, nullptr, nullptr, DecreaseAmmo, PlacementChange::None, EditRefresh::Repaint},
    {419, false, nullptr, nullptr, IncreaseAmmo, PlacementChange::None, EditRefresh::Repaint},
    {421, true, nullptr, nullptr, ToggleBoats, PlacementChange::None, EditRefresh::Repaint},
    {422, false, nullptr, SplitLeader, nullptr, PlacementChange::None, EditRefresh::NothingSelected},
    {426, true, ArcherStakesRefusal, nullptr, ToggleArcherStakes, PlacementChange::None, EditRefresh::Repaint},
    {427, true, nullptr, [](Control& g, UnitSelection& s) { g.Changes::ChangeOpenOrder(s); }, nullptr,
     PlacementChange::None, EditRefresh::Repaint},
    {429, true, nullptr, nullptr, ToggleLadders, PlacementChange::None, EditRefresh::Repaint},
};

}  // namespace

const UnitCommand* FindUnitCommand(int id) {
  for (const UnitCommand& command : kUnitCommands)
    if (command.id == id) return &command;
  // Null is an ordinary answer that callers must test for. A row that is found stays valid for the
  // whole run, since the table is static.
  return nullptr;
}

bool IsSplitUnit(const MapUnit& unit) {
  return unit.Has2(UnitFlags2::MarchLeadingHalf | UnitFlags2::MarchFollowingHalf);
}

bool AnySelectedSplit(const Control& game, const UnitSelection& selection) {
  // One half among the selected units is enough, so a command that refuses split units is refused
  // for the whole selection.
  for (const auto* node : game.ResolveSelection(selection))
    if (IsSplitUnit(node->value)) return true;
  return false;
}

std::string SkirmisherRefusal(const Control& game, const UnitSelection& selection) {
  if (selection.positions.empty()) return "No units have been selected to change skirmishers/squadron";
  for (const auto* node : game.ResolveSelection(selection)) {
    // The checks below read the item without testing it, so units without one are passed over
    // here.
    if (!node->value.item) continue;
    std::string refusal = UnitSkirmisherRefusal(game, node->value);
    // The first refusal in selection order stands for the whole selection; later units are not
    // looked at.
    if (!refusal.empty()) return refusal;
  }
  return "";
}

bool AreArcherStakesAllowed(const Control& game) {
  // Without a parameter table the stakes count as not allowed.
  return game.parameters && game.parameters->Value(IntParameter::ArcherStakesAllowed) != 0;
}

void SplitLeader(Control& game, UnitSelection& selection) {
  for (auto* node : game.ResolveSelection(selection)) {
    MapUnit& leader = node->value;
    // Replacement leaders are skipped, so using the command again on the same pair does not split
    // the replacement.
    if (!IsLeader(leader) || leader.Has(UnitFlags::PlaceholderLeader)) continue;
    leader.flags |= UnitFlags::CommandsOrganisationAbove;
    // Built from the item rather than copied from the leader, so the command flag just set does
    // not go with it.
    MapUnit replacement(leader.item);
    replacement.flags |= UnitFlags::PlaceholderLeader;
    // The node must belong to the stack of the selection's hex, as the new unit is linked in
    // before it.
    game.UnitsAt(selection.column, selection.row).InsertBefore(replacement, node);
    // Only one leader is split per call, and the loop ends once the stack has changed.
    return;
  }
}

}  // namespace cvedit
