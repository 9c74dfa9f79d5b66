/*
 * Shows the text of BuildParameterText in a read-only box with evenly spaced tab stops. The
 * constructor registers the template and creates the window hidden; OnInitDialog prepares the font
 * and the box, and each ShowParameters replaces the whole text. Tab stops are set again after
 * every filling, because SetTabStops styles only the text present at that moment.
 */
#include "cvb/Dialogs/ParameterDialog.h"

#include <wx/textctrl.h>

#include "cvb/Dialogs/ParameterText.h"
#include "xmfc/DrawHelpers.h"

namespace {

constexpr int kTabStopCount = 40;
constexpr double kMillimetresPerInch = 25.4;

void RegisterParameterTemplate() {
  RegisterDialogTemplates({{kParameterDialogTemplate,
                            "Parameter Data Dialog",
                            600,
                            340,
                            kDialogCaption | kDialogResizable,
                            {
                                {-1, ControlKind::Label, "Parameter Data", 10, 8, 300, 18},
                                {ParameterDialog::kTextId, ControlKind::MultiLineEdit, "", 10, 30, 580, 262},
                                {1, ControlKind::DefaultButton, "OK", 215, 304, 80, 26},
                                {ParameterDialog::kHelpId, ControlKind::Button, "Help", 305, 304, 80, 26},
                            }}});
}

}  // namespace

ParameterDialog::ParameterDialog(wxWindow* parent)
    : CSmartDialog(0.5f, 0.5f, kRememberPosition | kRememberSize) {
  // Create looks the template up by name, so it has to be registered first.
  RegisterParameterTemplate();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenManualAt(help); }, WxIdOf(kHelpId));
  Create(kParameterDialogTemplate, parent);
  Hide();
}

wxTextCtrl* ParameterDialog::TextBox() const { return dynamic_cast<wxTextCtrl*>(GetDlgItem(kTextId)); }

bool ParameterDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // The design's 9-point "Consolas": the fixed-pitch face Linux desktops carry.
  font = wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName("Liberation Mono"));
  if (wxTextCtrl* text = TextBox()) {
    text->SetEditable(false);
    // The table's columns read only on whole lines: long lines scroll sideways.
    text->SetWindowStyleFlag(text->GetWindowStyleFlag() | wxTE_DONTWRAP);
    text->SetFont(font);
  }
  AddLayoutItems({{kTextId, 9, 3}, {1, 2, 0}, {kHelpId, 2, 0}}, 0);
  return true;
}

// Tab stops are given in dialog units, which follow the dialog's font; the
// text control takes them in tenths of a millimetre.
void ParameterDialog::SetTabStops() {
  wxTextCtrl* text = TextBox();
  if (!text) return;
  const int stepPixels = ConvertDialogToPixels(wxSize(kTabStopDialogUnits, 0)).x;
  const double pixelsPerInch = GetDPI().x > 0 ? GetDPI().x : 96.0;
  const double stepTenths = stepPixels * kMillimetresPerInch * 10.0 / pixelsPerInch;
  wxArrayInt tabs;
  // Each stop is multiplied out before it is cut to a whole number, so the rounding does not add
  // up. A step of 76 pixels at 96 per inch is about 201.08 tenths: the second stop is 402 and the
  // fortieth 8043, not 8040.
  for (int i = 1; i <= kTabStopCount; ++i) tabs.Add(static_cast<int>(i * stepTenths));
  wxTextAttr style;
  style.SetTabs(tabs);
  style.SetFont(font);
  // The default style serves text added later; the next call styles what is already in the box.
  text->SetDefaultStyle(style);
  text->SetStyle(0, text->GetLastPosition(), style);
}

void ParameterDialog::ShowParameters(const Forces& game) {
  WaitCursor wait;
  const std::string report = BuildParameterText(game);
  if (wxTextCtrl* text = TextBox()) {
    text->SetValue(wxString::FromUTF8(report));
    SetTabStops();
    // Brings the start of the report into view, wherever the box stood before.
    text->ShowPosition(0);
  }
  Show();
  Raise();
}
