#pragma once
// Benchmarks have no one at the screen: every modal dialog (the phase box,
// a fire report, a save question) is answered with OK at once.

#include <wx/dialog.h>
#include <wx/modalhook.h>

class AnswerEveryDialog : public wxModalDialogHook {
 public:
  AnswerEveryDialog() { Register(); }
  ~AnswerEveryDialog() override { Unregister(); }
  int Enter(wxDialog*) override { return wxID_OK; }
  void Exit(wxDialog*) override {}
};
