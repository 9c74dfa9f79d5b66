#pragma once
// Players without a window for the play modes' tests: a battle from the
// bundled scenario, a core, and a record of everything the core asked the
// window to show; and the players of one network session.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/ScenarioText.h"
#include "addons/Startup.h"
#include "cvb/PlayModes/PlayCore.h"
#include "cvb/PlayModes/SessionLink.h"
#include "SharedText.h"

inline std::unique_ptr<Control> LoadBundledBattle(const std::string& name = "MorrowKeep.scn") {
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  std::ifstream file(std::string(VMK_HOME_DIR) + "/Scenarios/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  std::unique_ptr<Control> game = Control::Create();
  std::istringstream in(text.str());
  CharString errorText;
  EXPECT_TRUE(game->LoadFromText(in, errorText, true)) << errorText.c_str();
  return game;
}

// The scenario text of the battle: what two copies of one battle must agree on.
inline std::string ScenarioText(const Control& game) {
  std::ostringstream out;
  game.WriteScenario(out);
  return out.str();
}

// The first line where two texts differ, for failure messages.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string lineA, lineB;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(left, lineA));
    const bool moreB = static_cast<bool>(std::getline(right, lineB));
    if (!moreA && !moreB) return "no difference";
    if (lineA != lineB || moreA != moreB) return "line " + std::to_string(line) + ": \"" + lineA + "\" / \"" + lineB + "\"";
  }
}

inline std::string HexText(HexCoor hex) { return std::to_string(hex.column) + " " + std::to_string(hex.row); }

class HeadlessPlayer : public PlayBattle, public PlayView {
 public:
  explicit HeadlessPlayer(std::unique_ptr<Control> battle) : game(std::move(battle)), core(*this, *this) {}

  Control& Game() override { return *game; }
  void ReplaceGame(std::unique_ptr<Control> fresh, const std::string&) override { game = std::move(fresh); }
  // As the window does after a battle is read: the old organisations are gone.
  bool BattleReplaced() override {
    core.ResetAssignments();
    return true;
  }

  void RedrawHex(HexCoor hex) override { Note("redraw " + HexText(hex)); }
  void JumpToHex(HexCoor hex) override { Note("jump " + HexText(hex)); }
  void ShowFire(const MapUnit&, HexCoor from, HexCoor to, bool jump) override {
    Note("fire " + HexText(from) + " at " + HexText(to) + (jump ? " jump" : ""));
  }
  void PlayMeleeEffects(HexCoor hex) override { Note("melee " + HexText(hex)); }
  void ShowMapMessage(HexCoor hex, const std::string& text) override { Note("map " + HexText(hex) + " " + text); }
  bool ShowReport(const std::string& text, ReportShow how) override {
    Note((how == ReportShow::Modal ? "report " : "report window ") + text);
    return keepReports;
  }
  void ShowCommandReport(const std::string& text, int side) override {
    Note("command report " + std::to_string(side) + " " + text);
  }
  void ShowChat(const std::string& text) override { Note("chat " + text); }
  void ShowStatus(const std::string& text) override { Note("status " + text); }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    Note("message " + caption + ": " + text);
  }
  void RefreshHexInfo(HexCoor hex) override { Note("hex info " + HexText(hex)); }
  HexCoor CursorHex() const override { return cursor; }
  void RemotePhaseAdvance() override {
    Note("phase advance");
    if (onRemoteAdvance) onRemoteAdvance();
  }
  void SessionKeyArrived() override { Note("key"); }
  void TimerWarning() override { Note("timer warning"); }
  std::string AskSessionKey() override { return sessionKey; }

  void Note(const std::string& line) { shown.push_back(line); }

  std::unique_ptr<Control> game;
  PlayCore core;
  std::vector<std::string> shown;
  std::function<void()> onRemoteAdvance;
  HexCoor cursor;
  bool keepReports = true;
  std::string sessionKey = "key";
};

// Players of one network session, each core linked to its own session; the
// events are handed to the cores as a window would, from one thread.
class SessionTable {
 public:
  struct Seat {
    HeadlessPlayer* player;
    std::unique_ptr<DirectPlayLink> session;
    std::unique_ptr<SessionLink> link;
  };

  void Add(HeadlessPlayer& player, std::unique_ptr<DirectPlayLink> session) {
    auto link = std::make_unique<SessionLink>(*session);
    player.core.SetLink(link.get());
    seats.push_back({&player, std::move(session), std::move(link)});
  }

  // Hands every event to its core until the session has been quiet for a
  // while (events of a TCP session arrive on its own thread); bounded.
  void Pump(std::chrono::milliseconds quiet = std::chrono::milliseconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    auto lastEvent = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
      bool any = false;
      for (Seat& seat : seats) {
        while (auto event = seat.session->PopEvent()) {
          any = true;
          results.push_back(HandleSessionEvent(seat.player->core, *seat.link, *event));
        }
      }
      if (any) {
        lastEvent = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - lastEvent >= quiet) {
        return;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  std::vector<Seat> seats;
  std::vector<DispatchResult> results;
};
