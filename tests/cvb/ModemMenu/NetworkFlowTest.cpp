// Network play between two game frames of one process over loopback: a host
// and a caller set up through their dialogs, chat, keys, the Multi-Player
// window's buttons, set-up failures, and players whose program dies.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "../FrameFixture.h"
#include "Base/Nations.h"
#include "DialogScript.h"
#include "Units/OrderOfBattle/Item.h"
#include "cvb/Dialogs/CommDialog.h"
#include "cvb/Dialogs/MultiDialog.h"
#include "cvb/Dialogs/PlayModeDialogs.h"
#include "cvb/PeerSession/TcpPeerSession.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

// Answers the player dialog with a name and the side box.
DialogScript::Step NameAndSide(std::string name, bool hostSide) {
  return [name, hostSide](wxDialog* dialog) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(PlayerDialog::kNameField));
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(PlayerDialog::kHostSideBox));
    EXPECT_TRUE(field && box);
    if (field) field->ChangeValue(wxString::FromUTF8(name));
    if (box) box->SetValue(hostSide);
    return wxID_OK;
  };
}

// The script of the network dialogs; the phase box is left to the fixture's answer.
class NetworkDialogs : public DialogScript {
 protected:
  int Enter(wxDialog* dialog) override {
    return dialog->GetName() == kPhaseBoxName ? wxID_NONE : DialogScript::Enter(dialog);
  }
};

class NetworkFlowTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (IsSkipped()) return;
    caller = new CountingFrame(false, 1, &BundledBattle);
    ASSERT_EQ(caller->OnCreate(), 0);
    caller->SetPosition(frame->GetPosition() + wxPoint(60, 60));
    caller->SetClientSize(900, 700);
    caller->beep = [] {};
    caller->Show();
    for (CountingFrame* each : {frame, caller}) {
      each->sessionSettings.hostPort = 0;
      each->sessionSettings.heartbeatIntervalMs = 100;
      each->sessionSettings.heartbeatTimeoutMs = 1500;
    }
    PumpFor(30);
  }
  void TearDown() override {
    if (caller) caller->Destroy();
    FrameTest::TearDown();
  }

  // Hosts as `name`; answers the port callers reach the session at.
  uint16_t Host(CountingFrame& host, const std::string& name) {
    script.Then(FillFields({{PlayerDialog::kNameField, name}}));
    host.OnModesCommand(kCmdDirectPlayHost);
    auto* session = dynamic_cast<TcpPeerSession*>(host.Session());
    return session ? session->ListenPort() : 0;
  }

  // Joins as `name`; a caller alone on the host's other side is its
  // Commander and gives the session key (`key`).
  void Join(CountingFrame& joiner, const std::string& name, bool hostSide, const std::string& address,
            const char* key = nullptr) {
    script.Then(NameAndSide(name, hostSide));
    script.Then(FillFields({{IPAddressDialog::kAddressField, address}}));
    if (key) script.Then(FillFields({{KeyDialog::kKeyField, key}}));
    joiner.OnModesCommand(kCmdDirectPlayCaller);
  }
  static std::string Loopback(uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

  // Runs both frames' events until `done` holds; false after the bound.
  static bool PumpUntil(const std::function<bool()>& done, int milliseconds = 8000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      PumpFor(20);
    }
    return true;
  }

  static std::vector<std::string> Names(const List<Player>& players) {
    std::vector<std::string> names;
    for (auto* node = players.first; node; node = node->next) names.emplace_back(node->value.name.c_str());
    return names;
  }

  bool Shown(const std::string& text) const {
    for (const auto& box : ui.shown)
      if (box.text == text) return true;
    return false;
  }

  // A line typed into a frame's chat window and sent with Enter.
  static void Say(CountingFrame& speaker, const std::string& text, bool sideOnly) {
    CommDialog* chat = speaker.CommWindow();
    ASSERT_NE(chat, nullptr);
    dynamic_cast<wxTextCtrl*>(chat->FindWindow(CommDialog::kInputField))->ChangeValue(wxString::FromUTF8(text));
    dynamic_cast<wxCheckBox*>(chat->FindWindow(CommDialog::kSideOnlyBox))->SetValue(sideOnly);
    chat->OnOK();
  }

  // The host and a caller joined on the host's side (no key asked).
  void HostAndCallerOnOneSide() {
    const uint16_t port = Host(*frame, "Gustav");
    ASSERT_NE(port, 0);
    Join(*caller, "Johann", true, Loopback(port));
    ASSERT_TRUE(PumpUntil([&] { return frame->players[0].Count() == 2 && caller->players[0].Count() == 2; }));
  }

  NetworkDialogs script;
  CountingFrame* caller = nullptr;
};

TEST_F(NetworkFlowTest, AHostAndACallerJoinThroughTheirDialogsAndTalk) {
  const uint16_t port = Host(*frame, "Gustav");
  ASSERT_NE(port, 0);
  EXPECT_EQ(frame->playMode, kPlayNetworkHost);
  EXPECT_EQ(frame->LocalSide(), 0);
  EXPECT_TRUE(frame->Core().state.onHostSide);
  ASSERT_NE(frame->CommWindow(), nullptr);
  EXPECT_TRUE(frame->CommWindow()->IsShown());
  EXPECT_EQ(Names(frame->players[0]), std::vector<std::string>{"Gustav"});

  // The caller plays the other side: alone there, it is its Commander and gives the session key.
  Join(*caller, "Johann", false, Loopback(port), "Breitenfeld");
  EXPECT_EQ(caller->playMode, kPlayNetworkCaller);
  ASSERT_TRUE(PumpUntil([&] {
    return caller->players[0].Count() == 1 && caller->players[1].Count() == 1 &&
           frame->Core().state.sessionKey == CharString("Breitenfeld");
  }));
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(caller->LocalSide(), 1);
  EXPECT_FALSE(caller->Core().state.onHostSide);
  EXPECT_TRUE(Shown("You are the Commander for your side"));
  EXPECT_EQ(Pane(0), "Player 'Johann' has joined the game");
  for (CountingFrame* each : {frame, caller}) {
    EXPECT_EQ(Names(each->players[0]), std::vector<std::string>{"Gustav"});
    EXPECT_EQ(Names(each->players[1]), std::vector<std::string>{"Johann"});
  }
  const std::string sent = SharedText(Game()), received = SharedText(*caller->Game());
  EXPECT_TRUE(sent == received) << FirstDifference(sent, received);
  // The host's Multi-Player window lists both; only the host has the host's buttons.
  frame->OnModesCommand(kCmdMultiPlayerDialog);
  MultiDialog* players = frame->MultiWindow();
  ASSERT_NE(players, nullptr);
  EXPECT_TRUE(players->IsShown());
  EXPECT_EQ(players->List(1)->Name(0), "Johann");
  EXPECT_TRUE(players->FindWindow(MultiDialog::kPromoteButton)->IsEnabled());
  caller->OnModesCommand(kCmdMultiPlayerDialog);
  EXPECT_FALSE(caller->MultiWindow()->FindWindow(MultiDialog::kPromoteButton)->IsEnabled());
  EXPECT_TRUE(caller->MultiWindow()->FindWindow(MultiDialog::kAssignButton)->IsEnabled());

  // A line to one's own side reaches nobody of the other; a line to all does.
  Say(*caller, "Only for my side", true);
  Say(*caller, "Guten Tag", false);
  ASSERT_TRUE(PumpUntil([&] { return frame->CommWindow()->History().find("Guten Tag") != std::string::npos; }));
  EXPECT_EQ(frame->CommWindow()->History(), "Johann: Guten Tag");
  EXPECT_EQ(caller->CommWindow()->History(), "Waiting for the host...\n(Johann): Only for my side\nJohann: Guten Tag");

  // A new key from the caller's Encryption Key dialog.
  script.Then(FillFields({{KeyDialog::kKeyField, "Luetzen"}}));
  caller->OnModesCommand(kCmdNewEncryptionKey);
  ASSERT_TRUE(PumpUntil([&] { return frame->Core().state.sessionKey == CharString("Luetzen"); }));

  // The mode toggled off closes the session, the battle not kept.
  ui.answers.push_back(IDNO);
  caller->OnModesCommand(kCmdDirectPlayCaller);
  EXPECT_EQ(caller->playMode, kPlayNormal);
  EXPECT_EQ(caller->Session(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return frame->players[1].IsEmpty(); }));
}

// The caller's hello names the host's side 0 or not; the host, on side B,
// maps it to the real side and its 'd' tells the caller.
TEST_F(NetworkFlowTest, TheHostMapsTheHellosSideAndTheCallerTakesItsOwnFromTheHost) {
  struct Case {
    bool hostSide;
    int side;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.hostSide ? "host's side" : "other side");
    const uint16_t port = Host(*frame, "Gustav");
    ASSERT_NE(port, 0);
    frame->SetLocalSide(1);
    Join(*caller, "Johann", c.hostSide, Loopback(port), c.hostSide ? nullptr : "Key");
    ASSERT_NE(caller->Session(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return caller->Core().state.FindPlayer(c.side, caller->Session()->LocalPlayerId()); }));
    EXPECT_EQ(caller->LocalSide(), c.side);
    EXPECT_EQ(Names(frame->players[c.side]).back(), "Johann");
    EXPECT_EQ(Names(caller->players[1]).front(), "Gustav");
    EXPECT_TRUE(script.Done());
    ui.answers.push_back(IDNO);  // the caller's battle is not kept
    caller->OnModesCommand(kCmdDirectPlayCaller);
    frame->OnModesCommand(kCmdDirectPlayHost);
    EXPECT_EQ(frame->playMode, kPlayNormal);
  }
}

class MultiPlayerButtonsTest : public NetworkFlowTest {
 protected:
  void Choose(int side, int index) {
    MultiDialog& dialog = *frame->MultiWindow();
    dialog.List(side)->SetSelection(index);
    wxCommandEvent choose(wxEVT_LISTBOX, dialog.List(side)->GetId());
    choose.SetEventObject(dialog.List(side));
    choose.SetInt(index);
    dialog.List(side)->ProcessWindowEvent(choose);
  }
  void ChooseOrganisation(const Item* organisation) {
    MultiDialog& dialog = *frame->MultiWindow();
    PlayerTree* tree = dialog.Tree(NationSide(organisation->nation));
    tree->SelectItem(tree->FindItem(organisation));
  }
  void Press(int button) {
    wxCommandEvent press(wxEVT_BUTTON, button);
    frame->MultiWindow()->ProcessWindowEvent(press);
  }
  Item* TopLevel(int side) {
    for (auto* node = Game().orderOfBattle.items.first; node; node = node->next)
      if (NationSide(node->value->nation) == side) return node->value;
    return nullptr;
  }
  static bool Holds(const List<Player>& players, const std::string& name, const std::string& path, const Control& game) {
    for (auto* node = players.first; node; node = node->next) {
      if (name != node->value.name.c_str()) continue;
      for (auto* held = node->value.organisations.first; held; held = held->next)
        if (path == game.orderOfBattle.PathOf(held->value).c_str()) return true;
    }
    return false;
  }
};

TEST_F(MultiPlayerButtonsTest, AssignPromoteAndSwitchActOrRefuseAsTheyMust) {
  HostAndCallerOnOneSide();
  frame->OnModesCommand(kCmdMultiPlayerDialog);
  Item* sideA = TopLevel(0);
  Item* sideB = TopLevel(1);
  ASSERT_TRUE(sideA && sideB);
  const std::string path = Game().orderOfBattle.PathOf(sideA).c_str();

  Press(MultiDialog::kAssignButton);
  EXPECT_EQ(Pane(0), "No selections have been made for assignment");
  Choose(0, 1);
  ChooseOrganisation(sideB);
  Press(MultiDialog::kAssignButton);
  EXPECT_EQ(Pane(0), "Cannot make assignments across sides");

  // Johann gets a formation Gustav held; his own window comes up and tells him.
  ChooseOrganisation(sideA);
  Press(MultiDialog::kAssignButton);
  EXPECT_TRUE(Holds(frame->players[0], "Johann", path, Game()));
  EXPECT_FALSE(Holds(frame->players[0], "Gustav", path, Game()));
  ASSERT_TRUE(PumpUntil([&] { return Holds(caller->players[0], "Johann", path, *caller->Game()); }));
  ASSERT_TRUE(PumpUntil([&] { return !Holds(caller->players[0], "Gustav", path, *caller->Game()); }));
  EXPECT_TRUE(Shown("Your org assignments have been changed"));
  EXPECT_TRUE(caller->MultiWindow()->IsShown());
  EXPECT_EQ(frame->MultiWindow()->Tree(0)->GetItemImage(frame->MultiWindow()->Tree(0)->FindItem(sideA)), 2);

  // Promote of the Commander and Switch of oneself do nothing.
  Choose(0, 0);
  Press(MultiDialog::kPromoteButton);
  Press(MultiDialog::kSwitchButton);
  PumpFor(200);
  for (CountingFrame* each : {frame, caller})
    EXPECT_EQ(Names(each->players[0]), (std::vector<std::string>{"Gustav", "Johann"}));

  // Johann is promoted on both computers, and told.
  Choose(0, 1);
  Press(MultiDialog::kPromoteButton);
  EXPECT_EQ(Names(frame->players[0]).front(), "Johann");
  ASSERT_TRUE(PumpUntil([&] { return Names(caller->players[0]).front() == "Johann"; }));
  EXPECT_TRUE(Shown("You have been promoted to Commander of your side"));

  // Johann switched to side B: his computer plays it, on the other side of
  // the host, and the fog flags change places.
  caller->Game()->SetFogOfWar(0, false);
  caller->Game()->SetFogOfWar(1, true);
  Choose(0, 0);
  Press(MultiDialog::kSwitchButton);
  ASSERT_TRUE(PumpUntil([&] { return caller->LocalSide() == 1 && Shown("You have been switched to the other side"); }));
  EXPECT_FALSE(caller->Core().state.onHostSide);
  EXPECT_TRUE(caller->Game()->HasFogOfWar(0));
  EXPECT_FALSE(caller->Game()->HasFogOfWar(1));
  EXPECT_EQ(Names(frame->players[1]), std::vector<std::string>{"Johann"});
  EXPECT_EQ(Names(caller->players[0]), std::vector<std::string>{"Gustav"});

  Choose(1, 0);
  ChooseOrganisation(sideA);
  Press(MultiDialog::kAssignButton);
  EXPECT_EQ(Pane(0), "Cannot make assignments for other side");

  // The trees keep the branches the player opened while players change;
  // a battle read anew refills them with its own organisations.
  PlayerTree* tree = frame->MultiWindow()->Tree(0);
  tree->Expand(tree->FindItem(sideA));
  frame->SendPlayerDone();
  EXPECT_TRUE(tree->IsExpanded(tree->FindItem(sideA)));
  ASSERT_EQ(Game().side, 0);
  frame->OnModesCommand(kCmdResync);
  ASSERT_TRUE(PumpUntil([&] {
    const Item* received = caller->Game()->orderOfBattle.items.first->value;
    return caller->MultiWindow()->Tree(NationSide(received->nation))->FindItem(received).IsOk();
  }));
}

TEST_F(NetworkFlowTest, SetUpFailuresShowTheirTextAndLeaveNormalPlay) {
  const uint16_t port = Host(*frame, "Gustav");
  ASSERT_NE(port, 0);
  // A port nobody listens on: a session hosted and left again.
  CountingFrame& other = *caller;
  other.sessionSettings.hostPort = 0;
  const uint16_t closed = Host(other, "Tilly");
  other.OnModesCommand(kCmdDirectPlayHost);
  ASSERT_EQ(other.playMode, kPlayNormal);

  struct Case {
    const char* name;
    std::function<void()> start;
    const char* text;  // none: cancelled, nothing shown
  };
  const Case cases[] = {
      {"port in use",
       [&] {
         other.sessionSettings.hostPort = port;
         Host(other, "Tilly");
       },
       "Error establishing system as host"},
      {"nobody listening", [&] { Join(other, "Tilly", false, Loopback(closed)); }, "Error establishing system as caller"},
      {"no such address", [&] { Join(other, "Tilly", false, "no host here!"); }, "Error establishing system as caller"},
      {"player dialog cancelled",
       [&] {
         script.Then(Cancel());
         other.OnModesCommand(kCmdDirectPlayCaller);
       },
       nullptr},
      {"address cancelled",
       [&] {
         script.Then(NameAndSide("Tilly", false));
         script.Then(Cancel());
         other.OnModesCommand(kCmdDirectPlayCaller);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.shown.clear();
    c.start();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(other.playMode, kPlayNormal);
    EXPECT_EQ(other.Session(), nullptr);
    if (!c.text) {
      EXPECT_TRUE(ui.shown.empty());
      continue;
    }
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].caption, "Direct Play Error");
  }
  EXPECT_EQ(frame->playMode, kPlayNetworkHost);
}

TEST_F(NetworkFlowTest, AKilledCallerIsReportedAndTheHostPlaysOn) {
  const uint16_t port = Host(*frame, "Gustav");
  Join(*caller, "Johann", false, Loopback(port), "Key");
  ASSERT_TRUE(PumpUntil([&] { return frame->players[1].Count() == 1 && caller->players[0].Count() == 1; }));
  const std::string battle = SharedText(Game());

  // The caller's program goes without a word.
  caller->Destroy();
  caller = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return Shown("Player 'Johann' has left the game"); }));
  EXPECT_TRUE(frame->players[1].IsEmpty());
  EXPECT_EQ(frame->MultiWindow()->List(1)->EntryCount(), 0u);
  EXPECT_EQ(frame->playMode, kPlayNetworkHost);
  EXPECT_EQ(SharedText(Game()), battle);
  EXPECT_EQ(frame->IsLocalCommander(), Game().side == 0);
}

TEST_F(NetworkFlowTest, AKilledHostHandsTheGameAndItsSideToTheCaller) {
  HostAndCallerOnOneSide();
  // The host's program goes: the caller hosts now and commands the side.
  frame->Session()->Close();
  ASSERT_TRUE(PumpUntil([&] {
    return caller->playMode == kPlayNetworkHost && Shown("You are the Commander for your side");
  }));
  EXPECT_TRUE(Shown("You are now the host computer"));
  EXPECT_TRUE(Shown("Player 'Gustav' has left the game"));
  EXPECT_EQ(Names(caller->players[0]), std::vector<std::string>{"Johann"});
  EXPECT_EQ(caller->IsLocalCommander(), caller->Game()->side == 0);
  EXPECT_TRUE(caller->MultiWindow()->FindWindow(MultiDialog::kAssignButton)->IsEnabled());
  EXPECT_TRUE(caller->MultiWindow()->FindWindow(MultiDialog::kPromoteButton)->IsEnabled());
}

// A caller sees an empty map until the host sends the battle (the host is
// still choosing it): the status bar and the chat window say why.
TEST_F(NetworkFlowTest, ACallerIsToldItWaitsForTheHostUntilTheBattleComes) {
  const uint16_t port = Host(*frame, "Gustav");
  ASSERT_NE(port, 0);
  // The host waits for a key before it opens its battle: it sends none yet.
  frame->waitingForKey = true;
  Join(*caller, "Johann", true, Loopback(port));
  ASSERT_TRUE(PumpUntil([&] { return caller->players[0].Count() == 2; }));
  PumpFor(100);
  caller->UpdateStatusText();
  EXPECT_EQ(caller->StatusBar()->GetStatusText(0).utf8_string(), "Waiting for the host...");
  EXPECT_EQ(caller->CommWindow()->History(), "Waiting for the host...");
  caller->Refresh();
  caller->Update();
  Screenshot("waiting-for-the-host", caller);

  frame->waitingForKey = false;
  frame->SendBattleState();
  ASSERT_TRUE(PumpUntil([&] { return !caller->IsWaitingForHostBattle(); }));
  caller->UpdateStatusText();
  EXPECT_NE(caller->StatusBar()->GetStatusText(0).utf8_string(), "Waiting for the host...");
}

}  // namespace
