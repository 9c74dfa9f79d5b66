/*
 * Shows a scenario's author and description for editing and turns the controls back into a
 * description record. The record's lines are joined into one text for the edit control and cut
 * afresh on reading, so line boundaries may move: two lines of 20 characters come back as one of
 * 41. Only the reading side applies the length limit and cleans the author.
 */
#include "DescDialog.h"

#include <wx/textctrl.h>

#include "Base/Title.h"
#include "addons/Manuals.h"

namespace cvedit {

namespace {

constexpr std::size_t kLineLength = 60;

DialogTemplate DescTemplate() {
  using K = ControlKind;
  return {kDescDialogTemplate,
          "Scenario Description",
          520,
          380,
          kDialogCaption | kDialogResizable,
          {
              {401, K::Label, "Author", 10, 14, 60, 20},
              {DescDialog::kAuthor, K::Edit, "", 75, 10, 435, 26},
              {402, K::Label, "Description", 10, 46, 200, 20},
              {DescDialog::kText, K::MultiLineEdit, "", 10, 68, 500, 262},
              {1, K::DefaultButton, "OK", 10, 342, 80, 28},
              {2, K::Button, "Cancel", 100, 342, 80, 28},
              {DescDialog::kHelp, K::Button, "Help", 430, 342, 80, 28},
          }};
}

// Gives empty text when the control is missing. The limit is applied before the conversion to
// UTF-8, so the result can have more bytes than the limit.
std::string Limited(const wxWindow* dialog, int id) {
  const auto* edit = dynamic_cast<const wxTextCtrl*>(dialog->FindWindow(WxIdOf(id)));
  if (!edit) return {};
  wxString text = edit->GetValue();
  if (text.length() > DescDialog::kMaxCharacters) text.Truncate(DescDialog::kMaxCharacters);
  return text.utf8_string();
}

}  // namespace

std::vector<std::string> CutDescription(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // The search starts 61 places after the line's start, so a blank at offset 60 is passed over
    // and one at 61 ends a line of 61. Positions are UTF-8 bytes, and cutting at a blank never
    // splits a character.
    const std::size_t blank = text.find(' ', start + kLineLength + 1);
    if (blank == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, blank - start));
    // Just one blank is skipped, so a second one opens the next line and joining restores both. A
    // cut at the text's last character ends the loop without an empty line.
    start = blank + 1;
  }
  return lines;
}

std::string JoinDescription(const ScenarioDescription& description) {
  std::string text;
  for (auto* node = description.lines.first; node; node = node->next) {
    // The test is on the node, not on the text being empty, so an empty first line still gets its
    // separating blank.
    if (node != description.lines.first) text += ' ';
    text += node->value.c_str();
  }
  return text;
}

// The description is held by reference until OnInitDialog reads it, so the caller's object must
// live at least that long.
DescDialog::DescDialog(wxWindow* parent, const ScenarioDescription& description)
    : CSmartDialog(kDescDialogTemplate, parent, 0.5f, 0.5f, kRememberPosition | kRememberSize), shown(description) {
  RegisterDialogTemplates({DescTemplate()});
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Desc-Dlg"); },
      WxIdOf(kHelp));
}

bool DescDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // Author and text take the growth; the buttons keep to the bottom.
  AddLayoutItems({{401, 9, 0}, {kAuthor, 9, 1}, {402, 9, 0}, {kText, 9, 3}, {1, 10, 0}, {2, 10, 0}, {kHelp, 6, 0}},
                 0);
  if (auto* author = dynamic_cast<wxTextCtrl*>(GetDlgItem(kAuthor))) {
    author->ChangeValue(wxString::FromUTF8(shown.author.c_str()));
  }
  if (auto* text = dynamic_cast<wxTextCtrl*>(GetDlgItem(kText))) {
    text->ChangeValue(wxString::FromUTF8(JoinDescription(shown)));
  }
  return true;
}

ScenarioDescription DescDialog::ReadControls() const {
  ScenarioDescription description;
  std::string author = Limited(this, kAuthor);
  // The author is one line of the file.
  for (char& c : author) {
    // Each break character becomes one blank, so a carriage return with a line feed leaves two.
    if (c == '\n' || c == '\r') c = ' ';
  }
  description.author = CharString(author);
  for (const std::string& line : CutDescription(Limited(this, kText))) description.lines.Append(CharString(line));
  return description;
}

}  // namespace cvedit
