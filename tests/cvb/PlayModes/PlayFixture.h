#pragma once
// Players without a window for the play modes' tests: a battle from the
// bundled scenario, a core, and a record of everything the core asked the
// window to show; and an in-memory network that numbers its players in join
// order (the host is 1) and relays each frame in send order, stamped with
// its true sender.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "addons/Startup.h"
#include "cvb/PlayModes/PlayCore.h"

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

inline std::string HexText(HexCoor hex) { return std::to_string(hex.column) + " " + std::to_string(hex.row); }

class HeadlessPlayer : public PlayBattle, public PlayView {
 public:
  explicit HeadlessPlayer(std::unique_ptr<Control> battle) : game(std::move(battle)), core(*this, *this) {}

  Control& Game() override { return *game; }
  void ReplaceGame(std::unique_ptr<Control> fresh, const std::string&) override { game = std::move(fresh); }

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

class MemoryNetwork {
 public:
  struct Frame {
    uint32_t from, to;
    std::string text;
  };

  class Link : public CommandLink {
   public:
    Link(MemoryNetwork& network, uint32_t id) : network(network), id(id) {}
    void Send(const std::string& text, uint32_t to) override { network.frames.push_back({id, to, text}); }
    uint32_t LocalId() const override { return id; }
    uint32_t HostId() const override { return network.hostId; }

   private:
    MemoryNetwork& network;
    uint32_t id;
  };

  // The player joins with the next id; the first to join hosts.
  uint32_t Join(HeadlessPlayer& player) {
    const auto id = static_cast<uint32_t>(members.size() + 1);
    links.push_back(std::make_unique<Link>(*this, id));
    members.push_back(&player);
    player.core.SetLink(links.back().get());
    return id;
  }

  // Delivers every frame, those sent while delivering included, in order;
  // the results of every dispatch go to `results`.
  void Pump() {
    while (!frames.empty()) {
      const Frame frame = frames.front();
      frames.pop_front();
      for (std::size_t i = 0; i < members.size(); ++i) {
        const auto id = static_cast<uint32_t>(i + 1);
        if (id == frame.from || (frame.to != 0 && frame.to != id)) continue;
        results.push_back(members[i]->core.Dispatch(frame.text, {false, frame.from, hostId}));
      }
    }
  }

  uint32_t hostId = 1;
  std::deque<Frame> frames;
  std::vector<DispatchResult> results;

 private:
  std::vector<std::unique_ptr<Link>> links;
  std::vector<HeadlessPlayer*> members;
};
