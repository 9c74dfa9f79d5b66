#pragma once
// The ground prices of steps, kept per movement kind. Pricing a step over
// the ground re-derives every hexside feature, elevation, bridge and road of
// the step for the mover's class; a search prices each step of a map many
// times over, and the ground changes far less often than that. A table holds
// six prices a hex (one a hexside) for one movement kind and is kept while
// the battle's ground stands still: the first change of terrain, bridges,
// structures or works (or a load) drops them all. A price that reads the
// stacks is marked to be priced at every step instead, so the stacks may
// move without dropping anything.

#include <cstddef>
#include <cstdint>
#include <vector>

// Everything a ground price reads besides the map: the mover's class fields
// and the rules, season and weather it is priced under.
struct MovementKind {
  int32_t nonLeaders = 0;
  int32_t bridgeLoad = 0;
  int32_t boatsWaterCost = 0;
  int32_t shipKind = 0;
  uint32_t facing = 0;
  uint32_t classFlags = 0;
  int32_t side = 0;
  int32_t season = 0;
  int32_t weather = 0;
  uint32_t optionalRules = 0;
  int32_t crossingOccupancy = 0;
  bool columnOfMarchActive = false;
  const void* parameters = nullptr;

  bool operator==(const MovementKind&) const = default;
};

class StepCostTables {
 public:
  // A slot not yet priced.
  static constexpr int32_t kUnpriced = -1;
  // A slot whose price reads the stacks and so is priced at every step.
  static constexpr int32_t kPricedAfresh = -2;
  // At most this many movement kinds are kept; a new one past them starts
  // the tables afresh (a battle moves a handful of kinds at a time).
  static constexpr std::size_t kKeptKinds = 12;

  // Drops every table when the ground's stamp is not the one they were priced under.
  void Renew(uint64_t groundStamp);
  // The table of a movement kind for a map of this many hexes: the slot of
  // the step from a hex in direction d is hex x 6 + d.
  std::vector<int32_t>& TableOf(const MovementKind& kind, std::size_t hexes);
  // Forgets every price, as a change of the ground does.
  void Clear();
  std::size_t KindsKept() const { return tables.size(); }

 private:
  struct Table {
    MovementKind kind;
    std::vector<int32_t> prices;
  };
  uint64_t stamp = 0;
  std::vector<Table> tables;
  // The table asked for last: a search asks for one kind step after step.
  std::size_t lastTable = 0;
};
