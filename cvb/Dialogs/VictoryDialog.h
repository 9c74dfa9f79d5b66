#pragma once
// The victory conditions as they stand: each side's losses and what they
// are worth, the first side's objective points, the scenario's four levels,
// the total and the level it reaches. With the rule "Victory Points for
// Leader Casualties" the leader rows are shown and counted.

#include <string>

#include "Units/Forces/TurnRecords.h"
#include "xmfc/CSmartDialog.h"

class Control;

inline constexpr char kVictoryTemplate[] = "VictoryDialog";
inline constexpr char kVictoryLeaderTemplate[] = "VictoryLeader";

// The figures the dialog shows, read from the battle.
struct VictoryFigures {
  SideTotals totals;
  int firstSide = 0;
  int objectivePoints = 0;
  int levels[4] = {};
  long total = 0;
  std::string outcome;
};
VictoryFigures ReadVictoryFigures(const Control& game);

class VictoryDialog : public CSmartDialog {
 public:
  VictoryDialog(wxWindow* parent, const Control& game);
  bool OnInitDialog() override;
  bool ShowsLeaders() const { return leaderRows; }
  // The text of a control (for its tests and a person looking at it).
  std::string ControlText(int id) const;

 private:
  void SetText(int id, const std::string& text);

  const Control& game;
  bool leaderRows;
};
