#pragma once
// The campaign editor's window in a home folder of its own (the current
// folder while a test runs), with scripted message boxes, settings in
// memory, a recording launcher and a script of the modal dialogs it opens.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "common/xmfc/EditorHomeFixture.h"

// Message boxes that can look at the window while they are up.
class WatchingUi : public ScriptedUi {
 public:
  std::function<void()> onBox;
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    if (onBox) onBox();
    return ScriptedUi::MessageBox(text, caption, style);
  }
};

class EditorFixture : public EditorHomeFixture<MainWindow, WatchingUi> {
 protected:
  void SetUp() override {
    EditorHomeFixture::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(home / "Scenarios");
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
};
