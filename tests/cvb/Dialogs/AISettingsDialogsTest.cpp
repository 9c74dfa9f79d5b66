/*
 * Opens the two settings dialogs modally and checks that values set before DoModal appear in the
 * controls and that the controls are read back into the same members afterwards. DoModal blocks,
 * so each test first queues a DialogScript step that inspects or changes the controls and returns
 * the id that closes the dialog.
 */
#include "cvb/Dialogs/AISettingsDialogs.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

#include "DialogScript.h"
#include "GuiTest.h"

namespace {

// Gives null when no control has the id or when it is not a radio button.
wxRadioButton* Radio(wxDialog* dialog, int id) {
  return dynamic_cast<wxRadioButton*>(dialog->FindWindow(WxIdOf(id)));
}

TEST(ADFDialog, ChecksTheRangesButtonsAndReadsTheClickedOnesBack) {
  REQUIRE_DISPLAY();
  struct Case {
    int infantry, artillery;
    int clicked;  // a button id, 0 for none
    int infantryAfter, artilleryAfter;
  };
  const Case cases[] = {
      {0, 2, 0, 0, 2},
      {1, 1, 106, 1, 2},
      {5, -1, 0, 5, -1},  // outside 0..2: nothing checked, nothing changed
      {5, 1, 102, 1, 1},
  };
  for (const Case& c : cases) {
    DialogScript script;
    script.Then([&](wxDialog* dialog) {
      for (int id = 101; id <= 106; ++id) {
        // Buttons 101 to 103 stand for infantry 0 to 2 and 104 to 106 for artillery 0 to 2. Ranges
        // 1 and 1 therefore check 102 and 105, and a click on 106 makes artillery 2.
        const bool expected = id <= 103 ? id - 101 == c.infantry : id - 104 == c.artillery;
        EXPECT_EQ(Radio(dialog, id)->GetValue(), expected) << "button " << id;
      }
      if (c.clicked) Radio(dialog, c.clicked)->SetValue(true);
      return wxID_OK;
    });
    ADFDialog dialog(nullptr);
    dialog.infantry = c.infantry;
    dialog.artillery = c.artillery;
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.infantry, c.infantryAfter);
    EXPECT_EQ(dialog.artillery, c.artilleryAfter);
    EXPECT_TRUE(script.Done());
  }
}

TEST(AdvantageDialog, TheSliderRunsFromSideAAtTheLeftToSideBAtTheRight) {
  REQUIRE_DISPLAY();
  struct Case {
    int advantage;
    int position;
  };
  for (const Case c : {Case{100, 0}, Case{0, 100}, Case{-100, 200}, Case{35, 65}}) {
    DialogScript script;
    // No slider position is -1, so a script that did not run fails the comparison below.
    int seen = -1;
    script.Then([&](wxDialog* dialog) {
      seen = dynamic_cast<wxSlider*>(dialog->FindWindow(WxIdOf(AdvantageDialog::kSliderId)))->GetValue();
      return wxID_OK;
    });
    AdvantageDialog dialog(nullptr);
    dialog.advantage = c.advantage;
    dialog.DoModal();
    // The position is 100 minus the advantage: 35 gives 65, and -100 gives 200.
    EXPECT_EQ(seen, c.position);
    EXPECT_EQ(dialog.advantage, c.advantage) << "an untouched slider gives the value back";
  }
  DialogScript moved;
  moved.Then([](wxDialog* dialog) {
    dynamic_cast<wxSlider*>(dialog->FindWindow(WxIdOf(AdvantageDialog::kSliderId)))->SetValue(150);
    return wxID_OK;
  });
  AdvantageDialog dialog(nullptr);
  dialog.DoModal();
  // Read back the other way round: 100 - 150 = -50.
  EXPECT_EQ(dialog.advantage, -50);
}

}  // namespace
