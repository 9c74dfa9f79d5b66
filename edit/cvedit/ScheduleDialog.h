#pragma once
// The "Scheduled Dialog" of the Units menu: one row per scheduled
// reinforcement. Selecting a row shows its arrival hex, a double click lists
// its units, Delete removes it (after asking) and Modify edits its date,
// chance, protection and arrival hexes. Made once with the frame and filled
// afresh each time it opens.

#include <functional>

#include "xmfc/CSmartDialog.h"

class Control;
class wxListBox;

namespace cvedit {

inline constexpr char kScheduleDialogTemplate[] = "ScheduleDialog";

class ScheduleDialog : public CSmartDialog {
 public:
  static constexpr int kList = 101, kDelete = 102, kModify = 103, kHelp = 9;

  // `game` answers the battle whose schedule is shown (read when the dialog
  // opens); `selected` gets the index of each row selected.
  ScheduleDialog(wxWindow* parent, std::function<Control&()> game, std::function<void(int)> selected);

  // Fills the list and clears both flags.
  bool OnInitDialog() override;

  // Set when an entry was deleted or modified since the list was filled.
  bool deleted = false;
  bool modified = false;

 private:
  wxListBox* Rows() const;
  void Fill();
  void OnSelect(wxCommandEvent&);
  void OnDoubleClick(wxCommandEvent&);
  void OnDelete(wxCommandEvent&);
  void OnModify(wxCommandEvent&);

  std::function<Control&()> game;
  std::function<void(int)> selected;
};

}  // namespace cvedit
