#pragma once
// A fixture for tests that write log lines: a folder of its own, the clock
// pinned, message boxes recorded, and the log module's paths and level reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "addons/Clock.h"
#include "addons/Logging.h"
#include "addons/UiServices.h"

class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("vmk-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    folder = std::filesystem::canonical(folder);
    clock.now = {2026, 3, 7, 9, 5, 2};
    ClearLogFilePaths();
    _loglevel = 0;
    InitProgramNames("/opt/vmk/vmk");
  }

  void TearDown() override {
    ClearLogFilePaths();
    _loglevel = 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  // The time stamp of every line under the pinned clock.
  static constexpr const char* kStamp = "2026-03-07 09:05:02";

  std::filesystem::path folder;
  FixedClock clock;
  ScopedClock scopedClock{clock};
  ScriptedUi ui;
  ScopedUi scopedUi{ui};
};
