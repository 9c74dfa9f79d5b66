#pragma once
// The modifier keys that a map mouse action reads at the moment it is
// handled, rather than from the event (whose flags do not tell Right Alt
// apart). The window reads the keyboard; tests put in a state of their own.

#include <memory>

class KeyState {
 public:
  virtual ~KeyState() = default;
  virtual bool IsShiftDown() const = 0;
  virtual bool IsAltDown() const = 0;
  // Right Alt, or AltGr where the keyboard layout makes it one.
  virtual bool IsRightAltDown() const = 0;
};

// The keyboard as it is now.
std::unique_ptr<KeyState> MakeKeyboardState();

// A state that a test sets.
class FixedKeyState : public KeyState {
 public:
  bool IsShiftDown() const override { return shift; }
  bool IsAltDown() const override { return alt; }
  bool IsRightAltDown() const override { return rightAlt; }

  bool shift = false;
  bool alt = false;
  bool rightAlt = false;
};
