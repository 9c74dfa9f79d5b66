// F1 and a dialog's Help button open the campaign editor's guide as a build
// renders it, through the viewer seam.

#include "CampaignCommands.h"
#include "EditorFixture.h"
#include "common/xmfc/PressKey.h"

namespace {

using Arguments = std::vector<std::string>;

class CampaignHelpManualsTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    if (IsSkipped()) return;
    // The guide is reached through a link in the test's home folder, because the path expected
    // from the launcher is built from home. This overload throws if the link cannot be made, which
    // ends the test here.
    std::filesystem::create_directory_symlink(std::filesystem::path(VMK_HOME_DIR) / "Manuals", home / "Manuals");
  }
  std::string Guide() const { return (home / "Manuals" / "cvcamp.pdf").string(); }
};

TEST_F(CampaignHelpManualsTest, F1AndTheCampaignDialogsHelpOpenTheGuide) {
  Open();
  ASSERT_TRUE(PressKey(*window, WXK_F1));
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0], (Arguments{"xdg-open", Guide()}));

  Select({});
  // The step is queued before the command that opens the dialog. It sends Help and then answers
  // Cancel; the empty path given to Select just above picks the root, which is the campaign
  // itself.
  dialogs.Then([](wxDialog* dialog) {
    wxCommandEvent help(wxEVT_BUTTON, WxIdOf(kIdHelpButton));
    dialog->ProcessWindowEvent(help);
    return wxID_CANCEL;
  });
  window->RunCommand(kIdDataEdit);
  ASSERT_TRUE(dialogs.Done());
  ASSERT_EQ(launcher.launched.size(), 2u);
  EXPECT_EQ(launcher.launched[1], (Arguments{"xdg-open", Guide()}));
  EXPECT_TRUE(std::filesystem::is_regular_file(Guide()));
}

}  // namespace
