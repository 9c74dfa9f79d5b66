#pragma once
// The scenario editor in a home folder of its own: the bundled data linked
// in, a stub game program beside it, scripted boxes and dialogs, settings in
// memory and a recording launcher. Skipped without a display.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Base/Title.h"
#include "MainWindow.h"
#include "common/xmfc/EditorHomeFixture.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

class EditorFixture : public EditorHomeFixture<cvedit::MainWindow> {
 protected:
  void SetUp() override {
    EditorHomeFixture::SetUp();
    if (IsSkipped()) return;
    const std::filesystem::path bundled(VMK_HOME_DIR);
    for (const char* folder : {"Map", "Maps", "Resources", "Data", "OOBs", "Info"}) {
      std::filesystem::create_directory_symlink(bundled / folder, home / folder);
    }
    std::filesystem::create_directory(home / "Scenarios");
    std::filesystem::copy(bundled / "Scenarios" / "MorrowKeep.scn", home / "Scenarios" / "MorrowKeep.scn");
    std::ofstream(home / "vmk") << "";
    ASSERT_TRUE(InstallTitle(TitleIndexOf(kGameProgramCode)));
    // No File Open at the first show unless a test asks for it.
    settings.SetInt("Options", "prompt", 0);
  }

  // The frame as the program makes it, on a start-up file; the first show
  // runs at once.
  cvedit::MainWindow& Start(const std::string& commandLineScenario = "") {
    window = new cvedit::MainWindow(commandLineScenario);
    window->screenWidth = 1280;
    EXPECT_EQ(window->OnCreate(), 0);
    window->SetSize(windowRect);
    window->Show();
    PumpFor(50);
    window->OnFirstPaint();
    PumpFor(30);
    return *window;
  }

  // The frame on the bundled battle, its boxes of the opening read, not
  // modified.
  cvedit::MainWindow& StartOnBattle() {
    auto& frame = Start();
    OpenFile("Scenarios/MorrowKeep.scn");
    Captions();
    frame.SetDirty(false);
    return frame;
  }

  // Closes the frame as the user does, so that it saves its settings.
  void Close() {
    window->SetDirty(false);
    window->Destroy();
    window = nullptr;
    PumpFor(20);
  }

  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, WxCommandId(id));
    window->ProcessWindowEvent(event);
    PumpFor(20);
  }

  // The captions of the boxes shown since the last call.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const ScriptedUi::Shown& box : ui.shown) captions.push_back(box.caption);
    ui.shown.clear();
    return captions;
  }

  // Opens a file of the home folder through File Open.
  void OpenFile(const std::string& name) {
    dialogs.Then(ChooseFile(PathOf(name)));
    Command(102);
  }

  void SaveAs(const std::string& name) {
    dialogs.Then(ChooseFile(PathOf(name)));
    Command(104);
  }

  Control& Game() { return *window->Game(); }
  Draw& View() { return *window->MapView(); }
};
