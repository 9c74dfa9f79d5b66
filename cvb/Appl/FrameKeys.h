#pragma once
// The modifier keys the frame reads at the moment a command asks: Ctrl turns
// a right click from move to fire and back, Right Alt (AltGr) keeps it. The
// program reads the keyboard; tests set the keys.

#include <memory>

class FrameKeys {
 public:
  virtual ~FrameKeys() = default;
  virtual bool IsControlDown() const = 0;
  virtual bool IsRightAltDown() const = 0;
};

std::unique_ptr<FrameKeys> MakeKeyboardKeys();

class FixedFrameKeys : public FrameKeys {
 public:
  bool IsControlDown() const override { return control; }
  bool IsRightAltDown() const override { return rightAlt; }
  bool control = false;
  bool rightAlt = false;
};
