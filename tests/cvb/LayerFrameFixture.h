#pragma once
// A frame test on a frame whose local control and command tests can take
// away, that writes the battle as its document, and a hook that notes every
// modal dialog and answers it from a script of steps (OK when none is left).

#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "FrameFixture.h"

class LayerFrame : public CountingFrame {
 public:
  using CountingFrame::CountingFrame;
  bool IsLocalControl() override { return localControl; }
  bool IsLocalCommander() override { return localCommander; }
  bool WriteDocument(std::ostream& out) override {
    ++writes;
    return writeSucceeds && Game()->WriteScenario(out) && Game()->WriteAfterScenario(out);
  }

  bool localControl = true;
  bool localCommander = true;
  bool writeSucceeds = true;
  int writes = 0;
};

// Every modal dialog by window name and title; each answered by the next
// step, or with OK.
class DialogLog : public wxModalDialogHook {
 public:
  using Step = std::function<int(wxDialog*)>;
  DialogLog() { Register(); }
  ~DialogLog() override { Unregister(); }
  void Then(Step step) { steps.push_back(std::move(step)); }

  std::vector<std::string> names, titles;

 protected:
  int Enter(wxDialog* dialog) override {
    names.push_back(dialog->GetName().utf8_string());
    titles.push_back(dialog->GetTitle().utf8_string());
    if (steps.empty()) return wxID_OK;
    Step step = std::move(steps.front());
    steps.pop_front();
    return step(dialog);
  }
  void Exit(wxDialog*) override {}

 private:
  std::deque<Step> steps;
};

class LayerFrameTest : public FrameTest {
 protected:
  CountingFrame* MakeFrame() override {
    layerFrame = new LayerFrame(campaign, 1, &BundledBattle);
    return layerFrame;
  }
  LayerFrame* layerFrame = nullptr;
};
