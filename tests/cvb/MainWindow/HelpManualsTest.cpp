// The Help menu's keys and a dialog's Help button open the manuals a build
// renders, through the viewer seam, at destinations the manuals define.

#include "GameWindowFixture.h"
#include "PdfDestinations.h"
#include "common/xmfc/PressKey.h"
#include "xmfc/CommandIds.h"

namespace {

using Arguments = std::vector<std::string>;
// A program that exits at once with success, so the viewer test needs no real PDF viewer. What
// matters there is that the name differs from xdg-open.
constexpr char kViewer[] = "/bin/true";

std::string Manual(const char* name) { return (std::filesystem::path(VMK_HOME_DIR) / "Manuals" / name).string(); }

class HelpManualsTest : public GameWindowTest {};

TEST_F(HelpManualsTest, TheHelpKeysAndMenuOpenTheRenderedManuals) {
  StartBundledScenario();
  const struct {
    int key;  // 0: the Help menu's command alone
    int command;
    const char* manual;
  } cases[] = {{WXK_F1, 1401, "user.pdf"}, {WXK_F3, 1403, "Notes.pdf"}, {WXK_F4, 1404, "user.pdf"},
               {0, 1405, "Started.pdf"}, {0, 1406, "changelog.pdf"}};
  for (const auto& c : cases) {
    // Emptied for each case, so the count of one below covers this case's launch alone.
    launcher.launched.clear();
    if (c.key) {
      // The key's mapping is checked before the key is pressed, so a wrong binding shows up apart
      // from a command that opens the wrong manual.
      EXPECT_EQ(CommandOfKey(*frame, c.key), WxCommandId(c.command));
      ASSERT_TRUE(PressKey(*frame, c.key));
    } else {
      wxCommandEvent command(wxEVT_MENU, WxCommandId(c.command));
      frame->ProcessWindowEvent(command);
    }
    ASSERT_EQ(launcher.launched.size(), 1u) << c.manual;
    EXPECT_EQ(launcher.launched[0], (Arguments{"xdg-open", Manual(c.manual)}));
    // The launch is compared as text only, so the file itself has to be looked for separately.
    EXPECT_TRUE(std::filesystem::is_regular_file(Manual(c.manual))) << c.manual;
  }
  EXPECT_TRUE(ui.shown.empty()) << "no Missing PDF box";
}

TEST_F(HelpManualsTest, ADialogsHelpOpensTheGuideInTheViewerAtItsPage) {
  // With a viewer named in the settings, the launch carries a --named-dest option between program
  // and path, where the first test expects xdg-open and the path alone.
  store.SetString("Install", "pdfviewer", kViewer);
  StartBundledScenario();
  // The Help click is sent from inside the answer because the dialog is there only while it runs;
  // wxID_OK then ends it.
  AnswerDialog victory("Victory Dialog", [](wxDialog* dialog) {
    wxCommandEvent help(wxEVT_BUTTON, WxIdOf(9));
    dialog->ProcessWindowEvent(help);
    return wxID_OK;
  });
  wxCommandEvent command(wxEVT_MENU, WxCommandId(606));
  frame->ProcessWindowEvent(command);
  ASSERT_EQ(victory.shown, 1);
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0], (Arguments{kViewer, "--named-dest=CV_D_Victory", Manual("user.pdf")}));
  EXPECT_TRUE(NamedDestinations(FileText(Manual("user.pdf"))).count("CV_D_Victory"));
}

}  // namespace
