#include "ScriptMenu.h"

#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {
constexpr int kAlternateColour = 802;
}

ScriptMenu::ScriptMenu(std::unique_ptr<Control> scenario) : OptionsMenu(std::move(scenario)) {
  WireCommands({kAlternateColour});
}

wxBEGIN_EVENT_TABLE(ScriptMenu, OptionsMenu)
  EVT_MENU(WxCommandId(kAlternateColour), ScriptMenu::OnAlternateColour)
  EVT_UPDATE_UI(WxCommandId(kAlternateColour), ScriptMenu::OnUpdateAlternateColour)
wxEND_EVENT_TABLE()

void ScriptMenu::OnAlternateColour(wxCommandEvent&) {
  Options().altScriptColor.Set(!Options().altScriptColor.Get());
}

void ScriptMenu::OnUpdateAlternateColour(wxUpdateUIEvent& event) { event.Check(Options().altScriptColor.Get()); }

}  // namespace cvedit
