/*
 * Runs dialogs built around one or two text lists, whose place, tab stops and rows come from
 * subclasses. OnInitDialog makes the lists on the first opening and refills them on later ones.
 * List events go to OnSelectRow and OnDoubleClickRow with the list's id, so a dialog with two
 * lists can tell them apart.
 */
#include "cvb/Dialogs/RowListDialog.h"


RowListDialog::RowListDialog(const std::string& templateName, wxWindow* parent, float vertical, float horizontal,
                             const char* helpDestination)
    : CSmartDialog(templateName, parent, vertical, horizontal, kRememberPosition | kRememberSize),
      help{"user.pdf", helpDestination} {
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenManualAt(help); }, WxIdOf(kHelpId));
}

TabbedList* RowListDialog::MakeList(int id, const wxRect& rect, std::vector<int> tabStops) {
  auto* made = new TabbedList;
  made->SetTabStops(std::move(tabStops));
  made->Create(this, WxIdOf(id), rect.GetPosition(), rect.GetSize());
  made->Bind(wxEVT_LISTBOX, [this, id](wxCommandEvent& event) {
    if (event.GetSelection() >= 0) OnSelectRow(id, event.GetSelection());
  });
  made->Bind(wxEVT_LISTBOX_DCLICK, [this, id](wxCommandEvent& event) { OnDoubleClickRow(id, event.GetSelection()); });
  return made;
}

bool RowListDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // The list outlives a run, so a reopened dialog must not make it or add its layout entries
  // twice.
  if (!list) {
    MakeLists();
    AddLayoutItems(Layout(), LayoutSharing());
  }
  // Cleared before Fill, so no hex of the last run lingers.
  selectedHex = HexCoor();
  Fill();
  return true;
}

void RowListDialog::MakeLists() { list = MakeList(kListId, ListRect(), TabStops()); }

std::vector<LayoutEntry> RowListDialog::Layout() const { return OkHelpLayout(); }

std::vector<LayoutEntry> OkHelpLayout() { return {{101, 9, 3}, {1, 10, 0}, {9, 6, 0}}; }

std::vector<LayoutEntry> OkCancelHelpLayout() { return {{101, 9, 3}, {1, 10, 0}, {2, 2, 0}, {9, 6, 0}}; }
