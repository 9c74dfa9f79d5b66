#include "Units/Move/Move.h"

#include <cfloat>

#include "Base/HexGeometry.h"

namespace {

// A state of the path graph is the hex index column + row x columns.
HexCoor StateHex(unsigned state, int columns) {
  return HexCoor(static_cast<int>(state % static_cast<unsigned>(columns)),
                 static_cast<int>(state / static_cast<unsigned>(columns)));
}

unsigned HexState(HexCoor hex, int columns) {
  return static_cast<unsigned>(hex.column + hex.row * columns);
}

}  // namespace

Move::Move() = default;

Move::~Move() = default;

// The path layer decides what a step costs; below it no step can be taken.
int Move::StepCost(HexCoor /*from*/, HexCoor /*to*/) { return 0; }

int Move::CostFactor() const { return 1; }

int Move::FindPath(HexCoor /*start*/, HexCoor /*end*/, List<HexCoor>& /*path*/, int& /*cost*/,
                   bool /*useSolver*/, int /*searchKind*/, int /*pathMode*/, bool /*onWall*/,
                   int /*budgetMs*/) {
  return -1;
}

HexCoor Move::ChooseRetreatHex(int /*column*/, int /*row*/, const int* /*positions*/,
                               int /*count*/, bool /*toward*/, bool /*onWall*/,
                               bool /*sameItem*/) {
  return HexCoor();
}

bool Move::ExtraMoveCheck() { return false; }

float Move::EstimateCost(unsigned stateFrom, unsigned stateTo) {
  HexCoor from = StateHex(stateFrom, columns);
  HexCoor to = StateHex(stateTo, columns);
  return static_cast<float>(HexDistance(from.column, from.row, to.column, to.row) * CostFactor());
}

void Move::NeighbourCosts(unsigned state, micropather::StateCostVector& neighbours) {
  const HexCoor hex = StateHex(state, columns);
  HexCoor around[6];
  int count = 0;
  for (int direction = 0; direction < 6; ++direction) {
    if (Neighbour(DirectionSet::FromIndex(direction), hex.column, hex.row, around[count])) {
      // A search meets most hexes here first: their map records are fetched
      // together while the first step is priced, not one after another.
      __builtin_prefetch(&Hex(around[count].column, around[count].row));
      ++count;
    }
  }
  for (int i = 0; i < count; ++i) {
    const int cost = StepCost(hex, around[i]);
    neighbours.push_back({HexState(around[i], columns), cost == 0 ? FLT_MAX : static_cast<float>(cost)});
  }
}

void Move::DescribeState(unsigned /*state*/) {}

void Move::SetUnitMovedCallback(std::unique_ptr<UnitMovedCallback> callback) {
  unitMoved = std::move(callback);
}

void Move::NotifyUnitMoved(HexCoor from, HexCoor to) {
  if (unitMoved) unitMoved->Call(from, to);
}
