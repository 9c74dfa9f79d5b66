#pragma once
// The modeless chat window of a network game ("Comm Dialog"): the history of
// the lines sent and received, a line to type, and "Send to my side only".
// Enter sends the line and leaves the window open. A line that arrives shows
// the window and flashes it twice to catch the player's eye.

#include <wx/timer.h>

#include <functional>
#include <string>

#include "xmfc/CSmartDialogNonModal.h"

class CommDialog : public CSmartDialogNonModal {
 public:
  static constexpr int kInputField = 101, kHistoryField = 102, kSideOnlyBox = 103;
  static constexpr size_t kMaxTyped = 1023;
  static constexpr size_t kMaxHistory = 1023;  // the history keeps its last characters
  static constexpr int kFlashTimer = 7;
  static constexpr int kFlashMilliseconds = 100;

  // Sends a composed line to the other players ('c'), to one's own side only
  // when asked.
  using SendLine = std::function<void(const std::string& line, bool sideOnly)>;

  CommDialog(std::string playerName, SendLine send);
  ~CommDialog() override;

  // The window "CommDialog" on the parent, at three quarters of it, hidden.
  bool Create(wxWindow* parent);
  bool OnInitDialog() override;

  // The player name lines are sent under.
  void SetPlayerName(std::string name) { playerName = std::move(name); }
  // Enter: the typed line is composed, shown in the history and sent; the
  // input is emptied. Nothing is sent for an empty input.
  void OnOK() override;
  // Closing the window hides it.
  void OnCancel() override;
  // Shows the window with the text added to the history, and flashes it;
  // before the window is made the text only joins the history.
  void AppendMessage(const std::string& text);

  std::string History() const { return history; }
  bool FlashPending() const { return flashTimer.IsRunning(); }

  // "(name): text" for one's own side only, else "name: text"; the typed
  // text is cut to kMaxTyped characters.
  static std::string ComposeLine(const std::string& name, const std::string& typed, bool sideOnly);
  // The history with the text added on a line of its own, cut to its last
  // kMaxHistory characters.
  static std::string AppendToHistory(const std::string& history, const std::string& text);

 protected:
  // Asks the desktop to draw the player's attention to the window.
  virtual void Flash();

 private:
  void OnFlashTimer(wxTimerEvent& event);
  void ShowHistory();

  std::string playerName;
  SendLine send;
  std::string history;
  wxTimer flashTimer;
};
