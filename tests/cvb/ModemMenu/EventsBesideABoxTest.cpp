// A box opened by a network event waits for its click; meanwhile the chat
// goes on and a player's leaving is shown. What changes the battle or the
// players still waits for the box, in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SessionFrameFixture.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/CommDialog.h"

namespace {

// A message box that stays open, running the frame's events, until what
// the test waits for happened or a deadline passed.
class BoxThatWaits : public UiServices {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned) override {
    shown.push_back(caption + ": " + text);
    if (text == opener && whileOpen) std::exchange(whileOpen, nullptr)();
    return IDOK;
  }
  bool Shown(const std::string& line) const { return std::find(shown.begin(), shown.end(), line) != shown.end(); }

  std::string opener;
  std::function<void()> whileOpen;
  std::vector<std::string> shown;
};

class EventsBesideABoxTest : public SessionFrameTest {};

TEST_F(EventsBesideABoxTest, ChatAndAPlayerLeavingAreShownWhileAnEventsBoxIsOpen) {
  // The peer hosts side A; the frame joins side B, commands it and gives the key.
  PeerHostsFrameCalls(BundledBattle(), 0);
  frame->OnModesCommand(kCmdCommDialog);
  ASSERT_EQ(frame->players[1].Count(), 1);
  ASSERT_EQ(peer->core.state.players[1].Count(), 1);

  BoxThatWaits box;
  box.opener = "Your org assignments have been changed";
  bool chatDuringBox = false, leftDuringBox = false;
  box.whileOpen = [&] {
    peer->core.SendChat(false, "Still there?");
    PumpPeer();
    peerSession->Close();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline && !(chatDuringBox && leftDuringBox)) {
      PumpFor(20);
      chatDuringBox = frame->CommWindow()->History().find("Still there?") != std::string::npos;
      leftDuringBox = box.Shown("Multi-Player Message: Player 'Host' has left the game");
    }
  };
  ScopedUi boxScope{box};
  // The host hands the frame's player his side's organisations anew: the
  // frame is told in a box.
  peer->core.SendAssignment(peer->core.state.players[1].first->value, 1, 0);
  PumpFor(200);
  EXPECT_TRUE(box.Shown("Multi-Player Message: " + box.opener));
  EXPECT_TRUE(chatDuringBox) << "the chat line came while the box was open";
  EXPECT_TRUE(leftDuringBox) << "the leaving was shown while the box was open";
  EXPECT_TRUE(frame->players[0].IsEmpty());
}

}  // namespace
