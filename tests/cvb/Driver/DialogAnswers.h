#pragma once
// The driver's answers to the game's modal dialogs and message boxes: each
// answer waits for a dialog of its title (the caption), fills controls by
// their template ids and presses a button, without the dialog being shown.
// One-shot answers are used in the order given; standing answers take every
// dialog of their title. The phase box is confirmed unless the script says
// otherwise; any other dialog nobody answers is a fault of the run: it is
// noted and cancelled. Every dialog seen is kept as "title: message" for the
// script's waits and written to the log.

#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxDialog;

struct DialogReply {
  std::string title;
  std::vector<std::pair<int, std::string>> fields;  // template id, text ("0"/"1" for a check box)
  std::string file;                                 // the path a file dialog takes
  std::string press = "ok";                         // ok, cancel, yes, no or a button's template id
  bool standing = false;
};

class DialogAnswers : public wxModalDialogHook {
 public:
  explicit DialogAnswers(std::function<void(const std::string&)> log) : log(std::move(log)) { Register(); }
  ~DialogAnswers() override { Unregister(); }

  void Add(DialogReply reply) { replies.push_back(std::move(reply)); }
  // Whether a dialog whose "title: message" contains the text was seen.
  bool Seen(const std::string& text) const;
  // How many one-shot answers still wait for their dialog.
  size_t Waiting() const;
  const std::vector<std::string>& Unexpected() const { return unexpected; }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  int Answer(wxDialog* dialog, const DialogReply& reply);

  std::function<void(const std::string&)> log;
  std::deque<DialogReply> replies;
  std::vector<std::string> seen;
  std::vector<std::string> unexpected;
};
