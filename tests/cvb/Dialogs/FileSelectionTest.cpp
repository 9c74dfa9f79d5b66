/*
 * Tests file selection at two levels: the functions that list a folder, read a preview and judge
 * file names, and then the whole dialog run modally. The folder tests work in a TempHome, which
 * becomes the current folder so that relative names such as "Saves" lead there. For the dialog
 * tests a DialogDriver must exist before DoModal; it works the controls from inside the modal loop
 * and stores what it saw in local variables, which are checked after the dialog has closed.
 */
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "GuiTest.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/FileSelDialog.h"

namespace fs = std::filesystem;

namespace {

// A home folder of its own, made the current folder: "Saves" and "Scenarios".
class TempHome {
 public:
  // The process id keeps test programs running side by side apart; a folder left behind under the
  // same id is cleared first, so its files cannot turn up in the lists.
  TempHome() : root(fs::temp_directory_path() / ("vmk-filesel-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root / "Saves");
    fs::create_directories(root / "Scenarios");
    saved = fs::current_path();
    fs::current_path(root);
  }
  ~TempHome() {
    // The old folder is restored before the removal, so the process does not end up in a folder
    // that no longer exists.
    fs::current_path(saved);
    fs::remove_all(root);
  }
  // The temporary stream is closed at the end of its statement, so the text is on disk before the
  // time is set; a later write would replace that time. A larger age makes an older file.
  void Write(const std::string& relative, const std::string& text, int ageSeconds = 0) {
    std::ofstream(root / relative) << text;
    fs::last_write_time(root / relative, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
  }
  fs::path root, saved;
};

std::vector<std::string> Names(const std::vector<ListedFile>& files) {
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.name);
  return names;
}

// The file other.bte is the newest but has another extension, and folder.btl has the right name
// but is a folder, so neither may appear. By date the ages 10, 20 and 30 give Alpha, gamma, beta.
TEST(FileSelectionTest, ListsByNameWithoutCaseOrNewestFirst) {
  TempHome home;
  home.Write("Saves/beta.btl", "", 30);
  home.Write("Saves/Alpha.btl", "", 10);
  home.Write("Saves/gamma.BTL", "", 20);
  home.Write("Saves/other.bte", "", 0);
  fs::create_directories(home.root / "Saves/folder.btl");
  EXPECT_EQ(Names(ListFolderFiles("Saves", ".btl", false)), (std::vector<std::string>{"Alpha.btl", "beta.btl", "gamma.BTL"}));
  EXPECT_EQ(Names(ListFolderFiles("Saves", ".btl", true)), (std::vector<std::string>{"Alpha.btl", "gamma.BTL", "beta.btl"}));
  // A missing folder gives an empty list and no exception.
  EXPECT_TRUE(ListFolderFiles("NoSuchFolder", ".btl", false).empty());
}

// The three flags go to ReadFilePreview in this order. The expected preview is written as title,
// turns, designer, description and encrypted.
struct PreviewCase {
  const char* name;
  std::string text;
  bool scenario, exchange, network;
  FilePreview expected;
};

TEST(FileSelectionTest, PreviewOfEachKindOfFile) {
  // Version 16: eleven lines after the calendar, the block up to "0", then
  // two scripts (two entries and one), the designer and the description.
  const std::string header = "16\nThe Keep\n1634 6 18 6 0 0 0 1 12\n";
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += "x\n";
  // The 2 that starts "2 0" counts the scripts, and the first number of each script counts the "e"
  // lines after it: two for "2 60 a", one for "1 40 b". A wrong count would shift the designer
  // line that follows.
  const std::string scripts = "1 2 3\n5 5\n0\n2 0\n2 60 a\ne\ne\n1 40 b\ne\n";
  // In the expected description the backslash becomes a line break and the blank after it goes,
  // while the real line end before "third" becomes a blank.
  const std::string scenario = header + eleven + scripts + "A. Designer\nFirst part\\ second\nthird\n";
  const PreviewCase cases[] = {
      {"scenario", scenario, true, false, false,
       {"The Keep", "12", "A. Designer", "First part\r\nsecond third", false}},
      {"version below 14 skips nine lines", "13\nOld\n1 2 3\n" + std::string("x\nx\nx\nx\nx\nx\nx\nx\nx\n") + "0\n0\nMe\n",
       true, false, false, {"Old", "3", "Me", "", false}},
      {"saved battle", header + "rest\n", false, false, false, {"The Keep", "12", "", "", false}},
      {"no designer lines", header + eleven + "0\n0\n", true, false, false, {"The Keep", "12", "", "", false}},
      {"counts claiming more than the file", header + eleven + "0\n99\n1000000 a\ne\n", true, false, false,
       {"The Keep", "12", "", "", false}},
      {"encrypted exchange file", "----- PEMX Header -----\nkey\n" + header, false, true, false,
       {"*** Encrypted ***", "", "", "", true}},
      {"plain exchange file", "plain\nsecond\n" + header, false, true, false, {"The Keep", "12", "", "", false}},
      {"network battle", header, false, false, true, {"", "", "", "", false}},
      {"calendar line without blanks", "16\nT\n12\n", false, false, false, {"T", "12", "", "", false}},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    const FilePreview preview = ReadFilePreview(in, c.scenario, c.exchange, c.network);
    EXPECT_EQ(preview.title, c.expected.title);
    EXPECT_EQ(preview.turns, c.expected.turns);
    EXPECT_EQ(preview.designer, c.expected.designer);
    EXPECT_EQ(preview.description, c.expected.description);
    EXPECT_EQ(preview.encrypted, c.expected.encrypted);
  }
}

TEST(FileSelectionTest, LongLinesAreReadAThousandAndTwentyFourCharactersAtATime) {
  // The 1500 letters are read as 1024 and 476. The second piece has no blank to split at, so all
  // of it becomes the turns, in place of the 3 from the line after it.
  std::istringstream in("1\n" + std::string(1500, 'T') + "\n1 2 3\n");
  const FilePreview preview = ReadFilePreview(in, false, false, false);
  EXPECT_EQ(preview.title, std::string(1024, 'T'));
  // The rest of the long line is read as the calendar line.
  EXPECT_EQ(preview.turns, std::string(476, 'T'));
}

TEST(FileSelectionTest, SavedBattleNames) {
  EXPECT_TRUE(IsSavedBattleName("battle.btl"));
  EXPECT_FALSE(IsSavedBattleName("main.scn"));
  // A ".bt" inside the name is not enough; the name ends in ".scn".
  EXPECT_FALSE(IsSavedBattleName("odd.bt.scn"));
  EXPECT_EQ(std::string(SavedBattleExtension(3)), ".bte");
  EXPECT_EQ(std::string(SavedBattleExtension(2)), ".scn");
}

// Runs the dialog modally; `act` works the dialog once it is shown and ends it.
class DialogDriver : public wxModalDialogHook {
 public:
  // Registered for as long as the driver lives, so it has to stay in scope until DoModal returns.
  explicit DialogDriver(std::function<void(FileSelDialog&)> act) : act(std::move(act)) { Register(); }
  ~DialogDriver() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    auto* files = dynamic_cast<FileSelDialog*>(dialog);
    // The hook is called for other modal dialogs too; those are left alone.
    if (!files) return wxID_NONE;
    // Enter runs before the dialog is shown, so the work is put off until the modal loop handles
    // pending events.
    files->CallAfter([this, files] {
      act(*files);
      // The action may have closed the dialog already, and EndModal is only allowed while it is
      // modal.
      if (files->IsModal()) files->EndModal(wxID_OK);
    });
    // With wxID_NONE the dialog opens as usual; another value would be taken as its result without
    // showing it.
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(FileSelDialog&)> act;
};

// Setting a radio button from code sends no event in wx, so the handler that a click would reach
// is called explicitly.
void Choose(FileSelDialog& dialog, int id, void (FileSelDialog::*handler)()) {
  dynamic_cast<wxRadioButton*>(dialog.GetDlgItem(id))->SetValue(true);
  (dialog.*handler)();
}

std::vector<std::string> ListedNames(FileSelDialog& dialog) {
  std::vector<std::string> names;
  auto* list = dynamic_cast<wxListBox*>(dialog.GetDlgItem(FileSelDialog::kFileList));
  for (unsigned i = 0; i < list->GetCount(); ++i) names.push_back(list->GetString(i).utf8_string());
  return names;
}

TEST(FileSelectionDialogTest, SavedBattlesFollowTheFolderAndDeleteOnlyTheSelectedFile) {
  REQUIRE_DISPLAY();
  TempHome home;
  home.Write("Scenarios/main.scn", "16\nMain\n1 2 3\n");
  home.Write("Saves/first.btl", "16\nFirst battle\n1634 6 18 6 0 0 0 1 12\n", 20);
  ScriptedUi ui;
  ScopedUi scope(ui);
  std::vector<std::string> scenarios, before, after, afterDelete;
  std::string title;
  DialogDriver driver([&](FileSelDialog& dialog) {
    scenarios = ListedNames(dialog);
    // The dialog opens on the scenarios; this button switches to the saved battles, newest first.
    Choose(dialog, FileSelDialog::kByDateButton, &FileSelDialog::OnStatusChanged);
    before = ListedNames(dialog);
    title = dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(FileSelDialog::kTitleField))->GetValue().utf8_string();
    // Written while the dialog is open and with age 0, so it must come before first.btl, which is
    // 20 seconds old. The event loop has to run for the dialog to notice the new file.
    home.Write("Saves/second.btl", "16\nSecond\n1 2 3\n");
    PumpFor(1600);
    after = ListedNames(dialog);
    // The newest is selected; Cancel in the question keeps it.
    ui.answers = {IDCANCEL, IDOK};
    // Two calls use up the two answers, so exactly one file goes. If the cancelled call deleted as
    // well, first.btl would be missing too.
    dialog.OnDelete();
    dialog.OnDelete();
    afterDelete = ListedNames(dialog);
  });
  FileSelDialog dialog(kFileSelDialogTemplate, nullptr);
  ASSERT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(scenarios, std::vector<std::string>{"main.scn"});
  EXPECT_EQ(before, std::vector<std::string>{"first.btl"});
  EXPECT_EQ(title, "First battle");
  EXPECT_EQ(after, (std::vector<std::string>{"second.btl", "first.btl"}));
  EXPECT_EQ(afterDelete, std::vector<std::string>{"first.btl"});
  EXPECT_FALSE(fs::exists(home.root / "Saves/second.btl"));
  EXPECT_FALSE(dialog.IsNewGame());
  // After the deletion the selection has moved to the file that is left.
  EXPECT_EQ(dialog.SelectedFile(), "first.btl");
}

TEST(FileSelectionDialogTest, TheNetworkCallerListsNothingAndChoosesNoStatus) {
  REQUIRE_DISPLAY();
  TempHome home;
  home.Write("Scenarios/main.scn", "16\nMain\n1 2 3\n");
  // Records the command instead of starting it, so no folder window opens during the test.
  RecordingLauncher launcher;
  ScopedLauncher launcherScope(launcher);
  std::vector<std::string> listed;
  // Both flags start at the opposite of what is expected, so the test fails if the driver does not
  // run.
  bool statusEnabled = true;
  bool modesEnabled = false;
  DialogDriver driver([&](FileSelDialog& dialog) {
    modesEnabled = true;
    for (int id = FileSelDialog::kFirstModeButton; id <= FileSelDialog::kLastModeButton; ++id)
      modesEnabled = modesEnabled && dialog.GetDlgItem(id)->IsEnabled();
    // The play mode is the distance from the first mode button, so the button at + 2 must give
    // mode 2.
    Choose(dialog, FileSelDialog::kFirstModeButton + 2, &FileSelDialog::OnModeChanged);
    listed = ListedNames(dialog);
    statusEnabled = dialog.GetDlgItem(FileSelDialog::kNewButton)->IsEnabled();
    dialog.OnOpenFolder();
  });
  FileSelDialog dialog(kFileSelDialogTemplate, nullptr);
  ASSERT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(modesEnabled) << "every play mode may be chosen";
  EXPECT_TRUE(listed.empty());
  EXPECT_FALSE(statusEnabled);
  EXPECT_EQ(dialog.PlayMode(), 2);
  EXPECT_EQ(dialog.SelectedFile(), "");
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0][0], "xdg-open");
}

}  // namespace
