/*
 * Reads, writes, reshapes and merges the record of one unit. Read resolves the item path first,
 * then takes the fields in the order Write puts them out, and last corrects directions and
 * strength. The formation toggles change only the two flag words, and clear marks that exclude
 * each other as they set new ones. The command questions compare levels reached through the parent
 * links of items; those that use CommandedOrganisation test IsCommandLeader first, because that
 * helper needs an item.
 */
#include "Units/Forces/MapUnit.h"

#include <string>

#include "Base/Title.h"

namespace {

// Flag word 2 is stored from version 10 on, and by title type 1 from 4 on;
// the mining direction joined it in version 11.
bool HasSecondFlagWord(int version) { return version >= 10 || (TitleType() == 1 && version >= 4); }
// Every version that passes this test also passes the one above, so Read can ask it inside the
// branch for the second flag word.
bool HasMiningDirection(int version) { return version >= 11; }

// Relies on the numeric order of the kinds: everything up to kBrigade counts. A null item answers
// false, which lets Read go on with a path that names nothing.
bool IsOrganisation(const Item* item) { return item && item->Kind() <= kBrigade; }

// The strength a record may hold: never above a fighting item's own (a
// leader's strength may differ), never negative, and 0 as "full strength"
// only where a new game starts from a scenario.
int32_t CheckedStrength(int32_t strength, const Item* item, UnitReadMode mode) {
  if (item) {
    // The cap comes before the zero rule. For an item of strength 500, a record of 700 becomes
    // 500, and a record of 0 becomes 500 in a new game but stays 0 in a saved state.
    if (item->Kind() != kLeaderKind && strength > item->Strength()) strength = item->Strength();
    if (strength == 0 && mode == UnitReadMode::NewGame) strength = item->Strength();
  }
  // A negative number ends as 0 even in a new game, because the full-strength rule above looks for
  // exactly 0.
  return strength < 0 ? 0 : strength;
}

DirectionSet UpWhenNone(DirectionSet direction) {
  return direction.IsValid() ? direction : DirectionSet(DirectionSet::Up);
}

}  // namespace

// The item is used at once, so null is not allowed here. The mining direction starts as Up, unlike
// the None of a blank record.
MapUnit::MapUnit(Item* item)
    : item(item), strength(item->Strength()), miningDirection(DirectionSet::Up) {
  if (item->Kind() == kSupplyKind || item->Kind() == kLeaderKind || item->UnitClass() == kCavalry) {
    flags = UnitFlags::TravelFormation;
  }
}

void MapUnit::Clear() { *this = MapUnit(); }

bool MapUnit::Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version,
                   CharString& error, UnitReadMode mode) {
  CharString path;
  if (!path.ReadWord(in)) return false;
  Item* found = orderOfBattle.FindByPath(path.c_str());
  // Tested before anything is stored: on this refusal the record is unchanged and the stream
  // stands just after the path, with the other fields unread.
  if (IsOrganisation(found)) {
    error = CharString("ID ") + path + " is an Organization and cannot be placed on the map";
    return false;
  }
  item = found;
  facing.Read(in);
  position.Read(in);
  in >> strength >> fatigue >> movementSpent >> counter >> flags;
  // Fields an older text lacks keep the value the record had before. A title type 1 text of
  // version 5, for example, brings the second word but no mining direction.
  if (HasSecondFlagWord(version)) {
    in >> flags2;
    if (HasMiningDirection(version)) miningDirection.Read(in);
  }
  facing = UpWhenNone(facing);
  position = UpWhenNone(position);
  // Must follow the assignment of the item, whose own strength is the limit.
  strength = CheckedStrength(strength, item, mode);
  // The end of the text right after the last field is no failure.
  return !in.fail();
}

bool MapUnit::ReadQuiet(std::istream& in, const OrderOfBattle& orderOfBattle, int version,
                        UnitReadMode mode) {
  CharString ignored;
  return Read(in, orderOfBattle, version, ignored, mode);
}

// The second flag word and the mining direction go out whatever the version, so the text reads
// back in full only with version 11 or later.
void MapUnit::Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
  out << orderOfBattle.PathOf(item) << ' ';
  facing.Write(out) << ' ';
  position.Write(out) << ' ' << strength << ' ' << fatigue << ' ' << movementSpent << ' '
                      << counter << ' ' << (flags & ~uint32_t{UnitFlags::CommittedToMelee}) << ' '
                      << flags2 << ' ';
  miningDirection.Write(out);
}

// The mining direction is left as it was; only the marks say whether work is going on.
void MapUnit::StopWork() {
  flags &= ~uint32_t{UnitFlags::Repairing};
  flags2 &= ~uint32_t{UnitFlags2::MinorOperations};
}

void MapUnit::AboutFace() {
  facing = facing.Opposite();
  StopWork();
}

void MapUnit::TurnClockwise() {
  facing = facing.Clockwise();
  StopWork();
}

void MapUnit::TurnCounterClockwise() {
  facing = facing.CounterClockwise();
  StopWork();
}

void MapUnit::SetDisordered(bool newly) {
  if (!newly) {
    flags2 &= ~uint32_t{UnitFlags2::NewlyDisordered};
  } else if (!Has(UnitFlags::Disordered)) {
    flags2 |= UnitFlags2::NewlyDisordered;
  }
  // Set last, because the test above asks whether the unit was disordered before this call. A unit
  // that already was gets no fresh mark, but keeps one it has.
  flags |= UnitFlags::Disordered;
}

// Leaving the block puts the unit in travel formation. Entering it drops travel formation and the
// march marks, so block and travel never stand together afterwards.
void MapUnit::ToggleBlock() {
  if (Has(UnitFlags::InBlock)) {
    flags &= ~uint32_t{UnitFlags::InBlock};
    flags |= UnitFlags::TravelFormation;
  } else {
    flags &= ~uint32_t{UnitFlags::TravelFormation};
    ClearMarch();
    flags |= UnitFlags::InBlock;
  }
}

void MapUnit::ToggleColumnOfMarch() {
  constexpr uint32_t kLineBreakingMarks =
      UnitFlags::InBlock | UnitFlags::TravelFormation | UnitFlags::ExtendedLine;
  if (Has2(UnitFlags2::ColumnOfMarch)) {
    ClearMarch();
    flags &= ~kLineBreakingMarks;
    flags |= UnitFlags::TravelFormation;
  } else {
    // Travel formation is cleared here, yet the unit still counts as travelling, since
    // IsInTravelMode accepts either mark.
    flags2 |= UnitFlags2::ColumnOfMarch;
    flags &= ~kLineBreakingMarks;
  }
  flags2 &= ~uint32_t{UnitFlags2::OpenOrder};
}

void MapUnit::ClearMarch() {
  flags2 &= ~uint32_t{UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf |
                      UnitFlags2::MarchFollowingHalf};
}

void MapUnit::ToggleTravelMode() {
  if (Has(UnitFlags::TravelFormation)) {
    flags &= ~uint32_t{UnitFlags::TravelFormation};
    // Only cavalry that can open order drops straight into it on leaving travel formation; other
    // units get no mark in its place.
    if (item && item->UnitClass() == kCavalry && item->CanOpenOrder()) {
      flags2 |= UnitFlags2::OpenOrder;
    }
  } else {
    flags2 &= ~uint32_t{UnitFlags2::OpenOrder};
    flags |= UnitFlags::TravelFormation;
  }
  flags &= ~uint32_t{UnitFlags::InBlock};
}

void MapUnit::ToggleOpenOrder() {
  if (Has2(UnitFlags2::OpenOrder)) {
    flags2 &= ~uint32_t{UnitFlags2::OpenOrder};
  } else {
    // Travel formation ends even when the item cannot open order, so for such a unit this call
    // only leaves travel formation and block.
    flags &= ~uint32_t{UnitFlags::TravelFormation};
    if (item && item->CanOpenOrder()) flags2 |= UnitFlags2::OpenOrder;
  }
  flags &= ~uint32_t{UnitFlags::InBlock};
}

void MapUnit::MountLadder() {
  if (!Has2(UnitFlags2::LadderReady)) return;
  flags2 &= ~uint32_t{UnitFlags2::LadderReady};
  flags2 |= UnitFlags2::OnLadder;
}

void MapUnit::SetMining(DirectionSet direction) {
  if (!item || !item->IsSapper()) return;
  // Work starts only from rest and with a valid direction. A second call stops it whatever
  // direction is given, and so does an invalid direction.
  if (!Has2(UnitFlags2::MinorOperations) && direction.IsValid()) {
    flags2 |= UnitFlags2::MinorOperations;
    miningDirection = direction;
  } else {
    flags2 &= ~uint32_t{UnitFlags2::MinorOperations};
    miningDirection = DirectionSet(DirectionSet::None);
  }
}

bool MapUnit::HasQualityBonus() const {
  return item && item->HasQualityBonus() && !Has(UnitFlags::SkirmisherPart);
}

bool MapUnit::IsInTravelMode() const {
  return Has(UnitFlags::TravelFormation) || Has2(UnitFlags2::ColumnOfMarch);
}

bool MapUnit::IsInfantryInLine() const {
  return item && item->UnitClass() == kInfantry &&
         !Has(UnitFlags::TravelFormation | UnitFlags::SkirmisherPart | UnitFlags::Routed) &&
         !Has2(UnitFlags2::ColumnOfMarch);
}

bool MapUnit::IsShip() const { return item && item->IsShip(); }

int32_t MapUnit::Quality() const {
  if (!item || Has(UnitFlags::PlaceholderLeader)) return 1;
  return item->Quality();
}

CharString MapUnit::Name() const {
  if (!item) return "None";
  if (Has(UnitFlags::PlaceholderLeader)) {
    return TitleType() == 1 ? "Reserve Leader" : "Col. Anonymous";
  }
  return item->name;
}

bool MapUnit::IsCommandLeader() const {
  return item && item->Kind() == kLeaderKind &&
         (item->IsCommander() ||
          Has(UnitFlags::PlaceholderLeader | UnitFlags::CommandsOrganisationAbove));
}

// The item must not be null. A leader marked for the level above falls back to its own parent when
// that parent is the top of the tree.
const Item* MapUnit::CommandedOrganisation() const {
  const Item* organisation = item->parent;
  if (organisation && Has(UnitFlags::CommandsOrganisationAbove) && organisation->parent) {
    organisation = organisation->parent;
  }
  return organisation;
}

Item* MapUnit::Organisation() const {
  if (!item) return nullptr;
  if (!item->parent) return item;
  if (IsCommandLeader() && Has(UnitFlags::CommandsOrganisationAbove) && item->parent->parent) {
    return item->parent->parent;
  }
  return item->parent;
}

// Climbs to the first level that has a leader, and that level alone decides. If an organisation
// has no leader but its parent has, the parent's commander answers true and those higher up answer
// false.
bool MapUnit::IsCommanderOfOrganisation(const Item* organisation) const {
  if (!IsCommandLeader()) return false;
  const Item* own = CommandedOrganisation();
  for (const Item* level = organisation; level; level = level->parent) {
    if (level->HasLeader()) return level == own;
  }
  return false;
}

bool MapUnit::IsCommanderOf(const Item* other) const {
  return other && IsCommanderOfOrganisation(other->parent);
}

bool MapUnit::IsCommandedBy(const Item* other) const {
  if (!IsCommandLeader() || !other || !other->parent) return false;
  const Item* own = CommandedOrganisation();
  // Starts one level above the other item's own organisation, so the leader of that organisation
  // itself does not count. Unlike the search above, it passes levels that have leaders of their
  // own.
  for (const Item* level = other->parent->parent; level; level = level->parent) {
    if (level == own) return true;
  }
  return false;
}

void MapUnit::MergeStrength(const MapUnit& part) {
  const int64_t total = int64_t{strength} + part.strength;
  if (total > 0) {
    // The products are taken in 64 bits, as they can exceed 32. Strength 300 at fatigue 10 joined
    // by 100 at fatigue 50 gives (3000 + 5000) / 400 = 20. The old strength is needed here, so it
    // is replaced only afterwards.
    const int64_t weighted = int64_t{strength} * fatigue + int64_t{part.strength} * part.fatigue;
    fatigue = static_cast<int32_t>(weighted / total);
  }
  strength = static_cast<int32_t>(total);
}
