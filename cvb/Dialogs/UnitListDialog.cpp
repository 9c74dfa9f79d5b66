/*
 * Shows the names of a set of units in a resizable dialog. CounterList copies the units when it is
 * constructed, before any window exists; OnInitDialog later gives it its window and fills the rows
 * from those copies.
 */
#include "cvb/Dialogs/UnitListDialog.h"

#include "xmfc/DialogTemplate.h"

namespace {

void RegisterUnitListTemplate() {
  RegisterDialogTemplates({{kUnitListTemplate,
                            "Unit List Dialog",
                            320,
                            300,
                            kDialogCaption | kDialogResizable,
                            {{1, ControlKind::DefaultButton, "OK", 120, 264, 80, 26}}}});
}

}  // namespace

CounterList::CounterList(const List<MapUnit>& source) {
  for (auto* node = source.first; node; node = node->next) units.push_back(node->value);
}

// The copies are not added to or removed after construction, so the pointer stays good for as long
// as the list lives.
const MapUnit* CounterList::UnitForRow(size_t row) const { return row < units.size() ? &units[row] : nullptr; }

void CounterList::AddUnitRows() {
  ClearRows();
  for (const MapUnit& unit : units) AddRow(unit.Name().c_str());
}

UnitListDialog::UnitListDialog(const std::string& templateName, wxWindow* parent, const List<MapUnit>& units)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, kRememberPosition | kRememberSize),
      counters(new CounterList(units)) {
  RegisterUnitListTemplate();
}

UnitListDialog::~UnitListDialog() {
  // A list never given a window is not a child of the dialog.
  if (!listCreated) delete counters;
}

bool UnitListDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  if (!listCreated) {
    counters->Create(this, WxIdOf(kListId), wxPoint(10, 10), wxSize(300, 244));
    // From here the dialog owns the list as its child window, and the destructor must leave it
    // alone. The flag also keeps a second call from creating the window or adding the layout items
    // again.
    listCreated = true;
    AddLayoutItems({{kListId, 9, 3}, {1, 2, 0}}, 0);
  }
  counters->AddUnitRows();
  return true;
}
