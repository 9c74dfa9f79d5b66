/*
 * Turns the numbers of the Settings commands into option values and back. RunSettingsCommand
 * stores a choice and IsSettingChecked tests the same ranges to place the check marks, so the two
 * must change together. Within a range, the command's distance from the first id is the value or
 * the index of the value.
 */
#include "OptionsMenu.h"

#include "Units/Forces/RuleFlags.h"
#include "view/Draw.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kClearSettings = 40005;
// 1350 to 1358 choose these path modes: 9, not 8, for the shallow ship.
constexpr int kPathModes[9] = {0, 1, 2, 3, 4, 5, 6, 7, 9};

bool IsIn(int id, int first, int last) { return id >= first && id <= last; }

}  // namespace

OptionsMenu::OptionsMenu(std::unique_ptr<Control> scenario) : ApplWindow(std::move(scenario)) {
  WireCommands({1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113, 1114, 1201, 1202,
                1203, 1204, 1205, 1206, 1301, 1302, 1303, 1304, 1350, 1351, 1352, 1353, 1354, 1355, 1356, 1357,
                1358, 1359, 1360, kClearSettings});
}

// The range also covers numbers that are not wired, such as 1115. Clear Settings lies outside it
// and so needs an entry of its own.
wxBEGIN_EVENT_TABLE(OptionsMenu, ApplWindow)
  EVT_MENU_RANGE(WxCommandId(1101), WxCommandId(1360), OptionsMenu::OnSettingsCommand)
  EVT_MENU(WxCommandId(kClearSettings), OptionsMenu::OnSettingsCommand)
  EVT_UPDATE_UI_RANGE(WxCommandId(1101), WxCommandId(1360), OptionsMenu::OnUpdateSettings)
wxEND_EVENT_TABLE()

void OptionsMenu::OnSettingsCommand(wxCommandEvent& event) { RunSettingsCommand(CommandIdOf(event.GetId())); }

void OptionsMenu::OnUpdateSettings(wxUpdateUIEvent& event) {
  const int id = CommandIdOf(event.GetId());
  // Unwired ids in the range are passed on, so their state is not set here.
  if (!IsWired(id)) {
    event.Skip();
    return;
  }
  event.Enable(IsSettingEnabled(id));
  event.Check(IsSettingChecked(id));
}

void OptionsMenu::RunSettingsCommand(int id) {
  EditorOptionSet& o = Options();
  // On/off options are looked up first, so an id that has one never reaches the ranges below.
  if (GameOptions::TypedOption<bool>* flag = o.ByCommand(id)) {
    flag->Set(!flag->Get());
  } else if (IsIn(id, 1111, 1113)) {
    // The enum's values must follow the menu's order: 1111 gives 0 and 1113 gives 2.
    o.units.Set(static_cast<GameOptions::Units2DValue>(id - 1111));
  } else if (id == 1201) {
    o.last.Set(true);
  } else if (IsIn(id, 1202, 1206)) {
    o.initial.Set(static_cast<GameOptions::ZoomLevel>(id - 1202));
    // Without this, 1201 would stay checked and hide the chosen zoom level, as IsSettingChecked
    // shows a level only while `last` is off.
    o.last.Set(false);
  } else if (IsIn(id, 1301, 1304)) {
    o.info.Set(static_cast<GameOptions::HexInfoPosition>(id - 1301));
  } else if (IsIn(id, 1350, 1358)) {
    // 1357 stores 7 and 1358 stores 9. The mode goes into slot 1, while 1359 and 1360 put 0 or 1
    // into slot 0.
    MapView()->searchValues[1] = kPathModes[id - 1350];
  } else if (IsIn(id, 1359, 1360)) {
    MapView()->searchValues[0] = id - 1359;
  } else if (id == kClearSettings) {
    ClearSettings();
  }
}

bool OptionsMenu::IsSettingChecked(int id) const {
  const EditorOptionSet& o = Options();
  if (GameOptions::TypedOption<bool>* flag = Options().ByCommand(id)) return flag->Get();
  if (IsIn(id, 1111, 1113)) return static_cast<int>(o.units.Get()) == id - 1111;
  if (id == 1201) return o.last.Get();
  if (IsIn(id, 1202, 1206)) return !o.last.Get() && static_cast<int>(o.initial.Get()) == id - 1202;
  if (IsIn(id, 1301, 1304)) return static_cast<int>(o.info.Get()) == id - 1301;
  // The comparison uses the stored mode, not its index, so a mode absent from the table checks no
  // item.
  if (IsIn(id, 1350, 1358)) return MapView()->searchValues[1] == kPathModes[id - 1350];
  if (IsIn(id, 1359, 1360)) return MapView()->searchValues[0] == id - 1359;
  return false;
}

bool OptionsMenu::IsSettingEnabled(int id) const {
  // The rule is read at each call, so the item follows a change at the next menu update.
  return id != 1350 || RuleFlags::Current().columnOfMarch;
}

}  // namespace cvedit
