#pragma once
// A script of the modal dialogs a window test expects: each dialog that
// opens is answered by the next step (fill fields, press a button, choose a
// file, cancel), without being shown. For the programs' window tests.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Answers each modal dialog with the next step of a script; a dialog that
// nobody expected fails the test and is cancelled.
class DialogScript : public wxModalDialogHook {
 public:
  using Step = std::function<int(wxDialog*)>;
  DialogScript() { Register(); }
  ~DialogScript() override { Unregister(); }

  void Then(Step step) { steps.push_back(std::move(step)); }
  bool Done() const { return steps.empty(); }
  std::vector<std::string> titles;

 protected:
  int Enter(wxDialog* dialog) override {
    titles.push_back(dialog->GetTitle().utf8_string());
    if (steps.empty()) {
      ADD_FAILURE() << "unexpected dialog " << titles.back();
      return wxID_CANCEL;
    }
    Step step = std::move(steps.front());
    steps.pop_front();
    return step(dialog);
  }
  void Exit(wxDialog*) override {}

 private:
  std::deque<Step> steps;
};

// Steps of a dialog script.
inline DialogScript::Step FillFields(std::map<int, std::string> texts) {
  return [texts](wxDialog* dialog) {
    for (const auto& [id, text] : texts) {
      auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
      EXPECT_NE(edit, nullptr) << "field " << id;
      if (edit) edit->ChangeValue(wxString::FromUTF8(text));
    }
    return wxID_OK;
  };
}

inline DialogScript::Step Cancel() {
  return [](wxDialog*) { return wxID_CANCEL; };
}

// Presses a button of the dialog (the new-situation kinds end the dialog
// themselves), then answers OK.
inline DialogScript::Step PressButton(int id) {
  return [id](wxDialog* dialog) {
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(dialog->FindWindow(id));
    dialog->ProcessWindowEvent(press);
    return wxID_OK;
  };
}

inline DialogScript::Step ChooseFile(std::string path, std::string* folderSeen = nullptr) {
  return [path, folderSeen](wxDialog* dialog) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    EXPECT_NE(files, nullptr);
    if (!files) return wxID_CANCEL;
    if (folderSeen) *folderSeen = files->GetDirectory().utf8_string();
    if (path.empty()) return wxID_CANCEL;
    files->SetPath(wxString::FromUTF8(path));
    return wxID_OK;
  };
}
