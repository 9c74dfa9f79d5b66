#pragma once
// Answers every modal dialog the frame shows with OK (reports, phase start
// reports), so a replay or a hand-over runs through without a person.

#include <wx/dialog.h>
#include <wx/modalhook.h>

class DialogAnswer : public wxModalDialogHook {
 public:
  DialogAnswer() { Register(); }
  ~DialogAnswer() override { Unregister(); }
  int shown = 0;

 protected:
  int Enter(wxDialog*) override {
    ++shown;
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};
