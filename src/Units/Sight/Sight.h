#pragma once
// Line of sight between two hexes by the heights of terrain, forts and units,
// and the maximum visibility of the hour and the weather. Built on the map's
// elevations, the parameter table's heights and the daylight tests of Count.
//
// The sight line runs from the viewer's eye to the target hex; an
// intermediate hex blocks when its obstacle reaches above the straight line
// between the two ends. Neither end hex is ever tested. Heights are compared
// in 64 bits: elevations and heights come from files.
//
// Not symmetric: the viewer's eye stands a man (or a fort) above its hex,
// the target only its fort above its own, so a result never holds in reverse.

#include <cstdint>

#include "Units/Retreat/Retreat.h"
#include "addons/CharString.h"

class Sight : public Retreat {
 public:
  // Line of sight further than this is never possible, by day and in any weather.
  static constexpr int kDaylightVisibility = 80;
  static constexpr const char* kRangeExceeded = "Range exceeds maximum visibility";
  static constexpr const char* kBlockedByTerrain = "Line-Of-Sight is blocked by terrain";
  static constexpr const char* kBlockedByUnits = "Line-Of-Sight is blocked by units";
  static constexpr const char* kGeneralFailure = "Failure of general LOS algorithm";

  Sight();
  ~Sight() override;

  // Whether the viewer hex sees the target hex. With `report` a failure
  // leaves its reason in `losMessage`. Leaves `blockingHex` at the hex that
  // blocked, or at (-1, -1).
  bool LineOfSight(int fromColumn, int fromRow, int toColumn, int toRow, bool report);
  // LineOfSight without a report, never leaving a blocking hex behind.
  bool IsInLineOfSight(int fromColumn, int fromRow, int toColumn, int toRow) override;
  // In hexes: twilight or night by the clock, lowered (never raised) by the weather.
  int MaxVisibility() const;
  // The target hex's height over the viewer's eye.
  int HeightDelta(int fromColumn, int fromRow, int toColumn, int toRow) const;
  // Whether the sight line from the viewer to a target `distance` hexes away
  // and `heightDelta` above the eye passes over the intermediate hex; a
  // block records the hex (and, while reporting, the reason).
  bool PassesHex(int fromColumn, int fromRow, int hexColumn, int hexRow, int distance,
                 int heightDelta);

  // Text of the last failed test, written only while `reportLos` is set.
  CharString losMessage;
  // While set any hex with units may block; otherwise only hexes for which
  // HasUnits answers true (the computer opponent may narrow that).
  bool unitsAlwaysBlock = false;
  // The last test passed a hex of skirmishers only that would have blocked
  // at man height; fire resolution reads it.
  bool screenedBySkirmishers = false;
  bool reportLos = false;
  // The hex that blocked the last test; (-1, -1) when none was recorded.
  HexCoor blockingHex;

 private:
  // The test in 64 bits, from the viewer's eye of the line being traced.
  bool PassesHex64(int fromColumn, int fromRow, int hexColumn, int hexRow, int64_t distance,
                   int64_t heightDelta);
  // A hex's ground, which intact structures stand on it and how high the
  // first of wall, gate and tower reaches.
  struct HexHeights {
    int64_t ground = 0;
    int64_t structure = 0;
    bool wall = false;
    bool gate = false;
    bool tower = false;
  };
  HexHeights HeightsOf(int column, int row) const;
  int64_t EyeHeight(int column, int row) const;
  // The ground and the intact fort structure of the hex (no man height).
  int64_t StructureHeight(int column, int row) const;
  int64_t HeightDelta64(int fromColumn, int fromRow, int toColumn, int toRow) const;
  // Records the blocking hex and, while reporting, the reason.
  void Block(const char* reason, int column, int row);
  void Fail(const char* reason);

  // The eight fixed tracers and the general stepper.
  bool TraceColumnDown(int fromColumn, int fromRow, int toRow, int64_t distance, int64_t height);
  bool TraceColumnUp(int fromColumn, int fromRow, int toRow, int64_t distance, int64_t height);
  bool TraceRowSpineRight(int fromColumn, int fromRow, int toColumn, int64_t distance,
                          int64_t height);
  bool TraceRowSpineLeft(int fromColumn, int fromRow, int toColumn, int64_t distance,
                         int64_t height);
  bool TraceSpineDownRight(int fromColumn, int fromRow, int toColumn, int64_t distance,
                           int64_t height);
  bool TraceSpineDownLeft(int fromColumn, int fromRow, int toColumn, int64_t distance,
                          int64_t height);
  bool TraceSpineUpRight(int fromColumn, int fromRow, int toColumn, int64_t distance,
                         int64_t height);
  bool TraceSpineUpLeft(int fromColumn, int fromRow, int toColumn, int64_t distance,
                        int64_t height);
  bool TraceGeneral(DirectionSet direction, int fromColumn, int fromRow, int toColumn, int toRow,
                    int64_t distance, int64_t height);
  // The shared bodies: along a row spine, and along a 60-degree spine.
  bool TraceRowSpine(int fromColumn, int fromRow, int toColumn, int columnStep, int64_t distance,
                     int64_t height);
  bool TraceDiagonalSpine(int fromColumn, int fromRow, int toColumn, int columnStep,
                          bool downward, int64_t distance, int64_t height);
  // PassesHex, where a hex off the map never blocks.
  bool PassesOrOffMap(int fromColumn, int fromRow, int column, int row, int64_t distance,
                      int64_t height);

  // The viewer's eye height of the line being traced, found once per line.
  int64_t lineEye = 0;
};
