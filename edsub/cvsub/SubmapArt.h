#pragma once
// The submap editor's pictures: the toolbar's button strip, built from the
// generated "Resources/SubmapToolbar" pictures (20 by 20 on white) as 27 by 26
// buttons, and the program's icon (the mode button's picture).

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

inline constexpr int kSubmapToolPictureSize = 20;
inline constexpr int kSubmapToolButtonWidth = 27;
inline constexpr int kSubmapToolButtonHeight = 26;
inline constexpr char kSubmapToolbarPictures[] = "Resources/SubmapToolbar.png";

// Normal buttons in the top row, pressed ones below, on white. Without the
// pictures the buttons are blank.
wxBitmap SubmapToolButtonStrip();
wxIconBundle SubmapProgramIcons();
