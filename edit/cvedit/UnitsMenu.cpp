#include "UnitsMenu.h"

#include "UnitDialog.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {
constexpr int kDisplayUnitDialog = 424;
}

UnitsMenu::UnitsMenu(std::unique_ptr<Control> scenario) : HexMenu(std::move(scenario)) {
  WireCommands({kDisplayUnitDialog});
}

wxBEGIN_EVENT_TABLE(UnitsMenu, HexMenu)
  EVT_MENU(WxCommandId(kDisplayUnitDialog), UnitsMenu::OnDisplayUnitDialog)
wxEND_EVENT_TABLE()

void UnitsMenu::OnDisplayUnitDialog(wxCommandEvent&) { Units()->ShowBeside(); }

}  // namespace cvedit
