// The steps that open a side's movement phase: reinforcements arrive,
// organisations are released or fixed, withdrawals are announced and carried
// out, and the hex state words start afresh.

#include <string>
#include <vector>

#include "Units/Forces/Forces.h"
#include "Units/Forces/RandomDraws.h"

namespace {

// Reports name at most this many withdrawals of one kind; the next one adds
// a closing line and the rest nothing.
constexpr int kListedWithdrawals = 9;
// Withdrawals this close are announced before they happen.
constexpr int32_t kWithdrawalNoticeHours = 24;
// Each failed draw adds 1 to the delay until it reaches this, and the delay counts towards the
// chance: a reinforcement with chance 50 and no delay stands at 60 after ten failures and rises no
// further.
constexpr int32_t kMaxArrivalDelay = 10;

std::string NameLine(const Item* item) { return std::string("    ") + item->name.c_str() + "\n"; }

// Collects the lines of one kind of withdrawal notice, counting from 0.
class WithdrawalNotices {
 public:
  // Only the pointer is kept, so the text must outlive this object; the callers pass string
  // literals.
  explicit WithdrawalNotices(const char* overflowLine) : overflowLine(overflowLine) {}

  // The line of the next notice, after `heading` when that is not empty.
  void Add(const std::string& heading, const Item* item) {
    // Counts 0 to 8 are listed, the tenth call appends the closing line, and from the eleventh on
    // only the count rises.
    if (count < kListedWithdrawals) {
      text += heading + NameLine(item);
    } else if (count == kListedWithdrawals) {
      text += overflowLine;
    }
    ++count;
  }
  // Lets the caller know whether a heading would still be printed before it notes that heading as
  // used.
  bool IsListing() const { return count < kListedWithdrawals; }

  std::string text;

 private:
  const char* overflowLine;
  int count = 0;
};

}  // namespace

// Outside the movement phase nothing happens and the lists stay as they were passed. Otherwise the
// steps append to them, and changed gathers the hexes of releases, withdrawals and nonzero state
// words alike, so a hex may appear more than once.
CharString Forces::PhaseStartReport(List<Placement>& placements,
                                    List<int32_t>& releasedPositions,
                                    List<int32_t>& withdrawnPositions, List<HexCoor>& changed,
                                    List<CasualtyRecord<MapUnit>>& withdrawnCasualties) {
  if (phase != MovementPhase) return "";
  CharString report = ArriveReinforcements(placements);
  report += ReleaseUnits(releasedPositions, changed);
  report += WithdrawalReport(withdrawnPositions, changed, withdrawnCasualties);
  CollectFiredOnHexes(changed);
  return report;
}

CharString Forces::ArriveReinforcements(List<Placement>& placements) {
  bool anyArrived = false;
  for (auto* node = reinforcements.first; node;) {
    // Taken before the body runs, because ArriveScheduled removes the node from the list.
    auto* next = node->next;
    ScheduledReinforcement& reinforcement = node->value;
    if (DateNotAfter(reinforcement.date, *this) && reinforcement.group.Side() == side) {
      const int32_t draw = RandomInt(100, false);
      // With chance 40 and delay 3, a draw of 43 or less brings the group in.
      if (reinforcement.chance + reinforcement.delay >= draw) {
        Placement placement;
        // Position and entry hex are read while the node is still in the schedule; after
        // ArriveScheduled it has neither.
        placement.position = reinforcements.IndexOf(node);
        placement.hex = DrawEntryHex(reinforcement);
        placements.Append(placement);
        ArriveScheduled(node, placement.hex.column, placement.hex.row);
        anyArrived = true;
      } else if (reinforcement.delay < kMaxArrivalDelay) {
        ++reinforcement.delay;
      }
    }
    node = next;
  }
  return anyArrived ? "***** Reinforcements have arrived *****\n" : "";
}

// A -1 in either coordinate keeps the group's own hex. A group without units is dropped from the
// schedule without joining the arrivals.
void Forces::ArriveScheduled(ListNode<ScheduledReinforcement>* reinforcement, int column,
                             int row) {
  if (!reinforcement) return;
  ArrivedGroup& group = reinforcement->value.group;
  if (column != -1 && row != -1) group.hex = HexCoor(column, row);
  // Must come before Remove, as group is a reference into the node being removed.
  if (!group.units.IsEmpty()) GetReinforcementList(group.Side()).Append(group);
  reinforcements.Remove(reinforcement);
}

// Adds up the entry values until they reach the draw. With values 30 and 50, a draw of 30 picks
// the first hex, 31 to 80 the second, and 85 falls through to the group's own hex.
HexCoor Forces::DrawEntryHex(const ScheduledReinforcement& reinforcement) {
  const int32_t draw = RandomInt(100, false);
  int32_t sum = 0;
  for (const EntryHex& entry : reinforcement.entryHexes) {
    sum += entry.value;
    if (sum >= draw) return entry.hex;
  }
  return reinforcement.group.hex;
}

CharString Forces::ReleaseUnits(List<int32_t>& releasedPositions, List<HexCoor>& changed) {
  std::string releasedText, fixedText;
  List<Item*> released, fixed;
  for (auto* node = releases.first; node;) {
    auto* next = node->next;
    const ReleaseRecord& record = node->value;
    // The draw comes last, so only due records of this side use one up. A record that fails its
    // draw stays in the list for the next call.
    if (DateNotAfter(record.date, *this) && record.organisation &&
        NationSide(record.organisation->nation) == side &&
        record.chance >= RandomInt(100, false)) {
      const bool fixes = (record.flags & ReleaseRecord::kFixInstead) != 0;
      (fixes ? fixedText : releasedText) += NameLine(record.organisation);
      (fixes ? fixed : released).Append(record.organisation);
      // The index is taken just before the removal and so allows for earlier ones: if the first
      // two records both go, the list receives 1 and 1.
      releasedPositions.Append(releases.IndexOf(node));
      releases.Remove(node);
    }
    node = next;
  }
  SetFixedMark(released, changed, true);
  SetFixedMark(fixed, changed, false);
  std::string text;
  if (!releasedText.empty()) text += "***** Units that have been released *****\n" + releasedText;
  if (!fixedText.empty()) text += "***** Units that have been fixed *****\n" + fixedText;
  return text;
}

// Sorts this side's records into three: still ahead, due but failing the draw, and carried out.
// Only the last are removed; a due record whose withdrawal does not succeed stays without a line.
CharString Forces::WithdrawalReport(List<int32_t>& withdrawnPositions, List<HexCoor>& changed,
                                    List<CasualtyRecord<MapUnit>>& withdrawnCasualties) {
  WithdrawalNotices coming("*** Other withdrawals within 24 hours ***\n");
  WithdrawalNotices pending("*** Other withdrawals pending ***\n");
  std::string withdrawnText;
  const Date* headingDate = nullptr;
  std::vector<ListNode<WithdrawalRecord>*> done;
  for (auto* node = withdrawals.first; node; node = node->next) {
    WithdrawalRecord& record = node->value;
    if (!record.item || NationSide(record.item->nation) != side) continue;
    if (DateBefore(*this, record.date)) {
      const int32_t hours = HoursBetween(record.date, *this);
      if (hours > kWithdrawalNoticeHours) continue;
      std::string heading;
      // One heading serves consecutive records of the same date, and none is spent on a notice
      // past the listing limit.
      if (coming.IsListing() && (!headingDate || Date::Differs(*headingDate, record.date))) {
        heading = "*** Withdrawal in " + std::to_string(hours) + " hours for ***\n";
        headingDate = &record.date;
      }
      coming.Add(heading, record.item);
    } else if (!(record.chance / 100.0 > RandomDraw(false))) {
      pending.Add("", record.item);
    } else if (WithdrawOrganisation(record.item, changed, withdrawnCasualties)) {
      record.chance = 100;
      // Nothing is unlinked during this loop, so these positions, unlike those of ReleaseUnits,
      // all refer to the list as it stood at the start.
      withdrawnPositions.Append(withdrawals.IndexOf(node));
      withdrawnText += NameLine(record.item);
      done.push_back(node);
    }
  }
  // Removal waits until here because headingDate points into a record of the list.
  for (auto* node : done) withdrawals.Remove(node);
  std::string text;
  if (!pending.text.empty()) text += "*** Withdrawal is pending for ***\n" + pending.text;
  text += coming.text;
  if (!withdrawnText.empty()) text += "*** Units that have been withdrawn ***\n" + withdrawnText;
  return text;
}

// Reports through changed, one entry per hex however many units were freed there; the returned
// text is always empty.
CharString Forces::ReleaseSpottedFixedUnits(List<HexCoor>& changed) {
  constexpr uint32_t kSpottedWhileFixed = UnitFlags::Fixed | UnitFlags::SpottedFixed;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row) || GetSpotState(column, row) != 1) continue;
      bool released = false;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (NationSide(unit.item->nation) != side) continue;
        // Both marks must be set; a unit that is fixed but not marked as spotted stays fixed.
        if ((unit.flags & kSpottedWhileFixed) != kSpottedWhileFixed) continue;
        unit.flags &= ~kSpottedWhileFixed;
        released = true;
      }
      if (released) changed.Append(HexCoor(column, row));
    }
  }
  return "";
}

// Reads and resets in one pass: word is a reference into the grid, so a second call finds nothing
// until a state word is set again.
void Forces::CollectFiredOnHexes(List<HexCoor>& hexes) {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      uint32_t& word = hexState.At(column, row);
      if (word != 0) hexes.Append(HexCoor(column, row));
      word = 0;
    }
  }
}

bool Forces::HasArrivalsToPlace() const {
  // The side is checked before it serves as an index into arrived.
  return phase == MovementPhase && (side == 0 || side == 1) && !arrived[side].IsEmpty();
}
