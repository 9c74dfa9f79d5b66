#pragma once
// The three small modal dialogs that settle a new battle before its scenario
// is read: who plays each side (by hand, under Commander Control, or by the
// computer with or without fog of war), the local side, the advantage and
// the optional rules. "A/I Selection Dialog" is for a game on one computer,
// "Campaign Dialog" for a battle of a campaign, "New Scenario Dialog" for a
// game between two computers. None has a Cancel button: the results are read
// from the controls however the dialog ends, so closing it by its title bar
// still starts the battle with the choices it shows.

#include <cstdint>
#include <string>

#include "xmfc/CSmartDialog.h"

inline constexpr char kChooseDialogTemplate[] = "ChooseDialog";
inline constexpr char kCampaignDialogTemplate[] = "CampaignDialog";
inline constexpr char kNewModemDialogTemplate[] = "NewModemDialog";

// Who plays a side.
enum AIModeChoice : int { kAIManual = 0, kAICommandControl = 1, kAIAutomatic = 2 };

// Adds the three templates once.
void RegisterSetupDialogTemplates();

// What the three dialogs share: the rule word, "Rules..." and "Help".
class SetupDialog : public CSmartDialog {
 public:
  static constexpr int kHelpButton = 9;

  // Runs the dialog; the results come from the controls however it ended.
  int DoModal();
  uint32_t Rules() const { return rules; }

  // "Rules...": the rule dialog on the dialog's rules; OK takes its answer.
  void OnRules();

 protected:
  SetupDialog(const std::string& templateName, wxWindow* parent, uint32_t rules, int rulesButton,
              const char* helpTopic);
  bool IsChecked(int id) const;
  void Check(int id);
  void SetText(int id, const std::string& text);
  // The advantage slider: 0 to 200, a tick every 10, at its middle.
  void InitAdvantage(int sliderId);
  // 100 minus the slider's place: positive toward side A.
  int AdvantageOf(int sliderId) const;
  virtual void TakeResults() = 0;

 private:
  void OnButtonEvent(wxCommandEvent& event);

  uint32_t rules;
  int rulesButton;
  const char* helpTopic;
};

class ChooseDialog : public SetupDialog {
 public:
  static constexpr int kSideAGroup = 101, kSideAFirst = 102, kSideBGroup = 106, kSideBFirst = 107;
  static constexpr int kAdvantageSlider = 111, kRulesButton = 112, kSideALabel = 113, kSideBLabel = 114;

  ChooseDialog(const std::string& templateName, wxWindow* parent, uint32_t rules);
  bool OnInitDialog() override;
  // Both sides' modes and fog flags ("Automatic with FOW" is the automatic
  // mode with the fog flag).
  void GetResults(int modes[2], bool fog[2]) const;
  int Advantage() const { return advantage; }

 private:
  void TakeResults() override;

  int modes[2] = {kAIManual, kAIManual};
  bool fog[2] = {false, false};
  int advantage = 0;
};

class CampaignDialog : public SetupDialog {
 public:
  static constexpr int kManualButton = 102, kCommanderButton = 103, kAutomaticButton = 104, kRulesButton = 105;

  CampaignDialog(const std::string& templateName, wxWindow* parent, uint32_t rules);
  bool OnInitDialog() override;
  // The campaign side's mode.
  int Mode() const { return mode; }

 private:
  void TakeResults() override;

  int mode = kAIManual;
};

class NewModemDialog : public SetupDialog {
 public:
  static constexpr int kSideAButton = 101, kSideBButton = 102, kFogBox = 103, kSideGroup = 104;
  static constexpr int kAdvantageSlider = 106, kRulesButton = 107, kSideALabel = 108, kSideBLabel = 109;

  NewModemDialog(const std::string& templateName, wxWindow* parent, uint32_t rules);
  bool OnInitDialog() override;
  int LocalSide() const { return localSide; }
  // The other side plays under fog of war.
  bool OtherSideFog() const { return otherSideFog; }
  int Advantage() const { return advantage; }

 private:
  void TakeResults() override;

  int localSide = 0;
  bool otherSideFog = false;
  int advantage = 0;
};
