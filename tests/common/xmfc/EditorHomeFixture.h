#pragma once
// An editor's window test in a home folder of its own (the current folder
// while a test runs), with scripted message boxes, settings in memory, a
// recording launcher and a script of the modal dialogs the window opens.
// Skipped without a display; a derived SetUp returns when IsSkipped().

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "addons/Logging.h"
#include "addons/Manuals.h"
#include "addons/SettingsStore.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "common/xmfc/DialogScript.h"
#include "common/xmfc/GuiTest.h"

template <class Window, class Ui = ScriptedUi>
class EditorHomeFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    ClearLogFilePaths();
    previousFolder = std::filesystem::current_path();
    previousHome = _GameHomeDirectory;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the same test from other builds apart.
    home = std::filesystem::path(testing::TempDir()) /
           (std::string(test->test_suite_name()) + "_" + test->name() + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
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
    // A failed test's home stays behind to be looked at.
    std::error_code ignored;
    if (!home.empty() && !HasFailure()) std::filesystem::remove_all(home, ignored);
  }

  // The window on a start-up file, shown at windowRect.
  Window& Open(const std::string& startupFile = "") {
    window = new Window(startupFile.c_str());
    window->SetSize(windowRect);
    window->Show();
    PumpFor(30);
    return *window;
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

  wxRect windowRect{100, 100, 900, 700};
  Ui ui;
  ScopedUi scopedUi{ui};
  MemorySettingsStore settings;
  ScopedSettings scopedSettings{settings};
  RecordingLauncher launcher;
  ScopedLauncher scopedLauncher{launcher};
  DialogScript dialogs;
  std::filesystem::path home, previousFolder;
  std::string previousHome;
  Window* window = nullptr;
};
