/*
 * Opens the parameter dialog over a real frame and checks that it starts hidden, shows the bundled
 * battle's parameter text in a fixed-pitch font and hides again on OK, pumping events so that the
 * windows can react.
 */
#include "cvb/Dialogs/ParameterDialog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "../FrameFixture.h"
#include "GuiTest.h"

namespace {

TEST(ParameterDialogWindow, HiddenUntilShownThenTheBattlesTextInAFixedPitchFont) {
  REQUIRE_DISPLAY();
  const std::string savedHome = _GameHomeDirectory;
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  MemorySettingsStore store;
  ScopedSettings settings{store};
  auto game = BundledBattle();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(40, 40), wxSize(800, 600));
  frame->Show();
  auto* dialog = new ParameterDialog(frame);
  EXPECT_FALSE(dialog->IsShown());
  dialog->ShowParameters(*game);
  PumpFor(30);
  EXPECT_TRUE(dialog->IsShown());
  ASSERT_NE(dialog->TextBox(), nullptr);
  const std::string text = dialog->TextBox()->GetValue().utf8_string();
  EXPECT_EQ(text.rfind("General Data", 0), 0u);
  EXPECT_NE(text.find("Weapon Data"), std::string::npos);
  EXPECT_TRUE(dialog->TextBox()->GetFont().IsFixedWidth());
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  dialog->ProcessWindowEvent(ok);
  EXPECT_FALSE(dialog->IsShown());
  // Destroying the frame takes its child dialog with it; wxWidgets defers the deletion of
  // top-level windows, so events are pumped once more before the test ends.
  frame->Destroy();
  PumpFor(10);
  _GameHomeDirectory = savedHome;
}

}  // namespace
