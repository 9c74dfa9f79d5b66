#pragma once
// The scenario's schedules: reinforcements that arrive (section 2 of the
// scenario text), organisations released from their fixed places (section 4)
// and items withdrawn from the battle (section 17). Each record reads and
// writes the fields after its section code; the dates are the earliest turn
// on which the event may happen, the chances percent per turn.

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "Base/Date.h"
#include "Base/HexCoor.h"
#include "Units/Records/RecordBounds.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/Records/ReinforcementGroup.h"

// An alternate hex at which a reinforcement may enter, with its percentage.
struct EntryHex {
  HexCoor hex;
  int32_t value = 0;

  EntryHex() = default;
  EntryHex(HexCoor hex, int32_t value) : hex(hex), value(value) {}
  EntryHex(int column, int row, int32_t value) : hex(column, row), value(value) {}

  // "c r value"; false for a failed stream or a hex off the map.
  bool Read(std::istream& in, const RecordBounds& bounds);
  void Write(std::ostream& out) const;
};

// Versions from which a reinforcement record carries its delay and its
// entry hexes.
constexpr int kReinforcementDelayVersion = 6;
constexpr int kEntryHexesVersion = 7;

template <class Unit>
struct ScenarioReinforcement {
  ReinforcementGroup<Unit> group;
  Date date;            // the earliest arrival
  int32_t chance = 0;   // percent per turn
  int32_t delay = 0;    // 0..10, raised each turn the arrival roll fails
  std::vector<EntryHex> entryHexes;

  ScenarioReinforcement() = default;
  // A new entry of the schedule: it has not been delayed yet.
  ScenarioReinforcement(const ReinforcementGroup<Unit>& group, const Date& date, int32_t chance,
                        const std::vector<EntryHex>& entryHexes)
      : group(group), date(date), chance(chance), entryHexes(entryHexes) {}

  // "date chance delay group    n" and a line end, then per entry hex four
  // blanks, "c r value" and a line end; the section writer ends the record
  // with one more line end.
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
    date.Write(out) << ' ' << chance << ' ' << delay << ' ';
    group.Write(out, orderOfBattle);
    out << "    " << entryHexes.size() << '\n';
    for (const EntryHex& entry : entryHexes) {
      out << "    ";
      entry.Write(out);
      out << '\n';
    }
  }

  // False for a failed stream, a group that fails to read, or an arrival
  // or entry hex off the map. Older files lack the delay and the entry hexes.
  // Further arguments go to the units' reader.
  template <class... UnitReadOptions>
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version,
            const RecordBounds& bounds, UnitReadOptions... options) {
    entryHexes.clear();
    delay = 0;
    date.Read(in);
    in >> chance;
    if (version >= kReinforcementDelayVersion) in >> delay;
    if (!in || !group.Read(in, orderOfBattle, version, options...) || !bounds.IsOnMap(group.hex)) return false;
    if (version < kEntryHexesVersion) return true;
    int32_t count = 0;
    if (!(in >> count)) return false;
    for (int32_t i = 0; i < count; ++i) {
      EntryHex entry;
      if (!entry.Read(in, bounds)) return false;
      entryHexes.push_back(entry);
    }
    return true;
  }
};

// Frees an organisation from its fixed places, or fixes it.
struct ReleaseRecord {
  static constexpr uint32_t kFixInstead = 0x1;
  static constexpr int kFlagsVersion = 9;

  Date date;
  int32_t chance = 100;
  Item* organisation = nullptr;
  uint32_t flags = 0;

  ReleaseRecord() = default;
  ReleaseRecord(const Date& date, int32_t chance, Item* organisation, uint32_t flags)
      : date(date), chance(chance), organisation(organisation), flags(flags) {}

  // "date chance path flags" (flags from version 9); false for a failed
  // stream or a path that names nothing.
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version);
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const;
};

// Takes an organisation or a unit out of the battle.
struct WithdrawalRecord {
  Date date;
  int32_t chance = 100;
  Item* item = nullptr;

  WithdrawalRecord() = default;
  WithdrawalRecord(const Date& date, int32_t chance, Item* item) : date(date), chance(chance), item(item) {}

  // "date chance path"; false for a failed stream or a path that names nothing.
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle);
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const;
};
