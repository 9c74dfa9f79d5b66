#pragma once
// The submap editor's window in a home folder of its own (the current folder
// while a test runs) whose "Maps" holds the bundled maps, with a stub game
// program, scripted message boxes, settings in memory, a recording launcher
// and a script of the modal dialogs it opens.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Title.h"
#include "LabelDialog.h"
#include "MainWindow.h"
#include "SubmapCommands.h"
#include "addons/Logging.h"
#include "addons/Manuals.h"
#include "addons/SettingsStore.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "common/xmfc/DialogScript.h"
#include "common/xmfc/GuiTest.h"

class SubmapEditorFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    ClearLogFilePaths();
    previousFolder = std::filesystem::current_path();
    previousHome = _GameHomeDirectory;
    home = std::filesystem::path(testing::TempDir()) /
           ("cvsub_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::filesystem::path bundled(VMK_HOME_DIR);
    std::filesystem::copy(bundled / "Maps", home / "Maps", std::filesystem::copy_options::recursive);
    // The pictures are only read: the bundled ones serve.
    for (const char* folder : {"Map", "Resources", "Data", "OOBs"}) std::filesystem::create_directory_symlink(bundled / folder, home / folder);
    std::ofstream(home / "vmk") << "";
    std::filesystem::current_path(home);
    _GameHomeDirectory = home.string();
  }

  void TearDown() override {
    if (window) {
      window->SetDirty(false);
      window->Destroy();
      PumpFor(20);
    }
    if (!previousFolder.empty()) std::filesystem::current_path(previousFolder);
    _GameHomeDirectory = previousHome;
  }

  MainWindow& Open(const std::string& startupFile = "") {
    window = new MainWindow(startupFile.c_str());
    window->SetSize(40, 40, 1000, 800);
    window->Show();
    PumpFor(30);
    return *window;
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

  std::string PathOf(const std::string& name) const { return (home / name).string(); }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::vector<std::string> LabelTexts(const List<MapLabel>& labels) {
    std::vector<std::string> texts;
    for (auto* node = labels.first; node; node = node->next) texts.emplace_back(node->value.text.c_str());
    return texts;
  }

  ScriptedUi ui;
  ScopedUi scopedUi{ui};
  MemorySettingsStore settings;
  ScopedSettings scopedSettings{settings};
  RecordingLauncher launcher;
  ScopedLauncher scopedLauncher{launcher};
  DialogScript dialogs;
  std::filesystem::path home, previousFolder;
  std::string previousHome;
  MainWindow* window = nullptr;
};
