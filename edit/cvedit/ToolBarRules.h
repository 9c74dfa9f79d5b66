#pragma once
// The editor's toolbar apart from any window: which of the four button
// strips and which buttons a screen width shows, and the sizes of the small
// and the large set.

#include <vector>

namespace cvedit {

struct EditorToolBar {
  int bitmap;                // 1 (25 buttons), 2 (32), 3 (41, small set) or 4 (41, large set)
  bool large;                // 47 by 46 buttons with 40-pixel pictures, else 27 by 26 with 20
  std::vector<int> buttons;  // command ids; 0 a separator
};

inline constexpr int kSmallButtonWidth = 27, kSmallButtonHeight = 26, kSmallPicture = 20;
inline constexpr int kLargeButtonWidth = 47, kLargeButtonHeight = 46, kLargePicture = 40;

// The large set belongs to title type 1; "complete" shows all buttons on any screen.
EditorToolBar ChooseEditorToolBar(int titleType, int screenWidth, bool complete);
// Every button of the complete bar of a set, in order: the pictures of the
// strips are cut by these.
const std::vector<int>& CompleteEditorButtons(bool large);

}  // namespace cvedit
