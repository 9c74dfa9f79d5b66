#include "SubmapEditorFixture.h"

#include <wx/utils.h>

#include <algorithm>
#include <functional>

#include "xmfc/EditorApplication.h"
#include "xmfc/WxUi.h"
// Last: the X headers define short macros.
#include "common/xmfc/WindowStacking.h"

namespace {

using SubmapStartup = SubmapEditorFixture;

constexpr char kSubmap[] = "0\nBrackwater.map\n10 8 20 14 1\n10.5 1.5 2 1 0 \nEnd\n";

TEST_F(SubmapStartup, CommandLinesNameTheFileAfterLeadingBlanksAndKeepQuotes) {
  WriteAll(PathOf("Maps/Cut.map"), kSubmap);
  struct Case {
    std::vector<std::string> arguments;
    bool opens;
  };
  const Case cases[] = {
      {{"", "", "Maps/Cut.map"}, true},
      {{"Maps/Cut.map"}, true},
      {{"\"Maps/Cut.map\""}, false},
      {{"Maps/Missing.map"}, false},
  };
  for (const Case& c : cases) {
    ui.shown.clear();
    Open(CommandLineFile(c.arguments).c_str());
    window->StartUp();
    const std::string line = CommandLineFile(c.arguments).c_str();
    if (c.opens) {
      EXPECT_TRUE(ui.shown.empty()) << line;
      EXPECT_EQ(window->Document().originColumn, 10) << line;
      EXPECT_EQ(window->Document().width, 20) << line;
      EXPECT_EQ(window->GetTitle().utf8_string(), "Corvane Submap Editor - Maps/Cut.map") << line;
    } else {
      ASSERT_EQ(ui.shown.size(), 1u) << line;
      // What failed and why, in plain words.
      EXPECT_EQ(ui.shown[0].text.rfind("Cannot open ", 0), 0u) << ui.shown[0].text;
      const std::string reason = ": the file does not exist";
      EXPECT_EQ(ui.shown[0].text.substr(ui.shown[0].text.size() - reason.size()), reason) << ui.shown[0].text;
      EXPECT_EQ(ui.shown[0].caption, "File Open Error");
      EXPECT_EQ(window->GetFilename(), "") << line;
      EXPECT_EQ(window->GetTitle().utf8_string(), "Corvane Submap Editor") << line;
    }
    Close();
  }
}

// Started as the program starts, without a file: the "Select a file" dialog
// belongs to the maximised frame and comes up in front of it, or the frame
// would seem frozen while the dialog waits unseen behind it.
TEST_F(SubmapStartup, TheStartupDialogIsTransientForTheFrameAndInFront) {
  BringDialogsToFront();
  window = new MainWindow("");
  wxWindow* parent = nullptr;
  std::vector<ShownTopWindow> shown;
  std::function<void(wxDialog*, int)> lookWhenUp = [&](wxDialog* dialog, int triesLeft) {
    shown = ShownTopWindowsOfThisProcess();
    const bool up = std::any_of(shown.begin(), shown.end(),
                                [](const ShownTopWindow& w) { return w.title == "Select a file"; });
    if (!up && triesLeft > 0) {
      wxMilliSleep(20);
      dialog->CallAfter([&, dialog, triesLeft] { lookWhenUp(dialog, triesLeft - 1); });
      return;
    }
    PumpFor(100);  // the raise that follows the showing
    shown = ShownTopWindowsOfThisProcess();
    dialog->EndModal(wxID_CANCEL);
  };
  // The file dialog's showing passes the hook twice (its own, then the
  // dialog base's): the look is taken once.
  bool scheduled = false;
  const DialogScript::Step showForReal = [&](wxDialog* dialog) {
    parent = dialog->GetParent();
    if (!scheduled) dialog->CallAfter([&, dialog] { lookWhenUp(dialog, 100); });
    scheduled = true;
    return wxID_NONE;
  };
  dialogs.Then(showForReal);
  dialogs.Then(showForReal);
  ShowEditorFrame(*window);
  PumpFor(300);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(parent, window);
  const auto position = [&](const std::string& title) {
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i].title == title) return static_cast<int>(i);
    return -1;
  };
  std::string titles;
  for (const ShownTopWindow& shownWindow : shown) titles += "\"" + shownWindow.title + "\" ";
  const int frame = position("Corvane Submap Editor"), dialog = position("Select a file");
  ASSERT_GE(frame, 0) << titles;
  ASSERT_GE(dialog, 0) << titles;
  EXPECT_EQ(shown[dialog].transientFor, shown[frame].id);
  EXPECT_GT(dialog, frame) << "the dialog is behind its frame";
}

TEST_F(SubmapStartup, WithoutAFileTheEditorPromptsInMapsUnlessTheOptionIsOff) {
  Open();
  std::string folder;
  dialogs.Then(ChooseFile("", &folder));
  window->StartUp();
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(folder, (home / "Maps").string());
  Close();

  settings.SetInt(kOptionsSection, "prompt", 0);
  Open();
  window->StartUp();  // no dialog is scripted: one would fail the test
  EXPECT_EQ(window->MasterMap().columns, 1);
  EXPECT_EQ(window->Document().width, 1);
  EXPECT_TRUE(ui.shown.empty());
}

// A start-up file that cannot be read keeps no name: Save asks for one
// instead of writing the empty document over it.
TEST_F(SubmapStartup, AFailedStartupReadLeavesTheFileAlone) {
  const std::string broken = "0\nNowhere.map\n0 0 4 4 0\nEnd\n";
  WriteAll(PathOf("Maps/Lost.map"), broken);
  Open("Maps/Lost.map");
  window->StartUp();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Error reading map file");
  EXPECT_EQ(ui.shown[0].caption, "File Read Error");
  EXPECT_EQ(window->GetFilename(), "");
  EXPECT_EQ(window->MasterMap().columns, 1);

  dialogs.Then(ChooseFile(""));  // Save As, cancelled
  window->RunCommand(kIdFileSave);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(ReadAll(PathOf("Maps/Lost.map")), broken);
}

TEST_F(SubmapStartup, AFullMapAnswersTheQuestionAndHasNoNameYet) {
  for (int answer : {IDOK, IDCANCEL}) {
    ui.shown.clear();
    ui.answers = {answer};
    OpenBrackwater();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Map file is a full data map. OK to create new submap?");
    EXPECT_EQ(window->GetFilename(), "");
    EXPECT_FALSE(window->IsDirty());
    const SubmapDocument& document = window->Document();
    if (answer == IDOK) {
      EXPECT_STREQ(document.masterMapName.c_str(), "Brackwater.map");
      EXPECT_EQ(document.width, 40);
      EXPECT_EQ(document.height, 30);
      EXPECT_EQ(window->MasterMap().columns, 40);
    } else {
      EXPECT_STREQ(document.masterMapName.c_str(), "");
      EXPECT_EQ(document.width, 1);
    }
    Close();
  }
}

TEST_F(SubmapStartup, FileNewTakesAMasterFromMapsOnly) {
  Open();
  std::string folder;
  dialogs.Then(ChooseFile(PathOf("Maps/Brackwater.map"), &folder));
  window->RunCommand(kIdFileNew);
  EXPECT_EQ(folder, (home / "Maps").string());
  EXPECT_STREQ(window->Document().masterMapName.c_str(), "Brackwater.map");
  EXPECT_EQ(window->Document().height, 30);

  // The same map elsewhere: the game could not find it by its bare name.
  std::filesystem::copy_file(PathOf("Maps/Brackwater.map"), PathOf("Brackwater.map"));
  dialogs.Then(ChooseFile(PathOf("Brackwater.map")));
  window->RunCommand(kIdFileNew);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Master maps must lie in the Maps folder");
  EXPECT_STREQ(window->Document().masterMapName.c_str(), "");
  EXPECT_EQ(window->MasterMap().columns, 1);
}

}  // namespace
