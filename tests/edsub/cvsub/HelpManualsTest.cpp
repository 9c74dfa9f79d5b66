// F1 and the Label dialog's Help button open the submap editor's guide as a
// build renders it, through the viewer seam.

#include "SubmapEditorFixture.h"
#include "common/xmfc/PressKey.h"

namespace {

using Arguments = std::vector<std::string>;

class SubmapHelpManualsTest : public SubmapEditorFixture {
 protected:
  void SetUp() override {
    SubmapEditorFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so it is tested again here before
    // home is used.
    if (IsSkipped()) return;
    std::filesystem::create_directory_symlink(std::filesystem::path(VMK_HOME_DIR) / "Manuals", home / "Manuals");
  }
  std::string Guide() const { return (home / "Manuals" / "cvsub.pdf").string(); }
};

TEST_F(SubmapHelpManualsTest, F1AndTheLabelDialogsHelpOpenTheGuide) {
  OpenBrackwater();
  ASSERT_TRUE(PressKey(*window, WXK_F1));
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0], (Arguments{"xdg-open", Guide()}));

  window->RunCommand(kIdLabelMode);
  // The Help press is sent straight to the dialog's handler while the step runs. Help does not
  // answer the dialog, so the step itself returns Cancel, which adds no label.
  dialogs.Then([](wxDialog* dialog) {
    wxCommandEvent help(wxEVT_BUTTON, WxIdOf(LabelDialog::kIdHelp));
    dialog->ProcessWindowEvent(help);
    return wxID_CANCEL;
  });
  Click(10, 5);
  ASSERT_TRUE(dialogs.Done());
  ASSERT_EQ(launcher.launched.size(), 2u);
  EXPECT_EQ(launcher.launched[1], (Arguments{"xdg-open", Guide()}));
  // The launcher only records the command, so this checks separately that the guide exists. The
  // test follows the link into the bundled Manuals folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(Guide()));
}

}  // namespace
