#pragma once
// The computer opponent's scripts: timed orders that send an organisation to
// defend or attack an objective hex. A scenario carries one or more; when a
// new game starts one is drawn by the scripts' weights and the others lose
// their orders. The scripts end the scenario text (its trailer).

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "Base/Date.h"
#include "Base/HexCoor.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/Records/RecordBounds.h"
#include "addons/CharString.h"
#include "addons/List.h"
#include "addons/Random.h"

// No scenario needs more scripts than this (their weights share 100
// percent); a larger count in a file is damage, not a battle.
constexpr int32_t kMaxAIScripts = 100;
// The version from which a script carries its weight.
constexpr int kScriptWeightVersion = 14;

struct ScriptOrder {
  Item* organisation = nullptr;  // none allowed
  Date date;
  HexCoor hex;                   // the objective hex
  int32_t orderType = 0;         // read by the computer opponent
  int32_t number = 0;            // 1-based place among the script's orders; not stored

  // "path date c r type"; the path may name nothing. False for a failed stream.
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle);
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const;

  // Pulls the hex onto the map; (-1, -1) means no hex and stays.
  void ClampToMap(const RecordBounds& bounds);

  // The editor's sort order: earlier date, smaller number, the organisation
  // of the lower side, a leader or unit before an organisation, a containing
  // organisation before what it contains, then the name byte by byte.
  bool IsBefore(const ScriptOrder& other) const;
};

// The order type's short code: 0 "DX", 1 "D", 3 "A", 4 "AX", else "N".
const char* ScriptOrderTypeCode(int32_t type);

struct AIScript {
  List<ScriptOrder> orders;
  CharString name;
  uint32_t weight = 100;  // percent; all scripts' weights are drawn against

  // "n weight name" on one line, then one order per line. Orders whose path
  // names nothing are dropped; the others are numbered 1, 2, ... False for a
  // failed stream.
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version);
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const;

  // --- The scenario editor's edits ---
  void ClearOrders() { orders.Clear(); }
  // Removes the order at the 1-based position; false when there is none.
  bool RemoveOrder(int position);
  // Inserts the order before the first order it goes before (IsBefore), else
  // at the end; answers its 1-based position.
  int InsertOrder(const ScriptOrder& order);
  // Puts the orders into IsBefore's order, orders that tie keeping theirs;
  // false when they were in order already (nothing moved).
  bool SortOrders();
  // Numbers the orders 1, 2, ... in list order.
  void NumberOrders();
  // One above the largest number of the script's orders (1 when it has
  // none): a new order so numbered follows the orders of its date-time.
  int32_t NextOrderNumber() const;
};

// "AI Script #%d" with the number.
CharString DefaultScriptName(int number);

// Reads the trailer: "count selected", then the scripts. Refuses a failed
// stream and a count below 1 or above kMaxAIScripts; a selection that names
// no script becomes 0. Order hexes are pulled onto the map, empty names get
// their default, and files before version 14 share the weights evenly. The
// scripts change only when the whole trailer reads.
bool ReadAIScripts(std::istream& in, const OrderOfBattle& orderOfBattle, int version,
                   const RecordBounds& bounds, std::vector<AIScript>& scripts, int32_t& selected);
void WriteAIScripts(std::ostream& out, const OrderOfBattle& orderOfBattle,
                    const std::vector<AIScript>& scripts, int32_t selected);

// The choice a new game makes with a draw of 1..100: the first script whose
// running sum of weights reaches the draw; when the weights fall short the
// selection stays. Every other script loses its orders (names and weights
// stay).
void SelectAIScript(std::vector<AIScript>& scripts, int32_t& selected, int32_t draw);
// The same with a draw of 1..100 from the generator (the battle's linear
// congruential one, so that every player draws alike).
void SelectAIScript(std::vector<AIScript>& scripts, int32_t& selected, RandomSC& generator);
