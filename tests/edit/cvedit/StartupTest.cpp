// The editor's start: its command line, the installed game it needs, the
// hand-back to the launcher at exit, and the first show.

#include <cstdlib>

#include "EditorFixture.h"
#include "EditorStart.h"
#include "FileMenu.h"
#include "addons/FileSettingsStore.h"

namespace {

using cvedit::CommandLine;
using cvedit::ParseCommandLine;

TEST(EditorCommandLine, OptionWordsFileNamesAndTheLaunch) {
  struct Case {
    std::vector<std::string> arguments;
    bool launcher;
    std::string scenario;
  };
  const Case cases[] = {
      {{"-f"}, true, ""},
      {{"-xf", "Scenarios/Morrow", "Keep.scn"}, true, "Scenarios/Morrow Keep.scn"},
      {{"Scenarios/MorrowKeep.scn"}, true, "Scenarios/MorrowKeep.scn"},
      {{"-L3"}, false, ""},
      {{"-L3", "-f", "a.scn"}, true, "a.scn"},
      {{}, false, ""},
  };
  for (const Case& c : cases) {
    const std::string line = cvedit::JoinArguments(c.arguments);
    const CommandLine parsed = ParseCommandLine(line);
    EXPECT_EQ(parsed.launcher, c.launcher) << line;
    EXPECT_EQ(parsed.scenario, c.scenario) << line;
    RecordingLauncher launcher;
    ScopedLauncher scoped(launcher);
    cvedit::HandBackToLauncher(parsed.launcher);
    if (c.launcher) {
      ASSERT_EQ(launcher.launched.size(), 1u) << line;
      ASSERT_EQ(launcher.launched[0].size(), 1u) << "no arguments";
      EXPECT_EQ(std::filesystem::path(launcher.launched[0][0]).filename(), "cvlaunch");
    } else {
      EXPECT_TRUE(launcher.launched.empty()) << line;
    }
  }
}

class EditorStartTest : public EditorFixture {};

TEST_F(EditorStartTest, WithoutTheGameTheEditorEndsAfterAConfigurationErrorWritingNothing) {
  std::filesystem::remove(home / "vmk");
  const std::string config = PathOf("config");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  EXPECT_EQ(cvedit::StartEditor(CommandLine{}), nullptr);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(Captions(), std::vector<std::string>{"Configuration Error"});
  EXPECT_FALSE(std::filesystem::exists(config));
  EXPECT_FALSE(std::filesystem::exists(home / "Logs"));
}

TEST_F(EditorStartTest, TheCommandLineScenarioOpensCentredModifiedAndWithoutAPath) {
  auto& frame = Start("Scenarios/MorrowKeep.scn");
  EXPECT_EQ(frame.GetTitle().utf8_string().find(cvedit::kEditorCaption), std::string::npos)
      << "the caption names the scenario once one is open";
  EXPECT_EQ(Game().title, CharString("The Keep at Morrow"));
  EXPECT_TRUE(frame.IsDirty());
  EXPECT_TRUE(frame.GetFilename().IsBlank());
  // The hot spot stands at the units' mean position and the status bar names it.
  const HexCoor centre = View().cursorHex;
  EXPECT_EQ(centre, Game().OrgCentreHex(nullptr));
  EXPECT_EQ(frame.StatusBar()->GetStatusText(1).utf8_string(),
            "(" + std::to_string(centre.column) + ", " + std::to_string(centre.row) + ")");
  // The pane at the left of the map.
  EXPECT_EQ(frame.Panel()->GetPosition().x, 0);
  EXPECT_GE(View().GetPosition().x, HexInfo::kDockedWidth);
  // The bundled battle's only finding: it starts with the side the parameter
  // table does not name as its first side (the data are still to agree).
  EXPECT_EQ(Captions(), std::vector<std::string>{"Start Side Check"});

  // Saving asks for a name first.
  dialogs.Then(ChooseFile(PathOf("Scenarios/Saved.scn")));
  Command(103);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_TRUE(std::filesystem::exists(home / "Scenarios" / "Saved.scn"));
  EXPECT_FALSE(frame.IsDirty());
}

TEST_F(EditorStartTest, AClickOnAnotherHexMovesTheHotSpotPaneAndStatusBar) {
  auto& frame = Start("Scenarios/MorrowKeep.scn");
  View().SetCursorHex(7, 4);
  View().cursorMovedCallback->Call();
  EXPECT_EQ(frame.StatusBar()->GetStatusText(1).utf8_string(), "(7, 4)");
  // A unit stack under the hot spot fills the pane's list.
  for (int column = 0; column < Game().columns; ++column) {
    for (int row = 0; row < Game().rows; ++row) {
      if (Game().UnitsAt(column, row).IsEmpty()) continue;
      frame.MoveCursorTo(column, row);
      EXPECT_EQ(frame.Panel()->StackList().Count(), Game().UnitsAt(column, row).Count());
      return;
    }
  }
}

TEST_F(EditorStartTest, TheCommandLineOpenKeepsTheDescriptionForTheSave) {
  const std::string text = ReadAll(PathOf("Scenarios/MorrowKeep.scn"));
  WriteAll(PathOf("Scenarios/Described.scn"), text + "R. Alder\nHold the ford.\n");
  auto& frame = Start("Scenarios/Described.scn");
  EXPECT_EQ(std::string(frame.Description().author.c_str()), "R. Alder");
  dialogs.Then(ChooseFile(PathOf("Scenarios/Saved.scn")));
  Command(103);
  const std::string saved = ReadAll(PathOf("Scenarios/Saved.scn"));
  const std::string trailer = "R. Alder\nHold the ford.\n";
  ASSERT_GE(saved.size(), trailer.size());
  EXPECT_EQ(saved.substr(saved.size() - trailer.size()), trailer);
}

// A file whose lines end with CR alone opens from the command line as File >
// Open reads it: one line-end rule for every way in.
TEST_F(EditorStartTest, ACarriageReturnOnlyFileOpensFromTheCommandLine) {
  std::string text = ReadAll(PathOf("Scenarios/MorrowKeep.scn")) + "R. Alder\nHold the ford.\n";
  for (char& c : text)
    if (c == '\n') c = '\r';
  WriteAll(PathOf("Scenarios/OldMac.scn"), text);
  auto& frame = Start("Scenarios/OldMac.scn");
  EXPECT_EQ(Captions(), std::vector<std::string>{"Start Side Check"});
  EXPECT_EQ(std::string(Game().title.c_str()), "The Keep at Morrow");
  EXPECT_EQ(std::string(frame.Description().author.c_str()), "R. Alder");
}

TEST_F(EditorStartTest, ClosingAModifiedScenarioAsksToSave) {
  Start("Scenarios/MorrowKeep.scn");
  Captions();
  ui.answers.push_back(IDCANCEL);
  EXPECT_FALSE(window->CanClose());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Do you want to save the current file?");
}

TEST_F(EditorStartTest, APromptingEditorRunsFileOpenInTheScenariosFolderAtTheFirstShow) {
  settings.SetInt("Options", "prompt", 1);
  std::string folder;
  dialogs.Then(ChooseFile("", &folder));
  Start();
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(std::filesystem::path(folder).filename(), "Scenarios");
}

TEST_F(EditorStartTest, AMissingCommandLineFileIsReportedAndTheEditorRunsOn) {
  Start("Scenarios/Missing.scn");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot open Missing.scn: the file does not exist");
  EXPECT_EQ(Captions(), std::vector<std::string>{"File Read Error"});
  EXPECT_FALSE(window->IsDirty());
}

}  // namespace
