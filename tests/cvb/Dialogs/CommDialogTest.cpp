// The chat window: the composed line, the history cut to its last 1,023
// characters, sending with Enter, and a received line that shows and flashes
// the window.

#include "cvb/Dialogs/CommDialog.h"

#include <wx/checkbox.h>

#include <vector>

#include "PlayModeDialogFixture.h"
#include "cvb/Dialogs/PlayModeTemplates.h"

namespace {

class CountingCommDialog : public CommDialog {
 public:
  using CommDialog::CommDialog;
  int flashes = 0;

 protected:
  void Flash() override { ++flashes; }
};

TEST(CommDialogText, LinesAreComposedAndTheHistoryKeepsItsLastCharacters) {
  EXPECT_EQ(CommDialog::ComposeLine("Anna", "hold the ford", false), "Anna: hold the ford");
  EXPECT_EQ(CommDialog::ComposeLine("Anna", "hold the ford", true), "(Anna): hold the ford");
  EXPECT_EQ(CommDialog::ComposeLine("Anna", std::string(1100, 'x'), false), "Anna: " + std::string(1023, 'x'));

  const std::string line1030 = std::string(7, 'a') + std::string(1023, 'b');
  const struct {
    std::string history, text, result;
  } cases[] = {
      {"", "first", "first"},
      {"first", "second", "first\nsecond"},
      {"", line1030, std::string(1023, 'b')},
      {"", std::string(1023, 'c'), std::string(1023, 'c')},
      {"h", std::string(1022, 'c'), "\n" + std::string(1022, 'c')},
      // Counted in characters: a cut never splits one.
      {"", "\xC3\xA9" + std::string(1023, 'd'), std::string(1023, 'd')},
      {"", std::string(1022, 'd') + "\xC3\xA9", std::string(1022, 'd') + "\xC3\xA9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommDialog::AppendToHistory(c.history, c.text), c.result) << c.history << "+" << c.text.size();
}

TEST_F(PlayModeDialogTest, EnterSendsTheLineKeepsTheWindowOpenAndAReceivedLineFlashesIt) {
  std::vector<std::pair<std::string, bool>> sent;
  auto* chat = new CountingCommDialog("Anna", [&](const std::string& line, bool sideOnly) { sent.push_back({line, sideOnly}); });
  // A line that comes before the window waits in the history.
  chat->AppendMessage("Bert: ready");
  EXPECT_EQ(chat->flashes, 0);
  ASSERT_TRUE(chat->Create(frame));
  EXPECT_EQ(Text(chat, CommDialog::kHistoryField), "Bert: ready");
  EXPECT_EQ(chat->GetName(), "CommDialog");
  EXPECT_EQ(chat->GetTitle(), "Comm Dialog");
  EXPECT_FALSE(chat->IsShown());
  // Its centre at three quarters of the frame's width and height.
  const wxRect parent = frame->GetScreenRect(), placed = chat->GetScreenRect();
  EXPECT_NEAR(placed.x + placed.width / 2, parent.x + parent.width * 3 / 4, 1);
  EXPECT_NEAR(placed.y + placed.height / 2, parent.y + parent.height * 3 / 4, 1);

  chat->ShowWindow(kShowNormal);
  SetText(chat, CommDialog::kInputField, "hold the ford");
  Press(chat, 1);
  dynamic_cast<wxCheckBox*>(chat->FindWindow(WxIdOf(CommDialog::kSideOnlyBox)))->SetValue(true);
  SetText(chat, CommDialog::kInputField, "only us");
  chat->OnOK();
  chat->OnOK();  // nothing typed: nothing sent
  using Sent = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(sent, (Sent{{"Anna: hold the ford", false}, {"(Anna): only us", true}}));
  EXPECT_EQ(Text(chat, CommDialog::kInputField), "");
  EXPECT_EQ(Text(chat, CommDialog::kHistoryField), "Bert: ready\nAnna: hold the ford\n(Anna): only us");
  EXPECT_TRUE(chat->IsShown());

  // Closed by the player, a line from another shows it again and flashes it
  // at once and once more when the flash timer runs out.
  chat->OnCancel();
  EXPECT_FALSE(chat->IsShown());
  chat->AppendMessage("Bert: coming");
  EXPECT_TRUE(chat->IsShown());
  EXPECT_EQ(chat->flashes, 1);
  EXPECT_TRUE(chat->FlashPending());
  wxTimer standIn(chat, CommDialog::kFlashTimer);
  wxTimerEvent expiry(standIn);
  chat->ProcessWindowEvent(expiry);
  EXPECT_EQ(chat->flashes, 2);
  EXPECT_FALSE(chat->FlashPending());
  EXPECT_EQ(chat->History(), "Bert: ready\nAnna: hold the ford\n(Anna): only us\nBert: coming");
  chat->Destroy();
}

// GTK ends a flash by a timeout of its own five seconds later: a window
// that goes before must not be reached by it (GTK complains of a window
// that is none, or the program falls over when its memory is reused).
TEST_F(PlayModeDialogTest, AWindowThatGoesRightAfterAFlashIsNotReachedLater) {
  struct Chat : CommDialog {
    using CommDialog::CommDialog;
    bool FlashEndsLater() const { return m_urgency_hint >= 0; }
  };
  auto* chat = new Chat("Anna", {});
  ASSERT_TRUE(chat->Create(frame));
  chat->ShowWindow(kShowNormal);
  frame->Raise();
  frame->SetFocus();
  PumpFor(50);
  chat->AppendMessage("Bert: coming");
  if (!chat->FlashEndsLater()) GTEST_SKIP() << "the desktop flashes without a timeout here";
  chat->Destroy();
  testing::internal::CaptureStderr();
  PumpFor(5500);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("urgency"), std::string::npos);
}

}  // namespace
