#pragma once
// The editor's pictures, drawn in code from one table: the ten 15 by 12
// images of the campaign tree (shared with the branching window and the
// situation list), the eleven 20 by 20 toolbar images and the program's
// icons. Each image is a shape and its colours; white is the transparent
// (tree) or button-face (toolbar) colour.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/iconbndl.h>

enum class ArtShape {
  Flag, Shield, Grid, Diamond, Disc, Arrow, Swords, Chevron, Loop,
  Page, Folder, Disk, Plus, Pencil, Cross, UpArrow, DownArrow, Tree, Question,
};

struct ArtEntry {
  ArtShape shape;
  wxColour fill;
  wxColour line;
};

// Tree image numbers.
enum TreeImage : int {
  kImageRoot = 0,
  kImageSideAGroup = 1,
  kImageSideBGroup = 2,
  kImageOutcomeSection = 3,
  kImageBranch = 4,
  kImageTerminal = 5,
  kImageChoice = 6,
  kImageOutcome = 7,
  kImageResult = 8,
  kImageLoop = 9,
  kTreeImageCount = 10,
};

inline constexpr int kTreeImageWidth = 15;
inline constexpr int kTreeImageHeight = 12;
inline constexpr int kToolImageSize = 20;
inline constexpr int kToolButtonWidth = 27;
inline constexpr int kToolButtonHeight = 26;
inline constexpr int kToolImageCount = 11;

// The ten tree images side by side on white (150 by 12).
wxBitmap TreeImageStrip();
// The toolbar's strip: one 27 by 26 button per image, the normal buttons in
// the top row and the pressed ones below, on white.
wxBitmap ToolButtonStrip();
// The program's icon in 16 and 32 pixels.
wxIconBundle ProgramIcons();
