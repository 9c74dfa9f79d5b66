#include "Scenario/Scenario/Scenario.h"

CharString Scenario::BuildBreastworks(List<HexCoor>&) { return CharString(); }

CharString Scenario::UseArcherStakes(List<HexCoor>&) { return CharString(); }

CharString Scenario::ClearUnmannedLadders(List<HexCoor>&) { return CharString(); }

CharString Scenario::RepairStructures(List<HexCoor>&) { return CharString(); }

CharString Scenario::SapperAndBridgeDamage(List<HexCoor>&) { return CharString(); }

CharString Scenario::SetUpBatteries(List<HexCoor>&) { return CharString(); }

CharString Scenario::RecrewBatteries(List<HexCoor>&) { return CharString(); }
