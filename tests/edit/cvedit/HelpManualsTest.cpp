// F1 and a dialog's Help button open the scenario editor's guide as a build
// renders it, through the viewer seam, at a destination the guide defines.

#include <wx/dialog.h>

#include "EditorFixture.h"
#include "PdfDestinations.h"
#include "common/xmfc/PressKey.h"
#include "xmfc/DialogTemplate.h"

namespace {

using Arguments = std::vector<std::string>;
// A program that ends at once and accepts these arguments; the tests look only at the recorded
// command line.
constexpr char kViewer[] = "/bin/true";

// Puts the built manuals where the editor looks for them, then compares the command line recorded
// by the launcher.
class EditorHelpManualsTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // A skip in the base SetUp leaves only that function, so it has to be checked again here.
    if (IsSkipped()) return;
    std::filesystem::create_directory_symlink(std::filesystem::path(VMK_HOME_DIR) / "Manuals", home / "Manuals");
  }
  std::string Guide() const { return (home / "Manuals" / "cvedit.pdf").string(); }
};

TEST_F(EditorHelpManualsTest, F1OpensTheGuideAtItsStart) {
  auto& frame = Start();
  settings.SetString("Install", "pdfviewer", kViewer);
  ASSERT_TRUE(PressKey(frame, WXK_F1));
  ASSERT_EQ(launcher.launched.size(), 1u);
  // Without a destination the guide goes to xdg-open, even though a viewer is set.
  EXPECT_EQ(launcher.launched[0], (Arguments{"xdg-open", Guide()}));
  EXPECT_TRUE(std::filesystem::is_regular_file(Guide()));
  EXPECT_TRUE(Captions().empty()) << "no Missing PDF box";
}

TEST_F(EditorHelpManualsTest, TheHeaderDialogsHelpOpensTheGuideAtTheHeaderPage) {
  StartOnBattle();
  settings.SetString("Install", "pdfviewer", kViewer);
  dialogs.Then([](wxDialog* dialog) {
    wxCommandEvent help(wxEVT_BUTTON, WxIdOf(9));
    dialog->ProcessWindowEvent(help);
    return wxID_CANCEL;
  });
  Command(201);
  ASSERT_TRUE(dialogs.Done());
  ASSERT_EQ(launcher.launched.size(), 1u);
  // Only the configured viewer is given a destination.
  EXPECT_EQ(launcher.launched[0], (Arguments{kViewer, "--named-dest=Hdr-Dlg", Guide()}));
  // Looks in the PDF itself, since a name it lacks would still give the expected command line.
  EXPECT_TRUE(NamedDestinations(ReadAll(Guide())).count("Hdr-Dlg"));
}

}  // namespace
