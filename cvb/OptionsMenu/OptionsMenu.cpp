/*
 * Runs the Settings menu from two tables: commands that flip a yes/no option, and commands that
 * give an option one fixed value. The few commands that fit neither are handled by id. Running a
 * command and working out its check mark search the tables in the same order, so one new table row
 * gives an item both behaviours. The marks are read from the options at each update, and the class
 * itself remembers only the toolbar type to return to.
 */
#include "cvb/OptionsMenu/OptionsMenu.h"

#include <functional>

#include "Ai/Control/Control.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/RuleDialog.h"
#include "xmfc/CommandIds.h"

// The same number that command 1159 sets, so a toggle from None before any bar was hidden gives
// that type.
int OptionsMenu::rememberedToolBarType = 4;

namespace {

using GameOptions::GameOptionSet;
using GameOptions::TypedOption;

// A table row needs an id within these two bounds, or the range entries of the event table will
// not bring it here.
constexpr int kFirstSettingsId = 1101;
constexpr int kLastSettingsId = 1305;
constexpr int kVolumeCommand = 1111;
constexpr int kToolBarNone = 1157;
constexpr int kLastView = 1201;
constexpr int kOptionalRules = 1207;
constexpr int kClearSettings = 40001;
constexpr char kClearSettingsText[] =
    "Are you sure? This will clear all of your existing settings and reset the saved position and sizes of all "
    "dialog windows.";

// Commands that flip a setting; the check mark shows it.
struct ToggleCommand {
  int id;
  // A pointer to member lets the table be constexpr: it names the option, and the options object
  // is needed only when a command runs.
  TypedOption<bool> GameOptionSet::*option;
};

// Each id may stand in one row of one table only. The lookup stops at the first match and asks
// this table before kChoices, so a duplicate would never be reached.
constexpr ToggleCommand kToggles[] = {
    {1102, &GameOptionSet::prompt},     {1114, &GameOptionSet::ask},         {1112, &GameOptionSet::save},
    {1104, &GameOptionSet::blink},      {1106, &GameOptionSet::autoScroll},  {1105, &GameOptionSet::smooth},
    {1107, &GameOptionSet::wheel},      {1131, &GameOptionSet::dragPath},    {1123, &GameOptionSet::onMap},
    {1119, &GameOptionSet::altOutline}, {1120, &GameOptionSet::highlight},   {1121, &GameOptionSet::altLabels},
    {1132, &GameOptionSet::nightShading}, {1101, &GameOptionSet::intro},     {1115, &GameOptionSet::encrypt},
    {1122, &GameOptionSet::noSave},     {1103, &GameOptionSet::beep},        {1108, &GameOptionSet::sound},
    {1109, &GameOptionSet::music},      {1110, &GameOptionSet::back},
};

// The settings with a choice of values, each item setting one value.
enum class Choice { ToolBarCategory, ToolBarType, CursorSize, ContoursColor, ContoursWidth, Units, HexInfo, Initial };

struct ChoiceCommand {
  int id;
  Choice choice;
  int value;
};

// The values cannot be computed from the ids: 1153 sets category 2 but 1154 sets 4, and 1150 sets
// -1. Toolbar type None has no row because command 1157 toggles it.
constexpr ChoiceCommand kChoices[] = {
    {1151, Choice::ToolBarCategory, 0}, {1152, Choice::ToolBarCategory, 1}, {1153, Choice::ToolBarCategory, 2},
    {1154, Choice::ToolBarCategory, 4}, {1155, Choice::ToolBarCategory, 5}, {1156, Choice::ToolBarCategory, 6},
    {1150, Choice::ToolBarCategory, -1},
    {1158, Choice::ToolBarType, 3},     {1159, Choice::ToolBarType, 4},     {1160, Choice::ToolBarType, 5},
    {1161, Choice::CursorSize, 0},      {1162, Choice::CursorSize, 1},      {1163, Choice::CursorSize, 2},
    {1125, Choice::ContoursColor, 0},   {1126, Choice::ContoursColor, 1},   {1127, Choice::ContoursColor, 2},
    {1128, Choice::ContoursWidth, 0},   {1129, Choice::ContoursWidth, 1},   {1130, Choice::ContoursWidth, 2},
    {1116, Choice::Units, 0},           {1117, Choice::Units, 1},           {1118, Choice::Units, 2},
    {1301, Choice::HexInfo, 0},         {1302, Choice::HexInfo, 1},         {1303, Choice::HexInfo, 2},
    {1304, Choice::HexInfo, 3},
    {1202, Choice::Initial, 0},         {1203, Choice::Initial, 1},         {1204, Choice::Initial, 2},
    {1205, Choice::Initial, 3},         {1206, Choice::Initial, 4},
};

// A choice's option seen as whole numbers.
struct ChoiceOption {
  std::function<int()> get;
  std::function<void(int)> set;
};

// The options have different value types; wrapping them as int functions lets a single table drive
// them all. The value in a row must therefore be one that the option's own type knows.
template <typename T>
ChoiceOption AsNumbers(TypedOption<T>& option) {
  // Both functions hold a reference to the option, so the pair must not outlive the options
  // object. The callers here use it within one statement.
  return {[&option] { return static_cast<int>(option.Get()); },
          [&option](int value) { option.Set(static_cast<T>(value)); }};
}

ChoiceOption OptionOf(Choice choice) {
  GameOptionSet& o = GameOptions::TheGameOptions();
  switch (choice) {
    case Choice::ToolBarCategory: return AsNumbers(o.toolBarCategory);
    case Choice::ToolBarType: return AsNumbers(o.toolBarType);
    case Choice::CursorSize: return AsNumbers(o.cursorSize);
    case Choice::ContoursColor: return AsNumbers(o.contoursColor);
    case Choice::ContoursWidth: return AsNumbers(o.contoursWidth);
    case Choice::Units: return AsNumbers(o.units);
    case Choice::HexInfo: return AsNumbers(o.info);
    case Choice::Initial: return AsNumbers(o.initial);
  }
  // Reached only for a value outside the enum. The empty functions would throw
  // std::bad_function_call when called, so a new Choice needs its own case above.
  return {};
}

const ToggleCommand* FindToggle(int id) {
  for (const ToggleCommand& command : kToggles)
    if (command.id == id) return &command;
  return nullptr;
}

const ChoiceCommand* FindChoice(int id) {
  for (const ChoiceCommand& command : kChoices)
    if (command.id == id) return &command;
  return nullptr;
}

}  // namespace

// wxWidgets tries the entries from the top, so the volume command 1111, which lies inside the
// settings range, must stand before the range entry. The clear command 40001 lies outside the
// range and needs an entry of its own.
wxBEGIN_EVENT_TABLE(OptionsMenu, ApplWindow)
  EVT_MENU(WxCommandId(kVolumeCommand), OptionsMenu::OnVolumeCommand)
  EVT_MENU_RANGE(WxCommandId(kFirstSettingsId), WxCommandId(kLastSettingsId), OptionsMenu::OnSettingsCommand)
  EVT_MENU(WxCommandId(kClearSettings), OptionsMenu::OnClearSettingsCommand)
  EVT_UPDATE_UI_RANGE(WxCommandId(kFirstSettingsId), WxCommandId(kLastSettingsId), OptionsMenu::OnUpdateSettings)
wxEND_EVENT_TABLE()

void OptionsMenu::OnSettingsCommand(wxCommandEvent& event) {
  // Skip lets wxWidgets go on looking for another handler when the id is no settings command.
  if (!RunSettingsCommand(CommandIdOf(event.GetId()))) event.Skip();
}

bool OptionsMenu::RunSettingsCommand(int id) {
  GameOptionSet& o = Options();
  if (const ToggleCommand* toggle = FindToggle(id)) {
    TypedOption<bool>& option = o.*toggle->option;
    option.Set(!option.Get());
    return true;
  }
  if (const ChoiceCommand* choice = FindChoice(id)) {
    // Command 1160, for example, finds the row with ToolBarType and 5 and sets that type whatever
    // it was before; choosing the same item again changes nothing.
    OptionOf(choice->choice).set(choice->value);
    // Choosing an initial view gives up the last one.
    if (choice->choice == Choice::Initial) o.last.Set(false);
    return true;
  }
  switch (id) {
    case kToolBarNone: OnToggleToolBar(); return true;
    case kLastView: o.last.Set(true); return true;
    case kOptionalRules: OnOptionalRules(); return true;
    default: return false;
  }
}

bool OptionsMenu::IsSettingsItemChecked(int id) {
  GameOptionSet& o = Options();
  if (const ToggleCommand* toggle = FindToggle(id)) return (o.*toggle->option).Get();
  if (const ChoiceCommand* choice = FindChoice(id)) {
    // The initial view keeps its value while the last view is in force, so its mark must be held
    // back. With initial 2 and last true, 1201 is checked and 1204 is not; choosing 1204 clears
    // last and moves the mark.
    if (choice->choice == Choice::Initial && o.last.Get()) return false;
    return OptionOf(choice->choice).get() == choice->value;
  }
  if (id == kToolBarNone) return o.toolBarType.Get() == GameOptions::ToolBarTypeValue::None;
  if (id == kLastView) return o.last.Get();
  return false;
}

void OptionsMenu::OnUpdateSettings(wxUpdateUIEvent& event) {
  const int id = CommandIdOf(event.GetId());
  // Items without a check state, such as the optional rules (1207), are left alone, because Check
  // is meant for checkable menu items.
  if (FindToggle(id) || FindChoice(id) || id == kToolBarNone || id == kLastView)
    event.Check(IsSettingsItemChecked(id));
}

// Hides the toolbar or brings back the type it had: from type 5 the first call stores 5 and sets
// None, the next sets 5 again. The stored number is static, so it is shared by all frames and
// lasts for the run of the program.
void OptionsMenu::OnToggleToolBar() {
  auto& type = Options().toolBarType;
  if (type.Get() != GameOptions::ToolBarTypeValue::None) {
    rememberedToolBarType = static_cast<int>(type.Get());
    type.Set(GameOptions::ToolBarTypeValue::None);
  } else {
    type.Set(static_cast<GameOptions::ToolBarTypeValue>(rememberedToolBarType));
  }
}

void OptionsMenu::OnOptionalRules() {
  // Only shown: the rules of a battle in progress stay as they are.
  RuleDialog dialog(kRuleDialogTemplate, this, Game()->optionalRules, true);
  dialog.DoModal();
}

void OptionsMenu::OnClearSettings() {
  // MB_DEFBUTTON2 puts the default on No, so pressing Enter at once clears nothing.
  if (GetUi().MessageBox(kClearSettingsText, "Clear Settings", MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  if (GameOptions::GameOptionsBase* registry = GameOptions::GameOptionsBase::Instance())
    GameOptions::ClearSettings(*registry);
}
