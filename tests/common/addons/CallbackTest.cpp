/*
 * Tests callbacks that bind an object to one of its methods, with none, one or two arguments. Each
 * is held through a base class that names only the argument types.
 */
#include "addons/Callback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Window {
  int clicks = 0;
  std::string hex;
  void OnClick() { ++clicks; }
  void OnHexChanged(int column) { hex = std::to_string(column); }
  void OnUnitMoved(int from, const std::string& to) { hex = std::to_string(from) + ">" + to; }
};

TEST(Callback, HolderCallsTheBoundMemberWithoutKnowingTheClass) {
  // Declared before the callbacks, so it is destroyed after them and their pointer to it stays
  // valid.
  Window window;
  std::unique_ptr<Callbackk> click = std::make_unique<ClassCallbackk<Window>>(&window, &Window::OnClick);
  std::unique_ptr<Callbackk1<int>> changed =
      std::make_unique<ClassCallbackk1<Window, int>>(&window, &Window::OnHexChanged);
  std::unique_ptr<Callbackk2<int, const std::string&>> moved =
      std::make_unique<ClassCallbackk2<Window, int, const std::string&>>(&window, &Window::OnUnitMoved);

  click->Call();
  (*click)();
  EXPECT_EQ(window.clicks, 2);
  changed->Call(12);
  EXPECT_EQ(window.hex, "12");
  (*moved)(3, "4");
  EXPECT_EQ(window.hex, "3>4");
}

}  // namespace
