#pragma once
// A frame test on a frame whose local control and command tests can take
// away (as network play would), that writes the battle as its document, and a script of dialogs
// that notes every modal dialog and answers OK when it has no step left.

#include <string>
#include <vector>

#include "DialogScript.h"
#include "FrameFixture.h"

class LayerFrame : public CountingFrame {
 public:
  using CountingFrame::CountingFrame;
  bool WriteDocument(std::ostream& out) override {
    ++writes;
    return writeSucceeds && Game()->WriteScenario(out) && Game()->WriteAfterScenario(out);
  }

  // Network play where the other side is played elsewhere, or where this
  // machine plays the side to move without being its commander.
  void TakeLocalControlAway() {
    playMode = kPlayNetworkHost;
    localSide = OtherSide(Game()->side);
  }
  void TakeCommandAway() {
    playMode = kPlayNetworkHost;
    localSide = Game()->side;
    players[localSide].Clear();
  }

  bool writeSucceeds = true;
  int writes = 0;
};

// Every modal dialog by window name and title; each answered by the next
// step of the script, or with OK once the script is done.
class DialogLog : public DialogScript {
 public:
  std::vector<std::string> names;

 protected:
  int Enter(wxDialog* dialog) override {
    names.push_back(dialog->GetName().utf8_string());
    if (!Done()) return DialogScript::Enter(dialog);
    titles.push_back(dialog->GetTitle().utf8_string());
    return wxID_OK;
  }
};

class LayerFrameTest : public FrameTest {
 protected:
  CountingFrame* MakeFrame() override {
    layerFrame = new LayerFrame(campaign, 1, &BundledBattle);
    return layerFrame;
  }
  LayerFrame* layerFrame = nullptr;
};
