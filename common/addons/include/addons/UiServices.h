#pragma once
// The one seam through which the program shows a message box or asks a
// question. The GUI installs real dialogs; tests script the answers; a
// headless program logs the text and takes the default answer.

#include <deque>
#include <string>
#include <vector>

// Button sets and icons of a message box, combined with |.
enum MessageStyle : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_BUTTONMASK = 0xF,
  MB_ICONMASK = 0xF0,
  MB_DEFBUTTON2 = 0x100,  // the second button (No) is the default
};

// The button a message box was closed with.
enum MessageResult : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDYES = 6,
  IDNO = 7,
};

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Shows a message box and returns the button pressed.
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
};

// The services in force: headless unless a program or test installed others.
UiServices& GetUi();
// Installs services (not owned); nullptr restores the headless ones.
void SetUi(UiServices* services);

// The answer a box gives when nobody is there to press a button: OK or Yes.
int DefaultAnswer(unsigned style);

// Writes each box to standard error and answers with the default button.
class HeadlessUi : public UiServices {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
};

// Records every box and answers from a script (then the default); for tests.
class ScriptedUi : public UiServices {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    unsigned style;
  };
  std::vector<Shown> shown;
  std::deque<int> answers;

  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    shown.push_back({text, caption, style});
    if (answers.empty()) return DefaultAnswer(style);
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Installs services for the lifetime of a scope (tests).
class ScopedUi {
 public:
  explicit ScopedUi(UiServices& services) { SetUi(&services); }
  ~ScopedUi() { SetUi(nullptr); }
  ScopedUi(const ScopedUi&) = delete;
  ScopedUi& operator=(const ScopedUi&) = delete;
};
