#pragma once
// The layouts of the play modes' eight dialogs, and where the two modeless
// ones (the chat and the multi-player window) go on the game's window.

#include <wx/gdicmn.h>

class wxWindow;

inline constexpr char kCommDialogTemplate[] = "COMMDIALOG";
inline constexpr char kMultiDialogTemplate[] = "MULTIDIALOG";
inline constexpr char kPlayerDialogTemplate[] = "PLAYERDIALOG";
inline constexpr char kIPAddressDialogTemplate[] = "IPADDRESSDIALOG";
inline constexpr char kKeyDialogTemplate[] = "KEYDIALOG";
inline constexpr char kTimerDialogTemplate[] = "TIMERDIALOG";
inline constexpr char kBidDialogTemplate[] = "BIDDIALOG";
inline constexpr char kRespondDialogTemplate[] = "RESPONDDIALOG";

// The template id of the "Help" buttons.
inline constexpr int kPlayModeHelpButton = 9;

// Adds the eight templates once.
void RegisterPlayModeTemplates();

// The top-left corner that puts a window of `size` with its centre at three
// quarters of the parent's width and height, from the parent's top-left
// corner (both in screen pixels).
wxPoint ThreeQuarterPlace(const wxRect& parent, const wxSize& size);
// Moves the window there on its parent, keeping its size.
void PlaceAtThreeQuarters(wxWindow* window, wxWindow* parent);
