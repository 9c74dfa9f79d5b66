#pragma once
// The campaign editor's window in a home folder of its own (the current
// folder while a test runs), with scripted message boxes, settings in
// memory, a recording launcher and a script of the modal dialogs it opens.

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "MainWindow.h"
#include "common/xmfc/DialogScript.h"
#include "common/xmfc/GuiTest.h"
#include "addons/Logging.h"
#include "addons/Manuals.h"
#include "addons/SettingsStore.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"

// Message boxes that can look at the window while they are up.
class WatchingUi : public ScriptedUi {
 public:
  std::function<void()> onBox;
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    if (onBox) onBox();
    return ScriptedUi::MessageBox(text, caption, style);
  }
};

class EditorFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    ClearLogFilePaths();
    previousFolder = std::filesystem::current_path();
    previousHome = _GameHomeDirectory;
    home = std::filesystem::path(testing::TempDir()) /
           ("cvcamp_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "Scenarios");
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
    window->SetSize(100, 100, 900, 700);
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

  // The whole tree, an item a line: depth, text and image.
  std::vector<std::string> Outline() const {
    std::vector<std::string> lines;
    wxTreeCtrl& tree = window->Tree();
    std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& item, int depth) {
      lines.push_back(std::string(depth * 2, ' ') + tree.GetItemText(item).utf8_string() + " #" +
                      std::to_string(tree.GetItemImage(item)));
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
           child = tree.GetNextChild(item, cookie))
        walk(child, depth + 1);
    };
    walk(tree.GetRootItem(), 0);
    return lines;
  }

  // The item reached from the root by child positions.
  wxTreeItemId ItemAt(std::initializer_list<int> path) const {
    wxTreeCtrl& tree = window->Tree();
    wxTreeItemId item = tree.GetRootItem();
    for (int position : path) {
      wxTreeItemIdValue cookie;
      wxTreeItemId child = tree.GetFirstChild(item, cookie);
      for (int k = 0; k < position && child.IsOk(); ++k) child = tree.GetNextChild(item, cookie);
      item = child;
    }
    return item;
  }

  void Select(std::initializer_list<int> path) {
    wxTreeItemId item = ItemAt(path);
    ASSERT_TRUE(item.IsOk());
    window->Tree().SelectItem(item);
  }

  std::string TextAt(std::initializer_list<int> path) const {
    wxTreeItemId item = ItemAt(path);
    return item.IsOk() ? window->Tree().GetItemText(item).utf8_string() : std::string("<none>");
  }

  WatchingUi ui;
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
