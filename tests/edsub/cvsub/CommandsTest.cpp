/*
 * Runs the submap editor's commands by id through its main window and compares the resulting state
 * with the marks and greying shown in the menu and on the toolbar. Tables of steps run in sequence
 * on one window, so each row starts from the state the row before it left. The options test closes
 * the window and opens it again, because the values reach the settings only at the close. Wheel
 * and activation changes are sent as wxWidgets events, so they pass through the same handlers as
 * real input.
 */
#include <wx/menu.h>

#include "SubmapEditorFixture.h"
#include "addons/MessageBoxX.h"

namespace {

using SubmapCommands = SubmapEditorFixture;

// Puts the window's real state (mode and labels) beside the four check marks that should reflect
// it. Mode 0 is corner mode and 1 is label mode. In every expected row the toggle mark equals the
// corner mark and the map labels mark equals `labels`.
struct Checks {
  int mode;
  bool labels;
  bool corner, label, toggle, mapLabels;
};

// The values fill the struct by position, so their order must follow the declaration above.
Checks Read(MainWindow& window) {
  return {window.Mode(), window.View().labelsShown, window.IsCommandChecked(kIdCornerMode),
          window.IsCommandChecked(kIdLabelMode), window.IsCommandChecked(kIdToggleMode),
          window.IsCommandChecked(kIdMapLabels)};
}

// Zoom In greys at the closest zoom, in the menu and on the toolbar alike.
TEST_F(SubmapCommands, ToolbarButtonsGreyWithTheirMenuRows) {
  OpenBrackwater();
  // Asks the window's handlers for the state of the row, as wxWidgets does for a menu. An item no
  // handler spoke for counts as enabled, which is the default.
  auto rowEnabled = [&](int id) {
    wxUpdateUIEvent probe(id);
    probe.SetEventObject(window);
    window->ProcessWindowEvent(probe);
    return !probe.GetSetEnabled() || probe.GetEnabled();
  };
  // Starts once at the closest 2D zoom and once at the farthest. From type 0, two steps reach type
  // 2 and the third runs into the limit; from type 2, all three do.
  for (int zoom : {kIdZoomNormal2D, kIdZoomExtremeOut}) {
    window->RunCommand(zoom);
    for (int step = 0; step < 3; ++step) window->RunCommand(kIdZoomIn);
    window->ToolBar().UpdateButtons();
    EXPECT_FALSE(rowEnabled(kIdZoomIn));
    EXPECT_FALSE(window->ToolBar().IsButtonEnabled(kIdZoomIn));
    // One step out makes room again, so both places must be enabled once more.
    window->RunCommand(kIdZoomOutStep);
    window->ToolBar().UpdateButtons();
    EXPECT_TRUE(rowEnabled(kIdZoomIn));
    EXPECT_TRUE(window->ToolBar().IsButtonEnabled(kIdZoomIn));
  }
}

TEST_F(SubmapCommands, ModesLabelsAndTheirCheckMarks) {
  OpenBrackwater();
  struct Step {
    int command;
    Checks after;
  };
  // In the third row the labels come on while the mode stays 0. The toggle after it therefore
  // changes only the mode, and the fifth row then hides the labels without leaving label mode.
  const Step steps[] = {
      {kIdLabelMode, {1, true, false, true, false, true}},
      {kIdToggleMode, {0, false, true, false, true, false}},  // back to corner mode, labels hidden
      {kIdMapLabels, {0, true, true, false, true, true}},     // labels shown, still corner mode
      {kIdToggleMode, {1, true, false, true, false, true}},
      {kIdMapLabels, {1, false, false, true, false, false}},  // label mode with the labels hidden
      {kIdCornerMode, {0, false, true, false, true, false}},
      {kIdCornerMode, {0, false, true, false, true, false}},
  };
  EXPECT_EQ(Read(*window).mode, 0);
  for (const Step& step : steps) {
    window->RunCommand(step.command);
    const Checks now = Read(*window);
    EXPECT_EQ(now.mode, step.after.mode) << step.command;
    EXPECT_EQ(now.labels, step.after.labels) << step.command;
    EXPECT_EQ(now.corner, step.after.corner) << step.command;
    EXPECT_EQ(now.label, step.after.label) << step.command;
    EXPECT_EQ(now.toggle, step.after.toggle) << step.command;
    EXPECT_EQ(now.mapLabels, step.after.mapLabels) << step.command;
    // What the menu and the toolbar show follows.
    EXPECT_EQ(window->GetMenuBar()->IsChecked(kIdCornerMode), now.corner) << step.command;
    EXPECT_EQ(window->ToolBar().IsButtonChecked(kIdToggleMode), now.toggle) << step.command;
  }
  // A newly shown document starts in corner mode with the labels hidden.
  window->RunCommand(kIdLabelMode);
  // Label mode is switched on just before, so the values checked next can only come from the reset
  // in ShowDocument.
  window->ShowDocument();
  EXPECT_EQ(window->Mode(), 0);
  EXPECT_FALSE(window->View().labelsShown);
}

TEST_F(SubmapCommands, ZoomStaysWithinTheThree2DTypesAndOnTheClickedHex) {
  OpenBrackwater();
  MapEdit& view = window->View();
  EXPECT_EQ(view.zoomType, kZoom2D100);
  Click(12, 9, true);  // corner mode: a right click only moves the corner and the cursor
  struct Step {
    int command;
    int zoom;
  };
  // The repeated rows test the limits: zooming in at type 2 stays at 2, and stepping out at type 0
  // stays at 0.
  const Step steps[] = {
      {kIdZoomIn, 2}, {kIdZoomIn, 2}, {kIdZoomOutStep, 1}, {kIdZoomOutStep, 0}, {kIdZoomOutStep, 0},
      {kIdZoomNormal2D, 2}, {kIdZoomOut2D, 1}, {kIdZoomExtremeOut, 0}, {kIdZoomIn, 1},
  };
  for (const Step& step : steps) {
    window->RunCommand(step.command);
    EXPECT_EQ(view.zoomType, step.zoom) << step.command;
    // Subtracting the first id gives the zoom type, which relies on the three ids being
    // consecutive in the order from farthest to closest.
    for (int id : {kIdZoomExtremeOut, kIdZoomOut2D, kIdZoomNormal2D})
      EXPECT_EQ(window->IsCommandChecked(id), id - kIdZoomExtremeOut == step.zoom) << step.command;
    EXPECT_EQ(view.ClickedHex(), HexCoor(12, 9)) << step.command;
  }
  // The wheel: forward zooms in, back zooms out.
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  // A rotation equal to the delta is one notch. The steps above end at type 1, so one notch
  // forward gives 2 and two notches back give 0.
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  view.ProcessWindowEvent(wheel);
  EXPECT_EQ(view.zoomType, 2);
  wheel.m_wheelRotation = -120;
  view.ProcessWindowEvent(wheel);
  view.ProcessWindowEvent(wheel);
  EXPECT_EQ(view.zoomType, 0);
}

TEST_F(SubmapCommands, OptionsOnAFirstStartFromStoredValuesAndWrittenAtTheEnd) {
  Open();
  EXPECT_TRUE(window->PromptForMap());
  EXPECT_TRUE(window->View().blink);
  EXPECT_TRUE(window->View().hexOutlines);
  EXPECT_FALSE(window->View().IsEdgeScroll());
  // Each command flips its option once, so every value checked below is the opposite of the
  // first-start default.
  for (int id : {kIdPromptForMap, kIdHexOutlines, kIdBlinkHotSpot, kIdAutoScroll}) window->RunCommand(id);
  EXPECT_FALSE(window->PromptForMap());
  EXPECT_FALSE(window->View().blink);
  EXPECT_FALSE(window->View().hexOutlines);
  EXPECT_TRUE(window->View().IsEdgeScroll());
  // Nothing is written while the program runs.
  EXPECT_FALSE(settings.GetInt(kOptionsSection, "prompt").has_value());
  // Closing is what writes the options, so the settings can be read only after it.
  Close();
  EXPECT_EQ(settings.GetInt(kOptionsSection, "prompt"), 0u);
  EXPECT_EQ(settings.GetInt(kOptionsSection, "blink"), 0u);
  EXPECT_EQ(settings.GetInt(kOptionsSection, "outlines"), 0u);
  EXPECT_EQ(settings.GetInt(kOptionsSection, "auto"), 1u);

  // Stored values: zeros leave outlines off and switch blinking off; any
  // other number counts as on.
  settings.SetInt(kOptionsSection, "auto", 7);
  // Reopens on the same settings: three options still hold the zeros written by the first run, and
  // only "auto" has been changed to 7.
  Open();
  EXPECT_FALSE(window->PromptForMap());
  EXPECT_FALSE(window->View().blink);
  EXPECT_FALSE(window->View().hexOutlines);
  EXPECT_TRUE(window->View().IsEdgeScroll());
  EXPECT_FALSE(window->IsCommandChecked(kIdBlinkHotSpot));
  EXPECT_TRUE(window->IsCommandChecked(kIdAutoScroll));
}

TEST_F(SubmapCommands, HelpOpensTheEditorsManualAndAboutGivesTheVersion) {
  Open();
  std::filesystem::create_directories(home / "Manuals");
  WriteAll(PathOf("Manuals/cvsub.pdf"), "%PDF");
  window->RunCommand(kIdHelpContents);
  ASSERT_EQ(launcher.launched.size(), 1u);
  // The manual's path is the last argument of the launch, so whatever comes before it does not
  // matter here.
  EXPECT_NE(launcher.launched[0].back().find("Manuals/cvsub.pdf"), std::string::npos);
  window->RunCommand(kIdHelpAbout);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "About Corvane Submap Editor");
  // Searching from position 0 checks only the beginning of the text, so the version number may
  // change without breaking the test.
  EXPECT_EQ(ui.shown[0].text.rfind("Corvane Submap Editor, Version ", 0), 0u);
}

TEST_F(SubmapCommands, LosingActivationPausesEdgeScrolling) {
  Open();
  window->RunCommand(kIdAutoScroll);
  wxActivateEvent away(wxEVT_ACTIVATE, false);
  window->ProcessWindowEvent(away);
  // The pause flag is a global, not a member of the window. Regaining activation must clear it,
  // which also leaves it off for the tests that follow.
  EXPECT_TRUE(_pause_auto_scrollX);
  wxActivateEvent back(wxEVT_ACTIVATE, true);
  window->ProcessWindowEvent(back);
  EXPECT_FALSE(_pause_auto_scrollX);
}

}  // namespace
