// The status bar's line: fitted whole to the bar (shorter words before any
// cut), and fresh when the battle is not yet open, after an undo and when
// the battle has ended.

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "cvb/Appl/MapStatus.h"

namespace {

const std::string kLongLine =
    "September 18 1634 6:00 AM, League Army Movement Phase, Turn 10 of 12, Daylight (Visibility: 20 hexes), "
    "Heavy Rain (Move Cost: 150%, Art. Fire: 50%, Non Art. Fire: 75%, Attack Mod: 90%, No Charges allowed) "
    "A/I Control";

TEST(StatusLineForms, EachFormIsShorterAndKeepsWhatThePlayerNeeds) {
  const std::vector<std::string> forms = StatusLineForms(kLongLine);
  ASSERT_GE(forms.size(), 3u);
  EXPECT_EQ(forms.front(), kLongLine);
  for (std::size_t i = 1; i < forms.size(); ++i) EXPECT_LT(forms[i].size(), forms[i - 1].size()) << forms[i];
  EXPECT_EQ(forms.back(), "Sep 18 1634 6:00 AM, League Army Movement, Turn 10 of 12, Daylight (Vis. 20), "
                          "Heavy Rain (No Charges) A/I");
  EXPECT_EQ(StatusLineForms("Cannot move there"), std::vector<std::string>{"Cannot move there"});
}

class StatusLineTest : public FrameTest {};

TEST_F(StatusLineTest, ALongLineStandsWholeInTheBarOfA1280PixelFrame) {
  frame->SetSize(1280, 900);
  PumpFor(50);
  frame->SetStatusPaneText(kLongLine);
  PumpFor(20);
  const std::string shown = Pane(0);
  wxRect pane;
  ASSERT_TRUE(frame->StatusBar()->GetFieldRect(0, pane));
  EXPECT_LE(frame->StatusBar()->GetTextExtent(wxString::FromUTF8(shown)).x, pane.width) << shown;
  EXPECT_NE(shown.find("No Charges"), std::string::npos) << shown;

  // For a person to look at: the bar, and an on-map melee result on its plate.
  GameOptions::TheGameOptions().onMap.Set(true);
  const HexCoor hex = View().cursorHex;
  frame->ShowReport("Melee at (" + std::to_string(hex.column) + ", " + std::to_string(hex.row) +
                        ")\nEffective attacking force of 736 (actual 820)\nEffective defending force of 540 "
                        "(actual 540)\nDefender retreats D",
                    "", hex.column, hex.row);
  Screenshot("status-and-melee-1280");
  GameOptions::TheGameOptions().onMap.Set(false);
}

TEST_F(StatusLineTest, TheLineIsFreshAfterAnUndoAndEmptyBeforeABattleIsOpen) {
  frame->ShowStatusError("Cannot move to a fort wall unless on a Siege Tower");
  frame->OnUndoLastMovement();
  EXPECT_EQ(Pane(0), Game().GetStatusText().c_str());

  frame->ResetViews();
  EXPECT_EQ(Pane(0), "");
}

}  // namespace
