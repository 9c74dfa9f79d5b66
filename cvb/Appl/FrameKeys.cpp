/*
 * Answers for the modifier keys from the live keyboard at each question: Ctrl through wxWidgets,
 * right Alt through the KeyState object it owns.
 */
#include "cvb/Appl/FrameKeys.h"

#include <wx/utils.h>

#include "view/KeyState.h"

namespace {

class KeyboardKeys : public FrameKeys {
 public:
  bool IsControlDown() const override { return wxGetKeyState(WXK_CONTROL); }
  bool IsRightAltDown() const override { return keyboard->IsRightAltDown(); }

 private:
  std::unique_ptr<KeyState> keyboard = MakeKeyboardState();
};

}  // namespace

std::unique_ptr<FrameKeys> MakeKeyboardKeys() { return std::make_unique<KeyboardKeys>(); }
