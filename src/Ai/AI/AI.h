#pragma once
// The computer opponent's base layer: each side's mode and fog-of-war flag,
// the tuning record, the orders per organisation with their summaries, the
// threat and distance maps of the enemy of the side to move, the current
// order and a scan position that walks its area hex by hex, the approach
// hexes of the movement layer and the order log. The layers above make one
// action per step from the current order and its scan hex.
//
// The layer's work is split by topic: AI.cpp (modes, tuning answers, data
// files, phase hooks), AIMaps.cpp (rebuilding and answering the maps, the
// area threat scan), AIAreas.cpp (order areas and the questions about a
// unit's order), AIScan.cpp (the area and map scans), AILog.cpp (the order
// log). Orders and maps are components of their own: AIOrder,
// AIOrderList, ThreatMaps.

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "Ai/AI/AIOrderList.h"
#include "Ai/AI/AITuning.h"
#include "Ai/AI/ThreatMaps.h"
#include "Units/Column/Column.h"

class AI : public Column {
 public:
  AI();
  ~AI() override;

  // --- Modes and fog of war of both sides ----------------------------------
  int GetAIMode(int side) const override;
  bool HasFogOfWar(int side) const override;
  bool OpponentHasFogOfWar(int side) const override;
  // A side played with fog of war shows its units to the other side only
  // where they are spotted.
  bool HasUnits(int column, int row) const override;
  // -------------------------------------------------------------------------

  // --- Tuning of the computer opponent -------------------------------------
  // Defaults overwritten from "Data/main.ai" once, when the game object is
  // built; never re-read during the game.
  AITuning tuning;
  // Small-scale values are doubled on a small-scale scenario that is not a siege.
  bool IsSmallScaleNotSiege() const;
  int GetAIEngageRange(int side) const override;
  int GetAIThreatLimit(int side) const override;
  int GetAICountLimit(int side) const override;
  int GetAIStepLimit() const override;
  // Adjusted by the type of the current order (see AITuning::OrderPercent).
  int GetAILinePercent() const override;
  int GetAIColumnPercent() const override;
  // The threat maps' limit L: the threat radius, small-scale rule, held to
  // 1..127 (one warning in the engine log when the tuning asks for more).
  int ThreatLimit() const;
  int ApproachRange() const;
  // -------------------------------------------------------------------------

  // --- Threat and distance maps (AIMaps.cpp) -------------------------------
  bool LoadDataFiles(CharString& errorText) override;
  // Surveys the enemy of the side to move: threat grids, then the distance
  // searches (infantry, cavalry, artillery, enemy).
  void RebuildAIMaps() override;
  // Hexes to the nearest source, capped at L; L off the map.
  int GetEnemyThreat(int column, int row) const override;
  int GetCavalryThreat(int column, int row) const override;
  int GetInfantryThreat(int column, int row) const override;
  int GetArtilleryThreat(int column, int row) const override;
  int GetNonSkirmisherThreat(int column, int row) const override;
  // Steps the enemy needs; the largest int off the map or where none reaches.
  int GetEnemyDistance(int column, int row) const override;
  int GetCavalryDistance(int column, int row) const override;
  int GetInfantryDistance(int column, int row) const override;
  int GetArtilleryDistance(int column, int row) const override;
  int GetNearestCombatDistance(int column, int row) const override;
  // The nearest and farthest enemy threat (capped at the approach range)
  // over the hexes where the order's own armed, movable foot and horse
  // stand; into areaMinThreat and areaMaxThreat.
  void ScanAreaThreat(const AIOrder& order);
  int areaMinThreat = INT_MAX;
  int areaMaxThreat = INT_MIN;
  // -------------------------------------------------------------------------

  // --- Orders and areas (AIAreas.cpp) --------------------------------------
  HexCoor GetApproachHex(int column, int row) const override;
  void SetApproachHex(int column, int row, HexCoor hex);
  void ClearApproachHexes();
  void ClearAllOrders();
  void ClearSideOrders(int side);
  // The areas of the side's orders from the hexes the side holds.
  void RecomputeAreas(int side);
  void RecomputeOrderArea(AIOrder& order, int side);
  // The side to move's groups waiting for placement join their orders' areas.
  void AddArrivalAreas();
  // The order of the unit's own item, else of its organisation.
  bool FindOrderOfUnit(const MapUnit& unit, AIOrder& order);
  bool IsAttackOrderFor(const MapUnit& unit);
  bool IsDefendOrderFor(const MapUnit& unit);
  // Whether the side to move may plan a path through the hex.
  bool IsHexKnown(int column, int row) const;
  // -------------------------------------------------------------------------

  // --- Current order and scans (AIScan.cpp) --------------------------------
  // The pattern an order's area is scanned in: the order's sector, or the
  // opposite one when its leader stands on the map and is not leading a march.
  static int ScanCase(const AIOrder& order);
  void StartAreaScan();
  // One hex on in the scan case; (-1, -1) when the area is done.
  void NextAreaHex();
  void StartMapScan();
  void NextMapHex();
  // A seed for tie-breaking draws: the same position gives the same choice.
  uint32_t StepSeed() const;
  // The order whose area is being scanned (kept in orderLists.current).
  AIOrder* CurrentOrder() const {
    return orderLists.current ? &orderLists.current->value : nullptr;
  }
  // -------------------------------------------------------------------------

  // --- Scenario and phase hooks (AI.cpp) -----------------------------------
  // Starts a new battle: the rule layers read and start the scenario, then
  // the computer opponent drops every order and approach hex. A text that
  // does not read leaves the battle, orders included, as it was.
  bool StartScenario(std::istream& in, CharString& report, List<Placement>& placements,
                     List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions,
                     List<HexCoor>& changed);
  // The rule layers' phase steps, then the computer opponent's
  // (FinishPhaseStart) on their report.
  CharString StartPhase(List<HexCoor>& changed, List<HexCoor>& trail, List<Placement>& placements,
                        List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions);
  // The computer opponent's part of starting a scenario: no orders, no
  // approach hexes. Run before the rule layers read and start the scenario.
  void PrepareScenarioStart();
  // The computer opponent's part of starting a phase, after the rule layers'
  // processing gave `phaseReport`: order areas, sort, the first order
  // current and its scan begun. Answers the report, or "" when the side to
  // move plays with fog of war.
  CharString FinishPhaseStart(const CharString& phaseReport);
  // -------------------------------------------------------------------------

  // --- Order log (AILog.cpp) -----------------------------------------------
  // One line in "ai.log" from log level 4 on.
  void LogOrders(const char* stepName, const AIOrder& order);
  // The line LogOrders writes, without the log's prefix.
  std::string OrderLogLine(const char* stepName, const AIOrder& order);
  // -------------------------------------------------------------------------

  AIOrderList orderLists;
  HexCoor scanHex;
  int scanCase = 0;

 protected:
  // 0 a person plays the side, 1 command control, 2 automatic. Written only
  // through Control's mode setters.
  std::array<uint8_t, 2> aiMode{};
  // 1 when the side is played with fog of war.
  std::array<uint8_t, 2> fogOfWar{};

 private:
  void FitAIGridsToMap();
  bool IsOrderUnit(const MapUnit& unit, const Item* organisation) const;
  bool QualifiesForAreaThreat(const MapUnit& unit, const Item* organisation) const;
  int ScaledTuning(int value) const;

  ThreatMaps maps;
  std::vector<HexCoor> approachHexes;
  int approachColumns = 0;
  int approachRows = 0;
  mutable bool threatLimitWarned = false;
};
