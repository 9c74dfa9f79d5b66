#include "view/KeyState.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <wx/utils.h>

#include <array>

namespace {

// wx reads Shift and Alt; it has no key code for Right Alt or AltGr, so those
// two are looked up in the X keyboard map. Without an X display they read as
// released.
class KeyboardState : public KeyState {
 public:
  KeyboardState() : display(XOpenDisplay(nullptr)) {}
  ~KeyboardState() override {
    if (display) XCloseDisplay(display);
  }
  KeyboardState(const KeyboardState&) = delete;
  KeyboardState& operator=(const KeyboardState&) = delete;

  bool IsShiftDown() const override { return wxGetKeyState(WXK_SHIFT); }
  bool IsAltDown() const override { return wxGetKeyState(WXK_ALT); }
  bool IsRightAltDown() const override {
    if (!display) return false;
    std::array<char, 32> keys{};
    XQueryKeymap(display, keys.data());
    for (KeySym symbol : {XK_Alt_R, XK_ISO_Level3_Shift}) {
      const KeyCode code = XKeysymToKeycode(display, symbol);
      if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) return true;
    }
    return false;
  }

 private:
  Display* display;
};

}  // namespace

std::unique_ptr<KeyState> MakeKeyboardState() { return std::make_unique<KeyboardState>(); }
