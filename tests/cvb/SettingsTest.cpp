// The game's settings in the frame: loading with the handlers' own reading
// of stored words, the Settings commands and their check marks, first
// calls, failures of a handler's target, "Clear Settings...", and the
// settings written at exit and read at the next start.
#include "FrameFixture.h"
#include "addons/GameOptions/GameSettings.h"
#include "xdx/SoundSoLoud.h"
#include "xmfc/CommandIds.h"
#include "xmfc/XCSurface.h"

namespace {

// These tests drive the settings from both ends: menu and update events go in through the frame,
// and stored words go in through the store. Each change runs the option's onChange handler, which
// passes the value on to the frame, the view, the info panel or the sound, so a test compares the
// option's own value with what its target took. The option set is shared by the whole process and
// outlives a frame, while the handlers belong to the frame that registered them. Ending the frame
// writes the options to the store, and registering them reads the store again.
GameOptions::GameOptionSet& Options() { return GameOptions::TheGameOptions(); }

// Redrawn() compares a single pixel with this colour, so it has to be one the map does not paint
// at the middle of the view.
constexpr XCColour kMarker = XCRgb(255, 0, 255);

}  // namespace

class SettingsTest : public FrameTest {
 protected:
  // ProcessWindowEvent runs the handler before it returns, so a test can check the option and its
  // effect straight after Run() without pumping events.
  void Run(int id) {
    wxCommandEvent command(wxEVT_MENU, WxCommandId(id));
    frame->ProcessWindowEvent(command);
  }
  // An update event starts unchecked, so this returns false both for an item whose handler clears
  // the mark and for one that nobody answers for.
  bool Checked(int id) {
    wxUpdateUIEvent update(WxCommandId(id));
    frame->ProcessWindowEvent(update);
    return update.GetChecked();
  }
  // Loads the store again, as a start does.
  void Reload(std::map<std::string, int> stored) {
    // Only the named words are written; those from earlier calls stay in the store. A negative
    // value passes through uint32_t and comes back unchanged: -3 is held as 0xFFFFFFFD and read as
    // -3.
    for (const auto& [name, value] : stored) store.SetInt("Options", name, static_cast<uint32_t>(value));
    frame->RegisterOptions();
  }
  // Marks the back buffer; a redraw paints over the mark.
  void MarkBackBuffer() {
    XCSurface& buffer = *View().BackBuffer();
    // The rectangle is far larger than any screen, so the whole buffer is marked without asking
    // for its size.
    buffer.FillRect({-100000, -100000, 100000, 100000}, kMarker);
  }
  // The back buffer is screen-sized; the view draws only its client part.
  bool Redrawn() {
    const XCSurface& buffer = *View().BackBuffer();
    const wxSize client = View().GetClientSize();
    // One pixel stands for the whole view, so a partial redraw that misses the centre would count
    // as none.
    return buffer.Pixel(client.x / 2, client.y / 2) != kMarker;
  }
  // Pass a missing value that differs from the expected one, or an absent word looks like a right
  // one.
  int Stored(const std::string& section, const std::string& name, int missing) {
    return static_cast<int>(store.GetInt(section, name).value_or(static_cast<uint32_t>(missing)));
  }
  // Ends the frame now (the settings are saved).
  void EndFrame() {
    // wx deletes a destroyed top-level window later, from the event loop, so events are pumped
    // before the pointer is dropped. After this a test can look only at the store and the options.
    frame->Destroy();
    PumpFor(30);
    frame = nullptr;
  }
};

TEST_F(SettingsTest, AnEmptyStoreGivesTheDefaults) {
  // Reload({}) writes nothing, so the section has to be emptied first for the load to find no
  // words at all.
  store.RemoveSection("Options");
  Reload({});
  for (GameOptions::SerializedOptionBase* option : Options().InRegistrationOrder())
    EXPECT_EQ(option->value, option->defaultValue) << option->name;
  EXPECT_EQ(frame->toolBarType, 4);
  EXPECT_EQ(frame->toolBarCategory, 0);
  EXPECT_EQ(Panel().Position(), 0);
  EXPECT_EQ(Game().optionalRules, 0x0EF97FAAu);
}

TEST_F(SettingsTest, StoredWordsAreReadAsTheHandlersNormaliseThem) {
  struct Case {
    const char* name;
    int stored;
    int kept;     // the option's value afterwards
    int applied;  // what the frame or view took
  };
  // Most handlers limit only what they apply and leave the option as stored: toolbartype 9 stays 9
  // while the frame takes 5, and toolbarcategory -7 stays -7 while the frame takes -1. An info
  // value out of range falls back to 0 and not to the nearest end, so 7 gives 0. The initial view
  // differs, as the option itself is corrected: 7 and -1 both become 1.
  const Case cases[] = {
      {"toolbartype", 1, 1, 4},      {"toolbartype", 2, 2, 5},     {"toolbartype", 9, 9, 5},
      {"toolbartype", -3, -3, 0},    {"toolbartype", 3, 3, 3},     {"toolbarcategory", 3, 3, 3},
      {"toolbarcategory", -7, -7, -1}, {"toolbarcategory", 12, 12, 6}, {"info", 4, 4, 0},
      {"info", 7, 7, 0},             {"info", 2, 2, 2},            {"info", -1, -1, 0},
      {"contourscolor", 5, 5, 2},    {"contourswidth", -2, -2, 0}, {"units", 3, 3, 2},
      {"initial", 7, 1, 1},          {"initial", -1, 1, 1},        {"initial", 4, 4, 4},
  };
  // The initial view has no target to ask here, so its rows read the option again. Any name not
  // listed above ends there too, so a new row needs its own branch.
  auto applied = [this](const std::string& name) {
    if (name == "toolbartype") return frame->toolBarType;
    if (name == "toolbarcategory") return frame->toolBarCategory;
    if (name == "info") return Panel().Position();
    if (name == "contourscolor") return View().contourColour;
    if (name == "contourswidth") return View().contourWidth;
    if (name == "units") return View().unitSymbols;
    return static_cast<int>(Options().initial.Get());
  };
  for (const Case& c : cases) {
    Reload({{c.name, c.stored}});
    // No row expects 0, so a name that matches no option fails the check below.
    int kept = 0;
    for (GameOptions::SerializedOptionBase* option : Options().InRegistrationOrder())
      if (c.name == std::string(option->name)) kept = option->value;
    EXPECT_EQ(kept, c.kept) << c.name << " " << c.stored;
    EXPECT_EQ(applied(c.name), c.applied) << c.name << " " << c.stored;
  }
}

// Configure() fills the store before the frame is created, so the word is met by the first load
// and not by a later Reload().
class LargeToolBarStart : public SettingsTest {
  void Configure() override { store.SetInt("Options", "toolbartype", 2); }
};

// The word 2 is applied as type 5, yet the option still holds 2. Item 1160 marks the value 5, so
// it stays unmarked although the large bar is showing.
TEST_F(LargeToolBarStart, AStoredTwoBuildsTheLargeToolBar) {
  EXPECT_EQ(frame->toolBarType, 5);
  EXPECT_EQ(static_cast<int>(Options().toolBarType.Get()), 2);
  EXPECT_FALSE(Checked(1160));  // the check marks compare the stored word
}

TEST_F(SettingsTest, EachCommandSetsItsOptionRunsItsHandlerAndMovesItsCheckMark) {
  struct Case {
    int id;
    std::function<int()> option;  // the option's value after the command
    int value;
    // A null function means the command changes nothing but its option; effectValue is then not
    // looked at.
    std::function<int()> effect;  // what the handler changed, or null
    int effectValue;
    bool mark;
  };
  auto& o = Options();
  // The getters hold a reference to the option, so they read its value when called, after the
  // command has run, and not when the table is built.
  auto flag = [](GameOptions::TypedOption<bool>& option) { return [&option] { return int(option.Get()); }; };
  // This one is generic because the choice options hold different value types, enums among them.
  auto word = [](auto& option) { return [&option] { return static_cast<int>(option.Get()); }; };
  Draw& view = View();
  // The rows run in order on one frame and build on each other. A flag's command toggles it, so
  // 1104 takes blink from 1 to 0 and then back to 1; a choice's command sets a fixed value. The
  // checks after the loop depend on which row of each choice comes last.
  const Case cases[] = {
      {1104, flag(o.blink), 0, [&view] { return int(view.blink); }, 0, false},
      {1104, flag(o.blink), 1, [&view] { return int(view.blink); }, 1, true},
      {1106, flag(o.autoScroll), 0, [&view] { return int(view.IsEdgeScroll()); }, 0, false},
      {1105, flag(o.smooth), 1, [&view] { return int(view.smoothScroll); }, 1, true},
      {1131, flag(o.dragPath), 1, [&view] { return int(view.dragPath); }, 1, true},
      {1103, flag(o.beep), 0, [&view] { return int(view.beepOnError); }, 0, false},
      {1121, flag(o.altLabels), 1, [&view] { return int(view.alternativeLabels); }, 1, true},
      {1132, flag(o.nightShading), 0, [&view] { return int(view.nightShading); }, 0, false},
      {1119, flag(o.altOutline), 1, [] { return int(MapDraw::alternativeOutlineColour); }, 1, true},
      {1120, flag(o.highlight), 1, [] { return int(MapDraw::alternativeHighlightColour); }, 1, true},
      {1102, flag(o.prompt), 0, nullptr, 0, false},
      {1114, flag(o.ask), 1, nullptr, 0, true},
      {1112, flag(o.save), 0, nullptr, 0, false},
      {1107, flag(o.wheel), 0, nullptr, 0, false},
      {1123, flag(o.onMap), 1, nullptr, 0, true},
      {1101, flag(o.intro), 1, nullptr, 0, true},
      {1115, flag(o.encrypt), 1, nullptr, 0, true},
      {1122, flag(o.noSave), 1, nullptr, 0, true},
      {1108, flag(o.sound), 1, nullptr, 0, true},
      {1152, word(o.toolBarCategory), 1, [this] { return frame->toolBarCategory; }, 1, true},
      {1150, word(o.toolBarCategory), -1, [this] { return frame->toolBarCategory; }, -1, true},
      {1158, word(o.toolBarType), 3, [this] { return frame->toolBarType; }, 3, true},
      {1160, word(o.toolBarType), 5, [this] { return frame->toolBarType; }, 5, true},
      {1163, word(o.cursorSize), 2, nullptr, 0, true},
      {1127, word(o.contoursColor), 2, [&view] { return view.contourColour; }, 2, true},
      {1128, word(o.contoursWidth), 0, [&view] { return view.contourWidth; }, 0, true},
      {1117, word(o.units), 1, [&view] { return view.unitSymbols; }, 1, true},
      {1303, word(o.info), 2, [this] { return Panel().Position(); }, 2, true},
      {1302, word(o.info), 1, [this] { return Panel().Position(); }, 1, true},
      {1301, word(o.info), 0, [this] { return Panel().Position(); }, 0, true},
  };
  for (const Case& c : cases) {
    Run(c.id);
    EXPECT_EQ(c.option(), c.value) << c.id;
    EXPECT_EQ(Checked(c.id), c.mark) << c.id;
    if (c.effect) {
      EXPECT_EQ(c.effect(), c.effectValue) << c.id;
    }
  }
  // One item of each choice carries the mark.
  EXPECT_TRUE(Checked(1160));
  // The last toolbar row chose 5, so the item for type 4 must be unmarked; likewise category -1
  // replaced the 1 set by command 1152.
  EXPECT_FALSE(Checked(1159));
  EXPECT_TRUE(Checked(1150));
  EXPECT_FALSE(Checked(1151));
  EXPECT_TRUE(Checked(1301));
  EXPECT_FALSE(Checked(1303));
  EXPECT_TRUE(Checked(1117));
  // The new bar's height follows the type; the panel keeps its place beside the map.
  EXPECT_GT(frame->ToolBarWindow()->GetSize().y, 3);
}

// Item 1157 hides the bar and remembers its type: 1160 gives 5, the first 1157 gives 0, and the
// second brings back 5 in both the frame and the option.
TEST_F(SettingsTest, NoneTwiceReturnsToTheBarItHid) {
  Run(1160);
  Run(1157);
  EXPECT_EQ(frame->toolBarType, 0);
  EXPECT_TRUE(Checked(1157));
  EXPECT_FALSE(Checked(1160));
  Run(1157);
  EXPECT_EQ(frame->toolBarType, 5);
  EXPECT_EQ(static_cast<int>(Options().toolBarType.Get()), 5);
}

class NoToolBarStart : public SettingsTest {
  void Configure() override {
    store.SetInt("Options", "toolbartype", 0);
    // The remembered type is shared by the process, so an earlier test could have left 5 here, and
    // None would then bring back the large bar.
    OptionsMenu::rememberedToolBarType = 4;  // as at a program start
  }
};

TEST_F(NoToolBarStart, NoneFirstGivesTheMediumBar) {
  EXPECT_TRUE(Checked(1157));
  Run(1157);
  EXPECT_EQ(frame->toolBarType, 4);
  EXPECT_TRUE(Checked(1159));
}

TEST_F(SettingsTest, InitialViewsAndLastView) {
  Run(1204);
  EXPECT_EQ(static_cast<int>(Options().initial.Get()), 2);
  EXPECT_FALSE(Options().last.Get());
  EXPECT_TRUE(Checked(1204));
  Run(1201);
  EXPECT_TRUE(Options().last.Get());
  // Last view is a flag beside the initial view, which keeps its 2 underneath.
  EXPECT_EQ(static_cast<int>(Options().initial.Get()), 2);
  EXPECT_TRUE(Checked(1201));
  // While last view is on, none of the fixed views is marked, not even 1204, whose value the
  // option still holds.
  for (int id = 1202; id <= 1206; ++id) EXPECT_FALSE(Checked(id)) << id;
  Run(1201);  // not a toggle
  EXPECT_TRUE(Options().last.Get());
  // Choosing a fixed view is what switches last view off again.
  Run(1206);
  EXPECT_FALSE(Options().last.Get());
  EXPECT_FALSE(Checked(1201));
  EXPECT_TRUE(Checked(1206));
  // Items without a mark.
  for (int id : {1111, 1207, 1305}) EXPECT_FALSE(Checked(id)) << id;
}

TEST_F(SettingsTest, WithLastViewQuittingStoresTheZoomShownAndTheNextStartOpensThere) {
  Run(1201);
  // With last view on, the zoom at exit is stored as the initial view, which is why 4 is expected
  // in the store below.
  View().SetZoom(4, false);
  Run(1160);
  Run(1303);
  Run(1104);
  EndFrame();
  EXPECT_EQ(Stored("Options", "initial", -1), 4);
  EXPECT_EQ(Stored("Options", "toolbartype", -1), 5);
  EXPECT_EQ(Stored("Options", "info", -1), 2);
  EXPECT_EQ(Stored("Options", "blink", -1), 0);

  // The next start reads them back.
  Options().initial.Set(GameOptions::ZoomLevel::Zoom2DOut);
  // The option set still holds the first frame's values. These two are changed in memory so that
  // the 4 and the cleared blink found later must have come from the store.
  Options().blink.Set(true);
  auto* next = new CountingFrame(false, 1, &BundledBattle);
  ASSERT_EQ(next->OnCreate(), 0);
  EXPECT_EQ(static_cast<int>(Options().initial.Get()), 4);
  EXPECT_EQ(next->toolBarType, 5);
  EXPECT_EQ(next->Panel()->Position(), 2);
  EXPECT_FALSE(next->MapView()->blink);
  // wx owns the frame once it is created, so it is ended with Destroy() and pumped away, not
  // deleted.
  next->Destroy();
  PumpFor(30);
}

TEST_F(SettingsTest, TheEndedFrameLeavesNoHandlerBehind) {
  EndFrame();
  // Blink is on by default, so after the reset the Set(false) below is a real change that a
  // leftover handler would pass to the destroyed frame.
  for (GameOptions::SerializedOptionBase* option : Options().InRegistrationOrder()) option->ResetToDefault();
  // Every setting changes with no window to tell.
  Options().blink.Set(false);
  Options().toolBarType.Set(GameOptions::ToolBarTypeValue::Small);
  Options().info.Set(GameOptions::HexInfoPosition::Top);
  Options().volumeGlobal.Set(10);
  EXPECT_FALSE(Options().blink.onChange);
  EXPECT_FALSE(Options().info.onChange);
}

TEST_F(SettingsTest, FirstCallsStoreButDoNotRedrawOrStartSounds) {
  struct Case {
    const char* name;
    std::function<void(bool firstCall)> notify;
    std::function<int()> state;
    int value;
  };
  auto& o = Options();
  Draw& view = View();
  // The handlers are called directly with old value, new value and first-call flag, so the options
  // themselves do not change.
  const Case cases[] = {
      {"contourscolor", [&o](bool first) { o.contoursColor.onChange(0, 2, first); },
       [&view] { return view.contourColour; }, 2},
      {"contourswidth", [&o](bool first) { o.contoursWidth.onChange(1, 2, first); },
       [&view] { return view.contourWidth; }, 2},
      {"units", [&o](bool first) {
         o.units.onChange(GameOptions::Units2DValue::Graphical, GameOptions::Units2DValue::Block, first);
       },
       [&view] { return view.unitSymbols; }, 2},
  };
  for (const Case& c : cases) {
    for (bool first : {true, false}) {
      // Each target starts at a value other than the expected 2, so the check shows that this very
      // call stored it.
      view.contourColour = 0;
      view.contourWidth = 1;
      view.unitSymbols = 0;
      MarkBackBuffer();
      c.notify(first);
      EXPECT_EQ(c.state(), c.value) << c.name;
      // No events are pumped in between, so a later call has to redraw within the handler itself.
      EXPECT_EQ(Redrawn(), !first) << c.name << (first ? " first" : " later");
    }
  }
  // Music and background sounds start with the creation, not with the load.
  frame->musicVoice = 77;
  frame->backgroundVoice = 78;
  o.music.onChange(true, false, true);
  o.back.onChange(true, false, true);
  EXPECT_EQ(frame->musicVoice, 77u);
  EXPECT_EQ(frame->backgroundVoice, 78u);
  o.music.onChange(true, false, false);
  o.back.onChange(true, false, false);
  EXPECT_EQ(frame->musicVoice, 0u);
  EXPECT_EQ(frame->backgroundVoice, 0u);
  // The toolbar's type is only stored on the first call.
  wxWindow* bar = frame->ToolBarWindow();
  o.toolBarType.onChange(GameOptions::ToolBarTypeValue::Medium, GameOptions::ToolBarTypeValue::Large, true);
  // The same window pointer means the bar was not rebuilt, even though the frame already holds the
  // new type 5.
  EXPECT_EQ(frame->ToolBarWindow(), bar);
  EXPECT_EQ(frame->toolBarType, 5);
}

TEST_F(SettingsTest, AnUnchangedVolumeFadesOnlyOnTheFirstCall) {
  ASSERT_TRUE(frame->Audio()->IsRunning());
  AudioCore& core = frame->Audio()->Core();
  auto& global = Options().volumeGlobal;
  // Setting the core directly bypasses the option, so 0.3 stays until a handler acts. The first
  // call then turns 70 into 0.7.
  core.SetGlobalVolume(0.3f);
  global.onChange(70, 70, false);
  // The wait lets a fade run its course; here it gives an unwanted one time to show.
  PumpFor(200);
  EXPECT_FLOAT_EQ(core.GetGlobalVolume(), 0.3f);
  global.onChange(70, 70, true);
  PumpFor(200);
  EXPECT_FLOAT_EQ(core.GetGlobalVolume(), 0.7f);
  // The engine's start applies the stored volume, also where it is the default.
  global.Set(100);
  // The level is moved away again after Set(), so that ApplyStoredVolumes() has something to
  // restore.
  core.SetGlobalVolume(0.3f);
  frame->ApplyStoredVolumes();
  PumpFor(200);
  EXPECT_FLOAT_EQ(core.GetGlobalVolume(), 1.0f);
  // The background share is kept for the engine's start, running or not.
  frame->backgroundVolume = 0.2f;
  Options().volumeBg.onChange(50, 50, false);
  EXPECT_FLOAT_EQ(frame->backgroundVolume, 0.2f);
  Options().volumeBg.onChange(50, 50, true);
  EXPECT_FLOAT_EQ(frame->backgroundVolume, 0.5f);
}

TEST_F(SettingsTest, AFailingTargetIsReportedWithItsOptionsTextAndTheValueStays) {
  struct Case {
    const char* option;
    std::function<void()> change;
    std::function<int()> value;
    int expected;
    const char* message;
  };
  auto& o = Options();
  const Case cases[] = {
      {"blink", [&o] { o.blink.Set(false); }, [&o] { return int(o.blink.Get()); }, 0,
       "Unknown error registering hex blink setting."},
      {"toolbartype", [&o] { o.toolBarType.Set(GameOptions::ToolBarTypeValue::Small); },
       [&o] { return int(o.toolBarType.Get()); }, 3, "Unknown error registering toolbar type setting."},
      {"volume_fx", [&o] { o.volumeFx.Set(20); }, [&o] { return o.volumeFx.Get(); }, 20,
       "Unknown error registering sound effects volume setting."},
      {"music", [&o] { o.music.Set(true); }, [&o] { return int(o.music.Get()); }, 1,
       "Unknown error registering background music setting."},
      {"info", [&o] { o.info.Set(GameOptions::HexInfoPosition::Bottom); }, [&o] { return int(o.info.Get()); }, 3,
       "Unknown error registering hex info position setting."},
      {"contourscolor", [&o] { o.contoursColor.Set(1); }, [&o] { return o.contoursColor.Get(); }, 1,
       "Unknown error registering map contour color setting."},
      {"alt_labels", [&o] { o.altLabels.Set(true); }, [&o] { return int(o.altLabels.Get()); }, 1,
       "Unknown error registering map alt labels setting."},
  };
  for (const Case& c : cases) {
    // The boxes shown add up from case to case, and each case expects exactly one.
    ui.shown.clear();
    // The probe is given the name of the option whose handler is running, and throws only for this
    // case's option. The box must carry that option's own sentence, not the exception's text.
    frame->optionTargetProbe = [&c](const std::string& name) {
      if (name == c.option) throw std::runtime_error("target failed");
    };
    c.change();
    EXPECT_EQ(c.value(), c.expected) << c.option;
    ASSERT_EQ(ui.shown.size(), 1u) << c.option;
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(ui.shown[0].style & MB_ICONMASK, unsigned(MB_ICONERROR));
  }
  // The probe refers to the loop's case, which is gone by now, so it must not be left for later
  // handlers to call.
  frame->optionTargetProbe = nullptr;
}

TEST_F(SettingsTest, ClearSettingsAsksAndOnYesRestoresEveryDefault) {
  Run(1160);
  Run(1104);
  Options().rules.Set(0x4);
  // The battle's rules are set apart from the option so that the end of the test can tell them
  // apart: clearing returns the option to its default, while the open battle keeps 0x123.
  Game().SetOptionalRules(0x123);
  store.SetInt("DialogPreferences", "RuleDialog_POS_X", 40);

  ui.answers = {IDNO};
  Run(40001);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Clear Settings");
  EXPECT_EQ(ui.shown[0].text,
            "Are you sure? This will clear all of your existing settings and reset the saved position and sizes "
            "of all dialog windows.");
  EXPECT_EQ(ui.shown[0].style & MB_BUTTONMASK, unsigned(MB_YESNO));
  // No is the second button, so pressing Enter at once clears nothing.
  EXPECT_TRUE(ui.shown[0].style & MB_DEFBUTTON2);
  EXPECT_EQ(frame->toolBarType, 5);
  EXPECT_EQ(Stored("DialogPreferences", "RuleDialog_POS_X", 0), 40);

  ui.answers = {IDYES};
  Run(40001);
  for (GameOptions::SerializedOptionBase* option : Options().InRegistrationOrder())
    EXPECT_EQ(option->value, option->defaultValue) << option->name;
  EXPECT_EQ(frame->toolBarType, 4);
  EXPECT_TRUE(View().blink);
  // The fallback is 0, so this shows that the 40 is gone from the store.
  EXPECT_EQ(Stored("DialogPreferences", "RuleDialog_POS_X", 0), 0);
  EXPECT_EQ(Game().optionalRules, 0x123u);
  EXPECT_EQ(Options().rules.Get(), 0x0EF97FAA);
}
