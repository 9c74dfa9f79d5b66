/*
 * Asks for the deployment flank and leaves the answer in the public direction member. It starts as
 * the unit's facing; a flank button turns it and then ends the dialog with OK, while cancelling
 * leaves the facing unchanged.
 */
#include "cvb/Dialogs/FlankDialog.h"

#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"

namespace {

void RegisterFlankTemplate() {
  RegisterDialogTemplates({{kFlankDialogTemplate,
                            "Flank Dialog",
                            300,
                            80,
                            kDialogCaption,
                            {
                                {-1, ControlKind::Label, "Select flank for deployment:", 10, 10, 280, 20},
                                {FlankDialog::kLeftId, ControlKind::Button, "Left Flank", 10, 42, 86, 26},
                                {FlankDialog::kRightId, ControlKind::Button, "Right Flank", 107, 42, 86, 26},
                                {2, ControlKind::Button, "Cancel", 204, 42, 86, 26},
                            }}});
}

}  // namespace

FlankDialog::FlankDialog(const std::string& templateName, wxWindow* parent, DirectionSet facing)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, kRememberPosition), direction(facing) {
  RegisterFlankTemplate();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLeftFlank(); }, WxIdOf(kLeftId));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRightFlank(); }, WxIdOf(kRightId));
}

void FlankDialog::OnLeftFlank() {
  // With hexsides counted clockwise, a front on sides 1 and 2 gives side 0.
  direction = direction.Rotate(-1);
  EndDialog(wxID_OK);
}

void FlankDialog::OnRightFlank() {
  // Two steps, because the front itself covers two hexsides: from a front on 1 and 2 this reaches
  // side 3.
  direction = direction.Rotate(2);
  EndDialog(wxID_OK);
}
