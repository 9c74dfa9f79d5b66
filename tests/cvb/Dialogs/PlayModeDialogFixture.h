#pragma once
// A shown frame to own the play modes' dialogs, on the bundled battle (its
// side names and order of battle), with scripted boxes and a launcher that
// records the manual's opening. Skipped without a display.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "../FrameFixture.h"
#include "GuiTest.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"
#include "xmfc/DialogTemplate.h"

class PlayModeDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    game = BundledBattle();
    frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(40, 40), wxSize(900, 700));
    frame->Show();
  }
  void TearDown() override {
    if (frame) {
      frame->Destroy();
      PumpFor(20);
    }
    _GameHomeDirectory = savedHome;
  }

  static std::string Text(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(WxIdOf(id));
    if (auto* field = dynamic_cast<wxTextCtrl*>(control)) return field->GetValue().utf8_string();
    return control ? control->GetLabel().utf8_string() : std::string("<none>");
  }
  static void SetText(wxWindow* dialog, int id, const std::string& text) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(id)));
    ASSERT_NE(field, nullptr) << id;
    field->ChangeValue(wxString::FromUTF8(text));
  }
  static void Press(wxWindow* dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, WxIdOf(id));
    event.SetEventObject(dialog->FindWindow(WxIdOf(id)));
    dialog->ProcessWindowEvent(event);
  }

  std::string savedHome;
  std::unique_ptr<Control> game;
  wxFrame* frame = nullptr;
  ScriptedUi ui;
  ScopedUi uiScope{ui};
  RecordingLauncher launcher;
  ScopedLauncher launcherScope{launcher};
};
