#pragma once
// Moves by column: a formation of one organisation moves one hex on a single
// order. In the shift mode every hex of the column steps once in the
// direction of the order; in the follow mode the column follows its head,
// each group stepping into the hex the group before it left. Every step is
// an ordinary move of the Move layer with all its rules and refusals.
// The window starts a column move and then continues it one group per call.

#include <functional>
#include <string>
#include <vector>

#include "Units/MinPath/MinPath.h"

class Column : public MinPath {
 public:
  enum Formation : int {
    kNoFormation = 0,
    kColumnFormation = 1,
    kLineFormation = 2,
    kSkirmishFormation = 3,
    kBlockFormation = 4,
    kColumnOfMarchFormation = 5,
    kOpenOrderFormation = 6,
  };

  Column();
  ~Column() override;

  // Moves the first group from the leading hex into the adjacent target; the
  // report is "" on success, else the refusal.
  void StartColumnMove(CharString& report, HexCoor leading, HexCoor target, const int32_t* positions,
                       int count, bool follow, bool takeLeaders, std::string& message,
                       CharString& ladderReport);
  // Moves the next group. `left` and `entered` name the two hexes to repaint;
  // `count` grows by every group that moves out of the ordered target; `done`
  // is set when nothing is left to move.
  void ContinueColumnMove(CharString& report, HexCoor& left, HexCoor& entered, bool& moved,
                          int& count, bool& done, std::string& message, CharString& ladderReport);

  static bool IsInFormation(const MapUnit& unit, int formation);
  // The one formation the column organisation has in the hex (or, when it has
  // none there, around it); kNoFormation when none or several.
  int ColumnFormationOf(HexCoor hex, int side) const;
  // A bridge of strength 150 or more, or a road of any kind across the hexside.
  bool HasRoadConnection(HexCoor from, HexCoor to) const;
  bool HasMarchUnit(HexCoor hex) const;

  const std::vector<HexCoor>& ColumnHexes() const { return columnHexes; }
  int ColumnFormation() const { return formation; }

 private:
  struct MovedItem {
    const Item* item;
    HexCoor hex;
  };

  bool IsInColumnOrganisation(const MapUnit& unit) const;
  void CollectColumnHexes(HexCoor hex, int side);
  void AddHexLeaders(std::vector<int32_t>& positions, bool organisationTest) const;
  // Keeps the leaders and the first non-leader.
  void CutAtFirstUnit(HexCoor hex, std::vector<int32_t>& positions) const;
  bool TakeSelection(const int32_t* positions, int count, int side, CharString& report);
  void MoveFirstGroup(CharString& report, std::vector<int32_t> positions, std::string& message,
                      CharString& ladderReport);
  void MoveNextGroup(CharString& report, HexCoor& left, HexCoor& entered, bool& moved, int& count,
                     bool& done, std::string& message, CharString& ladderReport);
  void MoveMarchColumn(CharString& report, HexCoor& entered, bool& moved, bool& done,
                       std::string& message, CharString& ladderReport);
  void MoveWholeStack(CharString& report, std::string& message, CharString& ladderReport);
  std::vector<int32_t> SelectLeadersAnd(HexCoor hex, bool firstOnly,
                                        const std::function<bool(const MapUnit&)>& takes) const;
  std::vector<int32_t> SelectGroup(HexCoor hex, bool road) const;
  std::vector<int32_t> SelectOrgGroup(HexCoor hex) const;
  // The unit can still pay the terrain cost of the step.
  bool CanAffordStep(const MapUnit& unit, HexCoor from, HexCoor to);
  int AffordableStepCost(const MapUnit& unit, HexCoor from, HexCoor to);
  bool HasMovedInto(const Item* item, HexCoor hex) const;
  void FaceLeadersAlong(HexCoor hex);
  CharString MoveGroup(HexCoor from, HexCoor to, std::vector<int32_t> positions,
                       std::string& message, CharString& ladderReport);

  const Item* columnOrganisation = nullptr;
  const Item* groupOrganisation = nullptr;
  HexCoor currentHex;
  HexCoor columnTargetHex;
  DirectionSet columnFacing;
  DirectionSet columnDirection;
  int formation = kNoFormation;
  bool followMode = false;
  std::vector<MovedItem> movedItems;
  std::vector<HexCoor> leftHexes;
  std::vector<HexCoor> columnHexes;
  std::vector<HexCoor> retriedHexes;
};
