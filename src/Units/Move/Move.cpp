#include "Units/Move/Move.h"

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

float Move::EstimateCost(unsigned /*stateFrom*/, unsigned /*stateTo*/) { return 0.0f; }

void Move::NeighbourCosts(unsigned /*state*/, micropather::StateCostVector& /*neighbours*/) {}

void Move::DescribeState(unsigned /*state*/) {}

void Move::SetUnitMovedCallback(std::unique_ptr<UnitMovedCallback> callback) {
  unitMoved = std::move(callback);
}

void Move::NotifyUnitMoved(HexCoor from, HexCoor to) {
  if (unitMoved) unitMoved->Call(from, to);
}
