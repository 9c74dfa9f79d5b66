/*
 * These tests cover the game's options: a set of typed options, the registry that lists them in
 * order, and the settings store they are loaded from and saved to. The fixture installs an
 * in-memory store and a scripted user interface, then makes the registry; a test registers the
 * options, loads them and checks values, callbacks and warnings. Callbacks have to be attached
 * before loading if the first call is to be seen. Only one registry may exist at a time, so a
 * second option set needs the old registry destroyed first. The last test stands apart and
 * compares the optional rules table with the default rule word.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <optional>
#include <tuple>
#include <vector>

#include "ScratchFolder.h"
#include "addons/FileSettingsStore.h"
#include "addons/GameOptions/GameSettings.h"
#include "addons/GameOptions/OptionalRules.h"
#include "addons/UiServices.h"

using namespace GameOptions;

namespace {

// One change callback call: (previous, current, first time).
using Call = std::tuple<int, int, bool>;

// A fresh option set, its registry and a store of the test's own, with every
// box recorded.
class GameOptionsTest : public ::testing::Test {
 protected:
  // The registry is made in the body, after the store and the user interface are installed.
  GameOptionsTest() : settingsScope(store), uiScope(ui) { registry.emplace(); }

  void RegisterAll() { ASSERT_TRUE(RegisterGameOptions(*registry, options)); }

  // Starts over with another option set, as the next run of the program would.
  void RegisterAfresh(GameOptionSet& set) {
    // The old registry must be gone before the next is made, because its constructor throws while
    // another one exists.
    registry.reset();
    registry.emplace();
    ASSERT_TRUE(RegisterGameOptions(*registry, set));
  }

  static SerializedOptionBase& Find(GameOptionSet& set, const std::string& name) {
    for (SerializedOptionBase* option : set.InRegistrationOrder())
      if (option->name == name) return *option;
    // A misspelt name fails the test with a clear message instead of returning a dangling
    // reference.
    throw std::logic_error("no option " + name);
  }

  // Attaches a callback that logs each call under the option's name, with values as int so that
  // bools and enums compare alike. The returned reference stays valid while other options are
  // recorded, since std::map does not move its elements. It replaces any callback set before.
  template <typename T>
  std::vector<Call>& Record(TypedOption<T>& option) {
    std::vector<Call>& calls = recorded[option.name];
    option.onChange = [&calls](T previous, T current, bool firstTime) {
      calls.emplace_back(static_cast<int>(previous), static_cast<int>(current), firstTime);
    };
    return calls;
  }

  // Members are destroyed in reverse order, so each scope below ends before the store or user
  // interface it points to, and the registry goes before the options it holds pointers to.
  MemorySettingsStore store;
  ScopedSettings settingsScope;
  ScriptedUi ui;
  ScopedUi uiScope;
  GameOptionSet options;
  std::optional<GameOptionRegistry> registry;
  std::map<std::string, std::vector<Call>> recorded;
};

// One expected option. The default is an int32_t whatever the option's own type, so a bool is 0 or
// 1 and an enum is its number.
struct NameAndDefault {
  const char* name;
  int32_t defaultValue;
};

// The window's registration order with each option's default.
constexpr NameAndDefault kGameOptionTable[] = {
    {"intro", 1},        {"prompt", 1},         {"started", 0},       {"beep", 1},
    {"blink", 1},        {"smooth", 0},         {"toolbartype", 4},   {"toolbarcategory", 0},
    {"cursorsize", 1},   {"outlines", 1},       {"slopes", 1},        {"contours", 0},
    {"sound", 1},        {"volume_global", 100}, {"volume_fx", 100},  {"volume_bg", 100},
    {"volume_mx", 40},   {"music", 1},          {"back", 1},          {"save", 1},
    {"last", 0},         {"initial", 1},        {"auto", 1},          {"encrypt", 0},
    {"info", 0},         {"ask", 0},            {"bases", 1},         {"flags", 1},
    {"leaders", 1},      {"carnage", 1},        {"contourscolor", 0}, {"contourswidth", 1},
    {"units", 0},        {"altoutline", 0},     {"highlight", 0},     {"labels", 1},
    {"alt_labels", 0},   {"nightshading", 1},   {"nosave", 0},        {"onmap", 1},
    {"colors", 0},       {"wheel", 1},          {"drag_path", 0},     {"rules", 0x0EF97FAA},
};

}  // namespace

TEST_F(GameOptionsTest, TheGameRegistersItsOptionsInTheWindowsOrder) {
  RegisterAll();
  // The sizes are compared first and fatally, as the loop indexes both lists with the same i.
  ASSERT_EQ(registry->count, std::size(kGameOptionTable));
  for (size_t i = 0; i < std::size(kGameOptionTable); ++i) {
    EXPECT_STREQ(registry->options[i]->name, kGameOptionTable[i].name) << i;
    EXPECT_EQ(registry->options[i]->defaultValue, kGameOptionTable[i].defaultValue) << i;
    // Registering alone leaves each option at its default; nothing has been loaded yet.
    EXPECT_EQ(registry->options[i]->value, kGameOptionTable[i].defaultValue) << i;
  }
  EXPECT_EQ(GameOptionsBase::Instance(), &*registry);
}

TEST_F(GameOptionsTest, ASecondRegistryIsRefusedAndAFullOneTakesNoMore) {
  try {
    // The fixture already holds a registry. The template size plays no part in the check, so even
    // one with another capacity is refused.
    GameOptionsImpl<2> second;
    FAIL() << "a second registry was made";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "GameOptions is a singleton class");
  }
  // The failed attempt must not replace or clear the instance.
  EXPECT_EQ(GameOptionsBase::Instance(), &*registry);

  RegisterAll();
  TypedOption<bool> extra{"extra", false};
  // The registry's capacity is used up by the game's own options, so one more is refused through
  // the return value, not by an exception.
  EXPECT_FALSE(registry->Add(&extra));
  EXPECT_FALSE(registry->Add(nullptr));
  EXPECT_EQ(registry->count, kGameOptionCount);
}

TEST_F(GameOptionsTest, AnEmptyStoreGivesDefaultsAndEveryCallbackRunsOnceAsFirst) {
  std::vector<Call>& volume = Record(options.volumeMx);
  std::vector<Call>& beep = Record(options.beep);
  std::vector<Call>& info = Record(options.info);
  RegisterAll();
  registry->LoadFromRegistry();
  // The first call comes even when nothing was stored, with the default as both previous and
  // current value, so a callback can set up its part of the program from it.
  EXPECT_EQ(volume, (std::vector<Call>{{40, 40, true}}));
  EXPECT_EQ(beep, (std::vector<Call>{{1, 1, true}}));
  EXPECT_EQ(info, (std::vector<Call>{{0, 0, true}}));
  EXPECT_TRUE(options.volumeMx.registered);
  EXPECT_FALSE(options.intro.registered) << "an option without callback never counts as registered";
}

TEST_F(GameOptionsTest, StoredValuesLoadAndOutOfRangeOnesFallBackWithAWarning) {
  ScratchFolder folder;
  CapturedEngineLog log(folder);
  // A stored word, and the option value expected after loading it. The word is unsigned as the
  // store keeps it, the value signed as the option holds it.
  struct Case {
    const char* name;
    uint32_t stored;
    int32_t expected;
  };
  const Case cases[] = {
      {"volume_mx", 75, 75},
      {"volume_fx", 101, 100},                     // above 100
      {"volume_bg", 0xFFFFFFFFu, 100},             // -1
      {"toolbartype", 2, 4},                       // no type 2
      {"toolbartype", 5, 5},
      {"toolbarcategory", 0xFFFFFFFFu, -1},        // "Static All"
      {"toolbarcategory", 3, 0},                   // no category 3
      {"info", 4, 4},                              // "Undocked"
      {"initial", 5, 1},
      {"beep", 0x100, 1},                          // a bool is 0 or 1
      {"smooth", 1, 1},
      {"contourswidth", 3, 1},
      {"rules", 0xFFFFFFFFu, -1},                  // any rule word
  };
  for (const Case& c : cases) {
    // A new set for each case starts every option at its default, so no case can pass on a value
    // left by the one before.
    GameOptionSet fresh;
    RegisterAfresh(fresh);
    store.SetInt("Options", c.name, c.stored);
    // The log is deleted so that a warning found below belongs to this case alone.
    std::filesystem::remove(log.file);
    registry->LoadFromRegistry();
    const SerializedOptionBase& option = Find(fresh, c.name);
    EXPECT_EQ(option.value, c.expected) << c.name << " " << c.stored;
    // The load fell back exactly when the stored word, read as signed, is not the expected value.
    // For volume_fx, 101 is not 100, so a warning is due; for rules, 0xFFFFFFFF is -1 as expected,
    // so there must be none.
    bool fellBack = static_cast<int32_t>(c.stored) != c.expected;
    EXPECT_EQ(log.Text().find("WARNING") != std::string::npos, fellBack) << c.name << " " << c.stored;
    // Left in the store, a bad value would warn again in the next case.
    store.Remove("Options", c.name);
  }
}

TEST_F(GameOptionsTest, AStoredMusicVolumeReachesTheCallbackAtStart) {
  store.SetInt("Options", "volume_mx", 75);
  std::vector<Call>& volume = Record(options.volumeMx);
  RegisterAll();
  registry->LoadFromRegistry();
  // The previous value is the default 40, although the option never took effect with it, and this
  // still counts as the first call.
  EXPECT_EQ(volume, (std::vector<Call>{{40, 75, true}}));
  EXPECT_EQ(options.volumeMx.Get(), 75);
}

TEST_F(GameOptionsTest, SetRunsTheCallbackUnlessTheGuardRefuses) {
  std::vector<Call>& calls = Record(options.toolBarType);
  RegisterAll();
  registry->LoadFromRegistry();
  EXPECT_TRUE(options.toolBarType.Set(ToolBarTypeValue::Large));
  EXPECT_EQ(options.toolBarType.Get(), ToolBarTypeValue::Large);
  // The guard is asked before anything changes: a refusal makes Set return false, keeps the old
  // value and runs no callback.
  options.toolBarType.guard = [](ToolBarTypeValue proposed) { return proposed != ToolBarTypeValue::None; };
  EXPECT_FALSE(options.toolBarType.Set(ToolBarTypeValue::None));
  EXPECT_EQ(options.toolBarType.Get(), ToolBarTypeValue::Large);
  // Two calls only: the first from loading, with the default 4 twice, then the change from 4 to 5.
  // The refused None leaves no trace.
  EXPECT_EQ(calls, (std::vector<Call>{{4, 4, true}, {4, 5, false}}));
}

TEST_F(GameOptionsTest, ACallbackMayReadItsOwnOptionWhileTheChangeIsInProgress) {
  int seen = -1;
  // The new value is stored before the callback runs, so Get inside it gives 55 and not the old
  // volume. Set works here without the option being in the registry.
  options.volumeGlobal.onChange = [&](int, int, bool) { seen = options.volumeGlobal.Get(); };
  EXPECT_TRUE(options.volumeGlobal.Set(55));
  EXPECT_EQ(seen, 55);
}

TEST_F(GameOptionsTest, AThrowingCallbackIsReportedAndStillCountsAsRegistered) {
  ScratchFolder folder;
  CapturedEngineLog log(folder);
  options.beep.onChange = [](bool, bool, bool) { throw std::runtime_error("sound card gone"); };
  // Throwing an int checks that exceptions not derived from std::exception are caught as well.
  options.initial.onChange = [](ZoomLevel, ZoomLevel, bool) { throw 42; };
  // The exception stays inside Set, which still returns true and keeps the new value.
  EXPECT_TRUE(options.beep.Set(false));
  EXPECT_TRUE(options.beep.registered);
  EXPECT_FALSE(options.beep.Get());
  EXPECT_TRUE(options.initial.Set(ZoomLevel::Zoom3DNormal));
  std::string text = log.Text();
  EXPECT_NE(text.find("(GameOptions.cpp"), std::string::npos) << text;
  // The message names the option's type and its stored name, so the text depends on how each
  // option type is spelled out.
  EXPECT_NE(text.find("GameOptions::TypedOption<bool,1>::Register()) Error in callback for option beep"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("GameOptions::TypedOption<ZoomLevel,1>::Register()) Error in callback for option initial"),
            std::string::npos);
  // One box for each failing callback.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].caption, "ERROR");
}

TEST_F(GameOptionsTest, ClearSettingsRestoresDefaultsAndForgetsDialogPlaces) {
  std::vector<Call>& volume = Record(options.volumeMx);
  std::vector<Call>& labels = Record(options.labels);
  RegisterAll();
  registry->LoadFromRegistry();
  // Values are moved away from their defaults first, so that the reset has something to undo and
  // the callbacks a change to report.
  options.volumeMx.Set(90);
  options.labels.Set(false);
  options.rules.Set(0);
  store.SetInt("DialogPreferences", "ORGDIALOG_POS_X", 300);
  ClearSettings(*registry);
  for (const NameAndDefault& row : kGameOptionTable)
    EXPECT_EQ(Find(options, row.name).value, row.defaultValue) << row.name;
  // The reset goes through the callbacks as an ordinary change, from 90 back to 40, and not as a
  // first call.
  EXPECT_EQ(volume.back(), (Call{90, 40, false}));
  EXPECT_EQ(labels.back(), (Call{0, 1, false}));
  EXPECT_FALSE(store.GetInt("DialogPreferences", "ORGDIALOG_POS_X").has_value());
}

TEST_F(GameOptionsTest, OptionsRoundTripThroughTheSettingsFile) {
  ScratchFolder folder;
  std::filesystem::path file = folder / "ZEL LLC" / "vmk";
  {
    FileSettingsStore fileStore(file);
    // Declared after the file store, so the scope ends before the store it refers to. It takes the
    // place of the fixture's memory store until then.
    ScopedSettings scope(fileStore);
    RegisterAll();
    registry->LoadFromRegistry();
    options.volumeMx.Set(75);
    options.toolBarCategory.Set(ToolBarCategoryValue::StaticAll);
    options.info.Set(HexInfoPosition::Undocked);
    options.intro.Set(false);
    options.rules.Set(0x12345678);
    registry->SaveToRegistry();
  }
  FileSettingsStore reopened(file);
  ScopedSettings scope(reopened);
  // A fresh set holds only defaults, so each changed value checked below has to come from the
  // file.
  GameOptionSet next;
  RegisterAfresh(next);
  registry->LoadFromRegistry();
  EXPECT_EQ(next.volumeMx.Get(), 75);
  EXPECT_EQ(next.toolBarCategory.Get(), ToolBarCategoryValue::StaticAll);
  EXPECT_EQ(next.info.Get(), HexInfoPosition::Undocked);
  EXPECT_FALSE(next.intro.Get());
  EXPECT_EQ(next.rules.Get(), 0x12345678);
  EXPECT_EQ(next.wheel.Get(), true);
  // The test never changed wheel, so finding it in the file shows that defaults are saved too.
  EXPECT_EQ(reopened.GetInt("Options", "wheel"), 1u) << "every option is written at exit";
}

TEST_F(GameOptionsTest, SectionMapsLoadAllOrNothing) {
  RegisterAll();
  SectionMap saved;
  options.volumeMx.Set(75);
  registry->SaveToMap(saved);
  EXPECT_EQ(saved["Options"]["volume_mx"], "75");
  // Values are saved as decimal text: the default rule word 0x0EF97FAA is 251232170.
  EXPECT_EQ(saved["Options"]["rules"], "251232170");
  EXPECT_EQ(saved["Options"].size(), kGameOptionCount);

  registry->LoadFromMap({});  // no "Options" section: every default
  EXPECT_EQ(options.volumeMx.Get(), 40);

  struct Case {
    const char* text;
    const char* error;
  };
  // The first text has no digits and the second does not fit an int, the two ways std::stoi can
  // fail. The expected texts are those of the exceptions it throws.
  const Case bad[] = {{"loud", "invalid stoi argument"}, {"99999999999", "stoi argument out of range"}};
  for (const Case& c : bad) {
    options.volumeMx.Set(60);
    // The good beep entry stands beside the bad volume_fx one. The load has to convert all the
    // texts before it changes any option, or beep would already be off when the exception comes.
    SectionMap map{{"Options", {{"beep", "0"}, {"volume_fx", c.text}}}};
    try {
      registry->LoadFromMap(map);
      FAIL() << c.text;
    } catch (const std::logic_error& error) {  // invalid_argument and out_of_range alike
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_TRUE(options.beep.Get()) << "an earlier entry must not have been taken";
    EXPECT_EQ(options.volumeMx.Get(), 60);
  }
  // The same beep entry is taken once every text in the map is valid.
  registry->LoadFromMap({{"Options", {{"beep", "0"}, {"volume_mx", "75"}}}});
  EXPECT_FALSE(options.beep.Get());
  EXPECT_EQ(options.volumeMx.Get(), 75);
}

TEST(OptionalRules, TableMatchesTheDefaultRuleWordAndCheckBoxes) {
  EXPECT_EQ(DefaultRuleWord(), static_cast<uint32_t>(kDefaultOptionalRules));
  ASSERT_EQ(OptionalRules().size(), 27u);
  for (const OptionalRule& rule : OptionalRules()) {
    // k is the position of the lowest set bit, and the next check proves it is the only one. A
    // rule with bit 8 would give k = 3 and need check box 104. The bit must not be 0, for which
    // the builtin's result is undefined.
    int k = __builtin_ctz(rule.bit);
    EXPECT_EQ(rule.bit, 1u << k);
    EXPECT_EQ(rule.checkBox, 101 + k) << rule.name;
    // at() throws for a rule without a help entry, which also fails the test.
    EXPECT_EQ(RuleHelpTable().at(rule.bit), rule.helpStringId);
  }
  EXPECT_EQ(RuleHelpTable().size(), 27u);
  // Bit 0 of the rule word belongs to no rule, so it must have no help text.
  EXPECT_EQ(RuleHelpTable().count(1), 0u);
}
