#pragma once
// The "Scenario Header" dialog of the Scenario menu: title, start date and
// phase, side to move, number of turns, victory levels, scale, "A/I Army",
// and per nation of the order of battle its computer-opponent order and
// ammunition. It works on a copy of the header; OK refuses a field without
// a number or with a value the scenario reader would refuse, names it and
// stays open. The command applies the copy only after OK.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Nations.h"
#include "Base/Phase.h"
#include "DateControls.h"
#include "addons/CharString.h"
#include "xmfc/CSmartDialog.h"

class Control;

namespace cvedit {

inline constexpr char kHeaderDialogTemplate[] = "HeaderDialog";

// What the dialog edits, copied out of the game object and back.
struct ScenarioHeader {
  CharString title;
  Phase phase;  // start date, side, phase, turn and number of turns
  std::array<int32_t, 4> victoryLevels{};
  std::array<int32_t, kMaxNations> ammunition{};
  std::array<int32_t, kMaxNations> aiOrders{};
  bool aiArmy = false;
  int32_t scale = 0;

  // The title shown is the display title (the file name for an untitled
  // scenario).
  static ScenarioHeader Of(const Control& game);
  // Stores every value; the A/I flag word becomes 1 or 0 as a whole.
  void ApplyTo(Control& game) const;
};

// The victory levels do not rise with the level.
bool VictoryLevelsDecrease(const std::array<int32_t, 4>& levels);

// A warning about the start date against the orders of the script in use.
struct ScriptDateWarning {
  std::string caption;  // the nation of the order's organisation
  std::string text;
};
// At most one of each kind, in the order the script's orders give them: an
// order dated before the start, an order more than a week after it.
std::vector<ScriptDateWarning> ScriptDateWarnings(const Control& game, const Date& start);

class HeaderDialog : public CSmartDialog {
 public:
  // Template ids.
  static constexpr int kTitle = 101, kYear = 102, kMonth = 103, kDay = 104, kHour = 105, kMinute = 106;
  static constexpr int kPhase = 107, kSide = 108, kTurns = 109, kFirstVictory = 110, kAiArmy = 114;
  static constexpr int kScale = 120, kFirstNationLabel = 121, kFirstOrderList = 151, kFirstAmmunition = 181;
  static constexpr int kFirstSideName = 211, kHelp = 9;
  static constexpr int kNationRows = 20;

  // `nations`: the nations the order of battle holds, in nation order.
  HeaderDialog(wxWindow* parent, const ScenarioHeader& header, std::vector<int> nations);
  ~HeaderDialog() override;

  bool OnInitDialog() override;
  void OnOK() override;

  // Reads the controls into the copy. Empty when every field reads, else
  // the name of the first field refused; that field keeps its old value.
  std::string ReadControls();
  const ScenarioHeader& Values() const { return header; }
  const std::vector<int>& ShownNations() const { return nations; }

 private:
  void FillControls();
  std::string ReadNumbers();

  ScenarioHeader header;
  std::vector<int> nations;
  std::unique_ptr<DateControls> date;
};

}  // namespace cvedit
