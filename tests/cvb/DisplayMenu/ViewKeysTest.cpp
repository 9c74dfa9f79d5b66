// The View menu's keys from the keyboard: bare menu keys go through the
// frame's key table (Backspace among them), Tab through the View layer; each
// runs its command once.
#include <wx/uiaction.h>

#include "../LayerFrameFixture.h"
#include "cvb/Appl/MenuLabels.h"
#include "cvb/Resources/ProgramAccel.h"

namespace {

TEST(BareMenuKeys, OnlyKeysWithoutCtrlOrAltAndNotTab) {
  struct Case {
    const char* text;
    int flags, key;  // key 0: no row
  };
  const Case cases[] = {
      {"Units Off\tU", wxACCEL_NORMAL, 'U'},
      {"Map Elevations\t.", wxACCEL_NORMAL, '.'},
      {"Fire Range\tShift+F", wxACCEL_SHIFT, 'F'},
      {"Routed Units\tNumpad /", wxACCEL_NORMAL, WXK_NUMPAD_DIVIDE},
      {"Show Organization...\tAlt+Q", 0, 0},
      {"Units With Ladders", 0, 0},
      {"Map Unit Strength\tTab", 0, 0},
      {"3D Carnage\tBackspace", wxACCEL_NORMAL, WXK_BACK},
  };
  for (const Case& c : cases) {
    const std::optional<AccelRow> row = BareMenuKey(700, c.text);
    ASSERT_EQ(row.has_value(), c.key != 0) << c.text;
    if (!row) continue;
    EXPECT_EQ(row->flags, c.flags) << c.text;
    EXPECT_EQ(row->key, c.key) << c.text;
    EXPECT_EQ(row->command, 700);
  }
}

TEST_F(LayerFrameTest, ViewKeysFromTheKeyboardRunTheirCommandsOnce) {
  frame->Raise();
  View().SetFocus();
  PumpFor(100);
  struct Case {
    int key, modifiers, id;
  };
  const Case cases[] = {
      {'u', wxMOD_NONE, 701},  {'.', wxMOD_NONE, 716},           {WXK_TAB, wxMOD_NONE, 719},
      {WXK_BACK, wxMOD_NONE, 704}, {'F', wxMOD_SHIFT, 730},       {WXK_NUMPAD_ADD, wxMOD_NONE, 815},
      {'e', wxMOD_NONE, 801},  {WXK_NUMPAD_SUBTRACT, wxMOD_NONE, 807},
  };
  wxUIActionSimulator keyboard;
  for (const Case& c : cases) {
    // Other windows on a shared display may have taken the focus meanwhile.
    frame->Raise();
    View().SetFocus();
    PumpFor(20);
    const bool before = frame->IsViewItemChecked(c.id);
    keyboard.Char(c.key, c.modifiers);
    PumpFor(100);
    EXPECT_NE(frame->IsViewItemChecked(c.id), before) << c.id;
  }
}

}  // namespace
