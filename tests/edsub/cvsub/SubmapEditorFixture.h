#pragma once
// The submap editor's window in a home folder of its own (the current folder
// while a test runs) whose "Maps" holds the bundled maps, with a stub game
// program, scripted message boxes, settings in memory, a recording launcher
// and a script of the modal dialogs it opens.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Base/Title.h"
#include "LabelDialog.h"
#include "MainWindow.h"
#include "SubmapCommands.h"
#include "common/xmfc/EditorHomeFixture.h"

class SubmapEditorFixture : public EditorHomeFixture<MainWindow> {
 protected:
  SubmapEditorFixture() { windowRect = wxRect(40, 40, 1000, 800); }

  void SetUp() override {
    EditorHomeFixture::SetUp();
    if (IsSkipped()) return;
    const std::filesystem::path bundled(VMK_HOME_DIR);
    std::filesystem::copy(bundled / "Maps", home / "Maps", std::filesystem::copy_options::recursive);
    // The pictures and data are only read: the bundled ones serve.
    for (const char* folder : {"Map", "Resources", "Data", "OOBs"})
      std::filesystem::create_directory_symlink(bundled / folder, home / folder);
    std::ofstream(home / "vmk") << "";
  }

  // Closes the window as the user does, so that it writes its options.
  void Close() {
    window->SetDirty(false);
    window->Destroy();
    window = nullptr;
    PumpFor(20);
  }

  // The editor on Brackwater.map as a whole-map submap, as File Open gives it.
  MainWindow& OpenBrackwater() {
    Open();
    dialogs.Then(ChooseFile(PathOf("Maps/Brackwater.map")));
    window->RunCommand(kIdFileOpen);
    EXPECT_TRUE(dialogs.Done());
    return *window;
  }

  // A click on the centre of a hex with the left or right button.
  void Click(int column, int row, bool right = false) {
    MapEdit& view = window->View();
    const MapPoint centre = view.HexCenter(column, row);
    if (right) view.RightButtonDown(centre, false);
    else view.LeftButtonDown(centre, false, false);
  }

  static std::vector<std::string> LabelTexts(const List<MapLabel>& labels) {
    std::vector<std::string> texts;
    for (auto* node = labels.first; node; node = node->next) texts.emplace_back(node->value.text.c_str());
    return texts;
  }
};
