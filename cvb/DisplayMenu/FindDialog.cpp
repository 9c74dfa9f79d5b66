/*
 * Searches the order of battle by name and works out where the item found lies on the map. Search
 * fills the list and copies the first hit into the text box, and picking a line does the same with
 * that line. DoModal then searches once more with the final text and keeps the first hit, which
 * Locate turns into a hex and stack position or into a message. Locate therefore makes sense after
 * DoModal has returned, and DoModal's result has to be checked by the caller, since a hit is kept
 * after Cancel too.
 */
#include "cvb/DisplayMenu/FindDialog.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Units/Forces/Forces.h"
#include "addons/UiServices.h"
#include "view/Draw.h"

namespace {

void RegisterFindTemplate() {
  // Buttons 1 and 2 carry the results that DoModal returns for OK and Cancel. Search is the
  // default button, so Enter in the text box searches and does not close the dialog.
  RegisterDialogTemplates({{kFindDialogTemplate,
                            "Find Unit Dialog",
                            360,
                            330,
                            kDialogCaption | kDialogResizable,
                            {
                                {FindDialog::kResultsLabelId, ControlKind::Label, "Search results", 10, 8, 240, 18},
                                {FindDialog::kListId, ControlKind::ListBox, "", 10, 28, 340, 190},
                                {FindDialog::kPromptId, ControlKind::Label, "Enter search string:", 10, 228, 240, 18},
                                {FindDialog::kEditId, ControlKind::Edit, "", 10, 248, 340, 26},
                                {1, ControlKind::Button, "OK", 10, 292, 75, 26},
                                {FindDialog::kSearchId, ControlKind::DefaultButton, "Search", 95, 292, 75, 26},
                                {2, ControlKind::Button, "Cancel", 180, 292, 75, 26},
                                {FindDialog::kHelpId, ControlKind::Button, "Help", 275, 292, 75, 26},
                            }}});
}

// Keeps the first line of a name or text. The limit is counted in UTF-8 bytes, so 79 plain letters
// fit but fewer accented ones.
std::string Cut(const wxString& text) {
  std::string line = text.BeforeFirst('\n').utf8_string();
  if (line.size() > FindDialog::kMaxText) line.resize(FindDialog::kMaxText);
  return line;
}

}  // namespace

FindDialog::FindDialog(wxWindow* parent, const Forces& game)
    : CSmartDialog(kFindDialogTemplate, parent, 0.5f, 0.5f, kRememberPosition | kRememberSize), game(game) {
  RegisterFindTemplate();
  // Command events travel up from the controls to the dialog, so they can be bound by id here,
  // before the controls have been looked up.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(); }, WxIdOf(kSearchId));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenManualAt(help); }, WxIdOf(kHelpId));
  Bind(wxEVT_LISTBOX, &FindDialog::OnListSelection, this, WxIdOf(kListId));
}

bool FindDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // A control that is missing or of another type gives null, which Search, OnListSelection and
  // EditText test for.
  list = dynamic_cast<wxListBox*>(GetDlgItem(kListId));
  edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(kEditId));
  AddLayoutItems({{kResultsLabelId, 9, 0},
                  {kListId, 9, 3},
                  {kPromptId, 10, 0},
                  {kEditId, 10, 1},
                  {1, 10, 0},
                  {kSearchId, 10, 0},
                  {2, 10, 0},
                  {kHelpId, 6, 0}},
                 0);
  if (edit) edit->SetFocus();
  return true;
}

std::string FindDialog::EditText() const { return edit ? Cut(edit->GetValue()) : std::string(); }

void FindDialog::Search() {
  if (!list || !edit) return;
  // Cleared before the text is looked at, so an empty text or a search without hits does not leave
  // old results standing.
  list->Clear();
  const std::string text = EditText();
  if (text.empty()) return;
  ::List<Item*> items;
  game.orderOfBattle.FindItemsByName(text.c_str(), items);
  for (auto* node = items.first; node; node = node->next)
    list->Append(wxString::FromUTF8(Cut(wxString::FromUTF8(node->value->name.c_str()))));
  if (list->IsEmpty()) return;
  list->SetSelection(0);
  // ChangeValue, unlike SetValue, sends no text event. The full name replaces what was typed:
  // after "gren" finds "3rd Grenadiers", OK looks for "3rd Grenadiers".
  edit->ChangeValue(list->GetString(0));
}

void FindDialog::OnListSelection(wxCommandEvent&) {
  // wxNOT_FOUND is -1 and would become a huge index in the cast below.
  if (!list || !edit || list->GetSelection() == wxNOT_FOUND) return;
  edit->ChangeValue(wxString::FromUTF8(Cut(list->GetString(static_cast<unsigned>(list->GetSelection())))));
}

int FindDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  // The text decides, not the line picked: the first item containing it.
  found = nullptr;
  const std::string text = EditText();
  if (!text.empty()) {
    ::List<Item*> items;
    // Items that share a name cannot be told apart by the text, so the first in search order is
    // taken.
    game.orderOfBattle.FindItemsByName(text.c_str(), items);
    if (items.first) found = items.first->value;
  }
  return result;
}

// The order of the tests matters: fog is checked before the kind of item, so that a hidden enemy
// organisation is refused and not lit up on the map.
std::optional<FindDialog::Place> FindDialog::Locate(Draw& view, bool refuseHiddenEnemy) const {
  constexpr char kErrorCaption[] = "Find Error";
  if (!found) {
    view.HighlightOrganization(nullptr, nullptr);
    GetUi().MessageBox("Unable to find string in order-of-battle", kErrorCaption, MB_OK | MB_ICONWARNING);
    return std::nullopt;
  }
  if (refuseHiddenEnemy && game.HasFogOfWar(NationSide(found->nation))) {
    view.HighlightOrganization(nullptr, nullptr);
    GetUi().MessageBox("Cannot find enemy units under FOW", "Find FOW", MB_OK);
    return std::nullopt;
  }
  // Kinds up to kBrigade are organisations and have no single hex, so they are highlighted and
  // give no place.
  if (found->Kind() <= kBrigade) {
    view.HighlightOrganization(found, nullptr);
    return std::nullopt;
  }
  Place place{};
  place.position = game.FindItemHex(found, place.hex, false);
  // Positions count from 1, which leaves 0 to mean that the item is in no hex.
  if (place.position == 0) {
    GetUi().MessageBox("Unable to find selected unit on map", kErrorCaption, MB_OK | MB_ICONWARNING);
    return std::nullopt;
  }
  return place;
}
