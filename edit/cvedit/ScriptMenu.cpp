/*
 * Connects the menu commands to the script dialog and the dialog to the map view. CreateDialogs
 * supplies callbacks that turn selections into map overlays and highlights and edits into the
 * dirty flag. The dialog pointer is null before creation and after destruction, and the commands
 * and HideDialogs test it.
 */
#include "ScriptMenu.h"

#include <wx/utils.h>

#include "Ai/Control/Control.h"
#include "ScriptDialog.h"
#include "view/Draw.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {
constexpr int kViewScripts = 801;
constexpr int kAlternateColour = 802;
}  // namespace

ScriptMenu::ScriptMenu(std::unique_ptr<Control> scenario) : OptionsMenu(std::move(scenario)) {
  WireCommands({kViewScripts, kAlternateColour});
}

wxBEGIN_EVENT_TABLE(ScriptMenu, OptionsMenu)
  EVT_MENU(WxCommandId(kViewScripts), ScriptMenu::OnViewScripts)
  EVT_MENU(WxCommandId(kAlternateColour), ScriptMenu::OnAlternateColour)
  EVT_UPDATE_UI(WxCommandId(kAlternateColour), ScriptMenu::OnUpdateAlternateColour)
wxEND_EVENT_TABLE()

void ScriptMenu::CreateDialogs() {
  OptionsMenu::CreateDialogs();
  ScriptDialog::Callbacks callbacks;
  // A script number of -1 takes the overlay off the map.
  callbacks.closed = [this] { MapView()->ShowScript(-1); };
  callbacks.changed = [this] { SetDirty(true); };
  callbacks.scriptSelected = [this](int script) {
    wxBusyCursor waiting;
    MapView()->ShowScript(script);
  };
  callbacks.orderSelected = [this](int number, const ScriptOrder* order) { OnOrderSelected(number, order); };
  // The dialog keeps these pointers, so the game, map view and panel must outlive it or be
  // followed by a new dialog.
  scriptDialog = new ScriptDialog(Game(), MapView(), Panel(), std::move(callbacks));
  scriptDialog->Create(this);
}

void ScriptMenu::HideDialogs() {
  OptionsMenu::HideDialogs();
  if (!scriptDialog) return;
  // The overlay lives only while the dialog is up.
  if (scriptDialog->IsMarkedVisible()) MapView()->ShowScript(-1);
  scriptDialog->ShowWindow(kShowHide);
}

void ScriptMenu::DestroyDialogs() {
  if (scriptDialog) scriptDialog->Destroy();
  // Destroy hands the window over for deletion, so the pointer is dropped at once.
  scriptDialog = nullptr;
  OptionsMenu::DestroyDialogs();
}

void ScriptMenu::OnOrderSelected(int number, const ScriptOrder* order) {
  MapView()->HighlightScriptOrder(number, order ? order->organisation : nullptr);
  // An order whose hex lies off the map is still highlighted, but the view does not jump.
  if (order && Game()->IsOnMap(order->hex.column, order->hex.row)) JumpToHex(order->hex.column, order->hex.row, false);
}

void ScriptMenu::OnViewScripts(wxCommandEvent&) {
  if (scriptDialog) scriptDialog->Open();
}

void ScriptMenu::OnAlternateColour(wxCommandEvent&) {
  Options().altScriptColor.Set(!Options().altScriptColor.Get());
}

void ScriptMenu::OnUpdateAlternateColour(wxUpdateUIEvent& event) { event.Check(Options().altScriptColor.Get()); }

}  // namespace cvedit
