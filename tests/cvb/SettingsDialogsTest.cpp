// The optional-rules dialog (read-only and editable) and the volume sliders.
#include <wx/checkbox.h>

#include "DialogScript.h"
#include "FrameFixture.h"
#include "addons/GameOptions/GameSettings.h"
#include "cvb/Dialogs/RuleDialog.h"
#include "cvb/Dialogs/RuleHelpTexts.h"
#include "cvb/Dialogs/VolumeDialog.h"
#include "xdx/SoundSoLoud.h"
#include "xmfc/DialogTemplate.h"

namespace {

// Drives the two settings dialogs by sending them the events a user's clicks would cause, then
// checks the values they leave behind. The rule tests script the answer first, run the dialog
// modally and read RuleMask afterwards; a rule's bit number is its box number less 101. The volume
// test keeps its dialog modeless and hidden, moves one slider and watches the options, the audio
// core and the frame's probe.
constexpr uint32_t kDefaultRules = 0x0EF97FAA;
// These two exclude each other. 0x20 is bit 5, box 106, and 0x40000 is bit 18, box 119; the
// default mask has the first set and the second clear.
constexpr uint32_t kPartialRetreats = 0x20, kNoMeleeEliminations = 0x40000;

wxCheckBox* Box(wxDialog* dialog, int id) { return dynamic_cast<wxCheckBox*>(dialog->FindWindow(WxIdOf(id))); }

// A click as the toolkit delivers it: the box flips, then reports.
void Click(wxDialog* dialog, int id) {
  wxCheckBox* box = Box(dialog, id);
  ASSERT_NE(box, nullptr) << id;
  // SetValue sends no event, so the box is flipped first and the event follows; a handler that
  // reads the box then sees its new state.
  box->SetValue(!box->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  dialog->ProcessWindowEvent(event);
}

void Press(wxDialog* dialog, int id) {
  wxCommandEvent event(wxEVT_BUTTON, WxIdOf(id));
  event.SetEventObject(dialog->FindWindow(WxIdOf(id)));
  dialog->ProcessWindowEvent(event);
}

}  // namespace

using RuleDialogTest = FrameTest;

TEST_F(RuleDialogTest, ShowsEachRuleBitInItsBoxWithItsHelpAndDropsTheUnusedBit) {
  DialogScript script;
  script.Then([](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), "Optional Rules Dialog");
    EXPECT_EQ(dialog->FindWindow(WxIdOf(101)), nullptr);
    // Boxes 102 to 128 stand for bits 1 to 27. Bit 0 would be box 101, which must not exist.
    for (int id = 102; id <= 128; ++id) {
      wxCheckBox* box = Box(dialog, id);
      EXPECT_TRUE(box && box->GetValue()) << id;
    }
    // Box 126 (bit 0x2000000) carries help text 1723, out of bit order.
    EXPECT_EQ(Box(dialog, 126)->GetToolTipText().utf8_string(), RuleHelpText(1723));
    EXPECT_EQ(Box(dialog, 124)->GetToolTipText().utf8_string(), RuleHelpText(1724));
    return wxID_OK;
  });
  RuleDialog dialog(kRuleDialogTemplate, frame, 0xFFFFFFFF, false);
  EXPECT_EQ(dialog.DoModal(), 1);
  // Only bits with a box come back: from 0xFFFFFFFF, bit 0 and bits 28 to 31 are lost, which
  // leaves 0x0FFFFFFE.
  EXPECT_EQ(dialog.RuleMask(), 0x0FFFFFFEu);
  EXPECT_TRUE(script.Done());
}

TEST_F(RuleDialogTest, ReadOnlyClicksAndDefaultOnlyExplain) {
  DialogScript script;
  script.Then([](wxDialog* dialog) {
    Click(dialog, 103);
    Click(dialog, 106);
    Press(dialog, RuleDialog::kDefaultButton);
    return wxID_OK;
  });
  // The start is 0x30. If the clicks counted, box 103 would add 0x4 and box 106 would take away
  // 0x20, giving 0x14, so an unchanged mask proves both were refused.
  const uint32_t battleRules = kPartialRetreats | 0x10;
  RuleDialog dialog(kRuleDialogTemplate, frame, battleRules, true);
  dialog.DoModal();
  EXPECT_EQ(dialog.RuleMask(), battleRules);
  // One message for each of the two clicks and one for Default.
  ASSERT_EQ(ui.shown.size(), 3u);
  for (const auto& box : ui.shown) {
    EXPECT_EQ(box.text, "Optional rules can only be changed at the beginning of a scenario");
    EXPECT_EQ(box.caption, "Optional Rule Dialog");
  }
}

TEST_F(RuleDialogTest, EditableRulesExcludeEachOtherAndDefaultRestoresTheDefaultMask) {
  struct Case {
    const char* name;
    uint32_t start;
    std::vector<int> clicks;
    bool pressDefault;
    int answer;
    uint32_t mask;  // after the run
  };
  // Checking one of the excluding pair clears the other, but unchecking it does not bring the
  // other back: 0x20 becomes 0x40000, then 0. In the last case the clicks turn 0x4 into 0x10, a
  // bit the default mask lacks, so Default must replace the mask and not add to it.
  const Case cases[] = {
      {"no melee eliminations clears partial retreats", kPartialRetreats, {119}, false, wxID_OK, kNoMeleeEliminations},
      {"unchecking it leaves them clear", kPartialRetreats, {119, 119}, false, wxID_OK, 0},
      {"partial retreats clear no melee eliminations", kNoMeleeEliminations, {106}, false, wxID_OK, kPartialRetreats},
      {"other boxes are independent", kPartialRetreats, {103, 128}, false, wxID_OK, kPartialRetreats | 0x4 | 0x8000000},
      {"default then OK", 0x4, {103, 105}, true, wxID_OK, kDefaultRules},
  };
  for (const Case& c : cases) {
    DialogScript script;
    script.Then([&c](wxDialog* dialog) {
      for (int id : c.clicks) Click(dialog, id);
      if (c.pressDefault) Press(dialog, RuleDialog::kDefaultButton);
      return c.answer;
    });
    RuleDialog dialog(kRuleDialogTemplate, frame, c.start, false);
    EXPECT_EQ(dialog.DoModal(), 1) << c.name;
    EXPECT_EQ(dialog.RuleMask(), c.mask) << c.name;
  }
  // An editable dialog changes its rules without any message.
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RuleDialogTest, ClosingWithoutOKLeavesTheCallersMask) {
  uint32_t callersMask = 0x4;
  DialogScript script;
  script.Then([](wxDialog* dialog) {
    // Default changes the boxes first, so that there is something for Cancel to throw away.
    Press(dialog, RuleDialog::kDefaultButton);
    return wxID_CANCEL;
  });
  RuleDialog dialog(kRuleDialogTemplate, frame, callersMask, false);
  // The dialog works on its own mask; the caller takes it over only on a result of 1.
  if (dialog.DoModal() == 1) callersMask = dialog.RuleMask();
  EXPECT_EQ(callersMask, 0x4u);
}

using VolumeDialogTest = FrameTest;

TEST_F(VolumeDialogTest, MovingTheMasterToTheTopRewritesEveryVolumeAndFadesOnlyTheMaster) {
  GameOptions::GameOptionSet& options = GameOptions::TheGameOptions();
  options.volumeGlobal.Set(30);
  options.volumeFx.Set(60);
  options.volumeBg.Set(150);  // out of range: clamped to the loudest
  options.volumeMx.Set(25);
  ASSERT_TRUE(frame->Audio()->IsRunning());

  auto* dialog = new VolumeDialog();
  ASSERT_TRUE(dialog->Create(frame, true));
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetTitle(), "Volume");
  // Sliders run upside down, with the loudest at the top: a position is 100 less the volume, so 30
  // stands at 70, 60 at 40 and 25 at 75. The 150 is cut to 100 and stands at 0.
  EXPECT_EQ(dialog->Slider(VolumeDialog::kMasterSlider)->GetValue(), 70);
  EXPECT_EQ(dialog->Slider(VolumeDialog::kEffectsSlider)->GetValue(), 40);
  EXPECT_EQ(dialog->Slider(VolumeDialog::kBackgroundSlider)->GetValue(), 0);
  EXPECT_EQ(dialog->Slider(VolumeDialog::kMusicSlider)->GetValue(), 75);

  // A fade would move the background share; the unchanged value must not.
  options.volumeBg.Set(100);
  // A marker value that no slider here stands for, so any fade of the background would show.
  frame->backgroundVolume = 0.33f;
  std::vector<std::string> reached;
  // The toolbar asks the Move/Fire update handler at every idle time, and that
  // handler re-applies the cursor size: only the volumes are this test's.
  frame->optionTargetProbe = [&reached](const std::string& option) {
    if (option.rfind("volume", 0) == 0) reached.push_back(option);
  };

  wxSlider* master = dialog->Slider(VolumeDialog::kMasterSlider);
  master->SetValue(0);
  wxCommandEvent moved(wxEVT_SLIDER, master->GetId());
  moved.SetEventObject(master);
  dialog->ProcessWindowEvent(moved);
  // Gives the master's fade time to reach its end before the volumes are read.
  PumpFor(200);

  EXPECT_EQ(options.volumeGlobal.Get(), 100);
  EXPECT_EQ(options.volumeFx.Get(), 60);
  EXPECT_EQ(options.volumeBg.Get(), 100);
  EXPECT_EQ(options.volumeMx.Get(), 25);
  // One moved slider writes all four options, in this order, even those whose value stays the
  // same.
  EXPECT_EQ(reached, (std::vector<std::string>{"volume_global", "volume_fx", "volume_bg", "volume_mx"}));
  EXPECT_FLOAT_EQ(frame->Audio()->Core().GetGlobalVolume(), 1.0f);
  EXPECT_FLOAT_EQ(frame->backgroundVolume, 0.33f);
  // The probe holds a reference to the local vector, so it must go before the vector does.
  frame->optionTargetProbe = nullptr;
  dialog->Destroy();
}
