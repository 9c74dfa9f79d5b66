/*
 * Checks that substitutes for the user interface, the clock and the settings store behave as tests
 * need, the first two being put in place by scoped objects and reached through the global
 * accessors.
 */
#include <gtest/gtest.h>

#include "addons/Clock.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"

TEST(Seams, ScriptedUiAnswersFromItsScriptThenTheDefault) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  ui.answers = {IDNO};
  EXPECT_EQ(GetUi().MessageBox("Save?", "Question", MB_YESNOCANCEL), IDNO);
  // The script is used up, so the answer now depends on the buttons: Yes for a yes/no/cancel box,
  // OK for a plain one, even with an icon flag added.
  EXPECT_EQ(GetUi().MessageBox("Save?", "Question", MB_YESNOCANCEL), IDYES);
  EXPECT_EQ(GetUi().MessageBox("Done", "Note", MB_OK | MB_ICONINFORMATION), IDOK);
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0].caption, "Question");
}

TEST(Seams, PinnedClockIsSeenEverywhere) {
  FixedClock clock;
  clock.now = {2026, 12, 17, 9, 5, 3};
  clock.weekOfYear = 50;
  ScopedClock scope(clock);
  EXPECT_EQ(GetClock().Now().minute, 5);
  EXPECT_EQ(GetClock().WeekOfYear(), 50);
}

TEST(Seams, MemoryStoreKeepsIntsAndStringsApart) {
  MemorySettingsStore store;
  store.SetInt("Options", "sound", 7);
  store.SetString("Install", "music", "Music");
  EXPECT_EQ(store.GetInt("Options", "sound"), 7u);
  EXPECT_FALSE(store.GetString("Options", "sound").has_value());
  EXPECT_EQ(store.GetString("Install", "music"), "Music");
  store.Remove("Options", "sound");
  EXPECT_FALSE(store.GetInt("Options", "sound").has_value());
}
