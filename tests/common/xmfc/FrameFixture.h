#pragma once
// A bare frame with scripted message boxes, settings in memory, no log
// files and its own scratch folder; for the GUI tests of the window library.

#include <gmock/gmock.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BareFrame.h"
#include "GridView.h"
#include "GuiTest.h"
#include "addons/Logging.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"

class FrameFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    ClearLogFilePaths();
    folder = std::filesystem::path(testing::TempDir()) /
             ("xcframe_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    frame = new BareFrame();
    frame->Show();
    PumpFor(50);
  }

  void TearDown() override {
    if (frame) {
      frame->SetDirty(false);
      frame->Destroy();
      PumpFor(20);
    }
  }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  // The texts of the boxes shown so far, one per line.
  std::string BoxTexts() const {
    std::string all;
    for (const auto& box : ui.shown) all += box.caption + ": " + box.text + "\n";
    return all;
  }

  ScriptedUi ui;
  ScopedUi scopedUi{ui};
  MemorySettingsStore settings;
  ScopedSettings scopedSettings{settings};
  std::filesystem::path folder;
  BareFrame* frame = nullptr;
};
