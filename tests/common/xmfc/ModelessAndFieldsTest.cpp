// The modeless smart dialog, the filtering edit field and the toolbar's
// wrap rule.

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "GuiTest.h"
#include "addons/SettingsStore.h"
#include "xmfc/CSmartDialogNonModal.h"
#include "xmfc/XCDrawnToolBar.h"
#include "xmfc/XCNspEdit.h"

namespace {

constexpr int kAltCommand = 777;

class Modeless : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    RegisterDialogTemplates({{"PANEDIALOG", "Pane", 200, 150, kDialogCaption, {}}});
    owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(600, 400));
    owner->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++commands; }, kAltCommand);
    wxAcceleratorEntry entries[1];
    entries[0].Set(wxACCEL_ALT, 'K', kAltCommand);
    owner->SetAcceleratorTable(wxAcceleratorTable(1, entries));
    owner->Show();
    pane = new CSmartDialogNonModal(0.5f, 0.5f, kRememberPosition);
    ASSERT_TRUE(pane->Create("PANEDIALOG", owner));
    PumpFor(30);
  }
  void TearDown() override {
    if (owner) owner->Destroy();
    PumpFor(10);
  }

  MemorySettingsStore settings;
  ScopedSettings scopedSettings{settings};
  wxFrame* owner = nullptr;
  CSmartDialogNonModal* pane = nullptr;
  int commands = 0;
};

TEST_F(Modeless, HiddenPaneStaysHiddenUntilItsOwnerShowsIt) {
  EXPECT_FALSE(pane->IsShown());
  owner->Move(120, 90);
  owner->SetSize(700, 500);
  owner->Iconize(true);
  owner->Iconize(false);
  owner->Raise();
  PumpFor(30);
  EXPECT_FALSE(pane->Show(true));
  EXPECT_FALSE(pane->IsShown());

  pane->ShowWindow(kShowNormal);
  EXPECT_TRUE(pane->IsShown());
  EXPECT_TRUE(pane->IsMarkedVisible());
  pane->ShowWindow(kShowHide);
  EXPECT_FALSE(pane->IsShown());
  owner->Move(60, 60);
  PumpFor(30);
  pane->Show();
  EXPECT_FALSE(pane->IsShown());
}

TEST_F(Modeless, AltShortcutsReachTheOwner) {
  pane->ShowWindow(kShowNormal);
  PumpFor(20);
  wxKeyEvent alt(wxEVT_CHAR_HOOK);
  alt.m_keyCode = 'K';
  alt.SetAltDown(true);
  pane->GetEventHandler()->ProcessEvent(alt);
  EXPECT_EQ(commands, 1);

  wxKeyEvent plain(wxEVT_CHAR_HOOK);
  plain.m_keyCode = 'K';
  pane->GetEventHandler()->ProcessEvent(plain);
  wxKeyEvent otherAlt(wxEVT_CHAR_HOOK);
  otherAlt.m_keyCode = 'J';
  otherAlt.SetAltDown(true);
  pane->GetEventHandler()->ProcessEvent(otherAlt);
  EXPECT_EQ(commands, 1);
}

TEST(ModelessPlacement, ADialogBuiltBeforeItsOwnerShowedTakesItsPlaceWhenFirstShown) {
  REQUIRE_DISPLAY();
  MemorySettingsStore settings;
  ScopedSettings scopedSettings{settings};
  RegisterDialogTemplates({{"EARLYDIALOG", "Early", 200, 150, kDialogCaption, {}}});
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(60, 70), wxSize(600, 400));
  auto* early = new CSmartDialog(0.5f, 0.5f, kRememberPosition);
  ASSERT_TRUE(early->Create("EARLYDIALOG", owner));
  owner->Show();
  // The owner is on the screen where it was put before the dialog shows.
  for (int i = 0; i < 100 && owner->ClientToScreen(wxPoint(0, 0)).x < 60; ++i) PumpFor(20);
  early->Show();
  PumpFor(50);
  const wxRect client(owner->ClientToScreen(wxPoint(0, 0)), owner->GetClientSize());
  const wxRect placed = early->GetScreenRect();
  EXPECT_NEAR(placed.x + placed.width / 2, client.x + client.width / 2, 2);
  EXPECT_NEAR(placed.y + placed.height / 2, client.y + client.height / 2, 2);
  early->Destroy();
  owner->Destroy();
  PumpFor(10);
}

TEST(FilteringEdit, DropsOnlyTheTypedIgnoredCharacter) {
  REQUIRE_DISPLAY();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "edit", wxPoint(40, 40), wxSize(300, 100));
  auto* edit = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(5, 5), wxSize(250, 30));
  frame->Show();
  {
    XCNspEdit filter(' ');
    ASSERT_TRUE(filter.Attach(edit));
    // What the event chain does with a typed character: dropped means
    // handled before the control sees it.
    auto typed = [&](int character) {
      wxKeyEvent key(wxEVT_CHAR);
      key.m_keyCode = character;
      key.m_uniChar = static_cast<wxChar>(character);
      key.SetEventObject(edit);
      bool seenByControl = false;
      auto probe = [&](wxKeyEvent& event) {
        seenByControl = true;
        event.Skip(false);
      };
      edit->Bind(wxEVT_CHAR, probe);
      edit->GetEventHandler()->ProcessEvent(key);
      edit->Unbind(wxEVT_CHAR, probe);
      return seenByControl;
    };
    EXPECT_FALSE(typed(' '));
    EXPECT_TRUE(typed('a'));
    EXPECT_TRUE(typed('/'));

    // Pasted or set text is not filtered.
    edit->WriteText("a b");
    EXPECT_EQ(edit->GetValue(), "a b");
  }
  // The filter left the control's handler chain when it went.
  EXPECT_EQ(edit->GetEventHandler(), edit);
  frame->Destroy();
  PumpFor(10);
}

TEST(ToolBarWrap, WrapsAtTheLastSeparatorBeforeTheButtonThatCrosses) {
  // New Open Save | Add Edit Delete Raise Lower Goto Branch | Help, as the
  // campaign editor lays them out: 27-pixel buttons, 8-pixel separators.
  const int b = 27, s = 8;
  std::vector<ToolBarSlot> slots;
  for (int i = 0; i < 3; ++i) slots.push_back({b, false});
  slots.push_back({s, true});
  for (int i = 0; i < 7; ++i) slots.push_back({b, false});
  slots.push_back({s, true});
  slots.push_back({b, false});
  struct Case {
    int width;
    std::vector<int> marked;
  };
  const std::vector<Case> cases = {
      {1000, {}},
      {327, {}},       // Help's right edge 313 plus half its width, 13, stays short
      {326, {11}},     // reaches the width: Help moves to a second row
      {200, {3, 11}},  // the first group ends its row too
      {60, {3, 11}},   // rows without a separator stay long
  };
  for (const Case& c : cases) {
    std::vector<bool> marks = ToolBarWrapMarks(slots, c.width);
    std::vector<int> marked;
    for (size_t i = 0; i < marks.size(); ++i)
      if (marks[i]) marked.push_back(static_cast<int>(i));
    EXPECT_EQ(marked, c.marked) << c.width;
  }
}

}  // namespace
