// A frame never runs without a game: a failed construction of the game
// object shows its text and ends the program with exit code 1.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Ai/Control/Control.h"
#include "addons/UiServices.h"
#include "cvb/Appl/ApplWindow.h"

TEST(GameStateFailureDeathTest, RunTimeErrorShowsItsTextAndEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto failing = []() -> std::unique_ptr<Control> { throw std::runtime_error("Weapons.dat: line 4 unreadable"); };
  EXPECT_EXIT(
      {
        HeadlessUi boxes;
        ScopedUi scope(boxes);
        CreateGameState(failing);
      },
      testing::ExitedWithCode(1), "\\[Weapon data initialization error\\] Weapons.dat: line 4 unreadable");
}

TEST(GameStateFailureDeathTest, OtherFailureIsReportedAndEndsToo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto failing = []() -> std::unique_ptr<Control> { throw 42; };
  EXPECT_EXIT(
      {
        HeadlessUi boxes;
        ScopedUi scope(boxes);
        CreateGameState(failing);
      },
      testing::ExitedWithCode(1), "An unexpected, non-runtime error occurred during Control construction.");
}
