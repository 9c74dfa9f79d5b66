#pragma once
// The modeless "Parameter Data Dialog": the battle's parameter table, nations,
// weapons and weather as one block of text in a fixed-pitch font. The frame
// creates it hidden; each F2 fills it anew from the battle and shows it, so
// it is a snapshot that does not follow later changes.

#include <wx/font.h>

#include <string>

#include "addons/Manuals.h"
#include "xmfc/CSmartDialog.h"

class Forces;
class wxTextCtrl;

inline constexpr char kParameterDialogTemplate[] = "ParameterDialog";

class ParameterDialog : public CSmartDialog {
 public:
  static constexpr int kTextId = 101;
  static constexpr int kHelpId = 9;
  // One tab stop every so many dialog units.
  static constexpr int kTabStopDialogUnits = 38;

  // Creates the window, hidden, over the parent.
  explicit ParameterDialog(wxWindow* parent);

  bool OnInitDialog() override;
  // Builds the text from the battle, puts it into the box and shows the dialog.
  void ShowParameters(const Forces& game);

  wxTextCtrl* TextBox() const;

  HelpTopic help{"user.pdf", "CV_D_PDT"};

 private:
  void SetTabStops();

  wxFont font;
};
