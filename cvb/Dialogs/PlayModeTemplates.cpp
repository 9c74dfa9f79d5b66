/*
 * Describes the play modes' dialogs as tables of controls and registers them by name, so a dialog
 * needs only its template name to be built. Small builder functions return the layouts, two of
 * them shared by several dialogs that differ in texts, ids or one control's kind. The control ids
 * written here are the ones the dialog classes look up, so both sides must change together. Two
 * further functions place a window over the lower right part of its parent.
 */
#include "cvb/Dialogs/PlayModeTemplates.h"

#include <wx/window.h>

#include "xmfc/DialogTemplate.h"

namespace {

constexpr int kButtonWidth = 96, kButtonHeight = 30;

ControlTemplate Button(int id, const char* text, int x, int y, bool isDefault = false) {
  return {id, isDefault ? ControlKind::DefaultButton : ControlKind::Button, text, x, y, kButtonWidth, kButtonHeight};
}

// A prompt, one field under it, OK and Cancel: the player, address, key and
// timer dialogs share this shape.
DialogTemplate OneFieldTemplate(const char* name, const char* caption, int labelId, const char* prompt) {
  // Field id 101 is what the address, key and timer dialogs look up. The label gets -1 where no
  // code needs to find it, while the key dialog passes 102 because it rewrites its prompt. The
  // buttons span 52 to 148 and 172 to 268, which centres the pair in the width of 320.
  return {name,
          caption,
          320,
          118,
          kDialogCaption,
          {{labelId, ControlKind::Label, prompt, 12, 12, 296, 20},
           {101, ControlKind::Edit, "", 12, 36, 296, 28},
           Button(1, "OK", 52, 76, true),
           Button(2, "Cancel", 172, 76)}};
}

DialogTemplate PlayerTemplate() {
  // Ids 101 and 102 must match PlayerDialog's kNameField and kHostSideBox.
  return {kPlayerDialogTemplate,
          "Player Dialog",
          320,
          132,
          kDialogCaption,
          {{-1, ControlKind::Label, "Player name", 12, 16, 90, 20},
           {101, ControlKind::Edit, "", 104, 12, 204, 28},
           {102, ControlKind::CheckBox, "Play same side as Host player", 12, 50, 296, 24},
           Button(1, "OK", 52, 90, true),
           Button(2, "Cancel", 172, 90)}};
}

// The bid and response dialogs: the current level, the proposed one, and
// three buttons.
DialogTemplate LevelTemplate(const char* name, const char* caption, ControlKind proposed, const char* ok,
                             const char* cancel) {
  // The proposed level has id 102 in both dialogs but differs in kind: a drop list to choose from
  // in the bid, an edit field in the response. The three buttons start 148 apart, leaving 24 free
  // at each side of the 440 width.
  return {name,
          caption,
          440,
          130,
          kDialogCaption,
          {{-1, ControlKind::Label, "Current Victory Level", 12, 16, 150, 20},
           {101, ControlKind::Edit, "", 164, 12, 264, 28},
           {-1, ControlKind::Label, "Proposed Level", 12, 52, 150, 20},
           {102, proposed, "", 164, 48, 264, 30},
           Button(1, ok, 24, 90, true),
           Button(2, cancel, 172, 90),
           Button(kPlayModeHelpButton, "Help", 320, 90)}};
}

// The chat: the history above, the line to send below it. The line is sent
// with Enter, which presses the default button "Send".
DialogTemplate CommTemplate() {
  // There is no button with id 2 here, so this layout offers no Cancel.
  return {kCommDialogTemplate,
          "Comm Dialog",
          440,
          300,
          kDialogCaption,
          {{102, ControlKind::MultiLineEdit, "", 10, 10, 420, 210},
           {101, ControlKind::Edit, "", 10, 228, 322, 28},
           Button(1, "Send", 338, 227, true),
           {103, ControlKind::CheckBox, "Send to my side only", 10, 266, 320, 24}}};
}

// The players' lists (101, 102) and trees (103, 104) stand here as plain
// controls; the dialog puts its own in their places.
DialogTemplate MultiTemplate() {
  DialogTemplate made{kMultiDialogTemplate, "Multi-Player Dialog", 560, 520, kDialogCaption, {}};
  // Two columns 265 wide, from 10 to 275 and from 285 to 550, leave a margin of 10 at both edges
  // of the 560 width.
  const int columns[2] = {10, 285};
  const int labels[2][2] = {{1109, 109}, {1110, 110}};
  // List and tree ids are offset by the side: side 0 gets 101 and 103, side 1 gets 102 and 104.
  // The label ids follow no such step and come from the table above.
  for (int side = 0; side < 2; ++side) {
    const int x = columns[side];
    made.controls.push_back({labels[side][0], ControlKind::Label, "", x, 8, 265, 20});
    made.controls.push_back({101 + side, ControlKind::ListBox, "", x, 30, 265, 116});
    made.controls.push_back({labels[side][1], ControlKind::Label, "", x, 154, 265, 20});
    made.controls.push_back({103 + side, ControlKind::TreeView, "", x, 176, 265, 290});
  }
  const char* buttons[4] = {"Assign", "Deassign", "Promote", "Switch"};
  // Ids run from 105 for Assign to 108 for Switch, so the order of the texts fixes which id each
  // button has. The last one starts at 424 and ends at 550, in line with the right column.
  for (int i = 0; i < 4; ++i) made.controls.push_back({105 + i, ControlKind::Button, buttons[i], 10 + i * 138, 478, 126, 32});
  return made;
}

}  // namespace

void RegisterPlayModeTemplates() {
  // A static local is initialised once, on the first call, so each dialog's constructor can call
  // this function without adding the templates again.
  static const bool registered = [] {
    RegisterDialogTemplates({
        CommTemplate(),
        MultiTemplate(),
        PlayerTemplate(),
        OneFieldTemplate(kIPAddressDialogTemplate, "IP Address Dialog", -1, "Enter IP Address of Host:"),
        OneFieldTemplate(kKeyDialogTemplate, "Key Dialog", 102, "Encryption key:"),
        OneFieldTemplate(kTimerDialogTemplate, "Timer Dialog", -1, "Enter timeout value in minutes"),
        LevelTemplate(kBidDialogTemplate, "Termination Bid Dialog", ControlKind::DropList, "OK", "Cancel"),
        LevelTemplate(kRespondDialogTemplate, "Bid Response Dialog", ControlKind::Edit, "Accept", "Decline"),
    });
    return true;
  }();
  (void)registered;
}

wxPoint ThreeQuarterPlace(const wxRect& parent, const wxSize& size) {
  // A parent at 100, 50 sized 800 by 600 and a window of 200 by 100 give x = 100 + 600 - 100 = 600
  // and y = 50 + 450 - 50 = 450. Multiplying before dividing keeps the rounding loss below one
  // pixel.
  return {parent.x + parent.width * 3 / 4 - size.x / 2, parent.y + parent.height * 3 / 4 - size.y / 2};
}

void PlaceAtThreeQuarters(wxWindow* window, wxWindow* parent) {
  if (!window || !parent) return;
  // The parent's screen rectangle is used because a top-level window is moved in screen
  // coordinates.
  window->Move(ThreeQuarterPlace(parent->GetScreenRect(), window->GetSize()));
}
