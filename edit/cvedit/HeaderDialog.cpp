/*
 * Edits a scenario's header on a copy. ScenarioHeader::Of lifts the values out of the game object,
 * HeaderDialog shows them and reads them back, and ApplyTo stores them. HeaderTemplate lays the
 * controls out by the template ids, and filling and reading find them again through the same ids,
 * so the two sides must agree. Controls are numbered by row but the header's arrays by nation, and
 * the nations list translates between them. The date controls exist from OnInitDialog on, so
 * nothing may be filled or read before it. VictoryLevelsDecrease and ScriptDateWarnings stand
 * apart: they report on values and change nothing.
 */
#include "HeaderDialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"

namespace cvedit {

namespace {

constexpr int kTitleCharacters = 256;
constexpr int kVictoryCharacters = 6;
constexpr int kAmmunitionCharacters = 7;
constexpr int kRowsPerColumn = 10;
constexpr int32_t kAWeekInHours = 168;
constexpr char kRefusalCaption[] = "Scenario Header";

// The stored order number is used directly as the selection in this list, so the sequence is part
// of the data: "NO" stands for 2. Reordering the names would change what existing scenarios show.
const char* const kAiOrderNames[] = {"DE", "D", "NO", "A", "AE"};
const char* const kScaleNames[] = {"Battalion Level", "Company Level"};
// Indexed like ScenarioHeader::victoryLevels. The names serve both as captions in the template and
// as the field names in a refusal.
const char* const kVictoryNames[] = {"Major Defeat", "Minor Defeat", "Minor Victory", "Major Victory"};

// Ids of the captions, which nothing reads.
constexpr int kFirstCaption = 401;

// Builds the layout from fixed rows at the top, then loops for the victory levels and the nation
// rows. Captions take running ids from 401 up, clear of the ids that the dialog looks up.
DialogTemplate HeaderTemplate() {
  using K = ControlKind;
  using H = HeaderDialog;
  int caption = kFirstCaption;
  std::vector<ControlTemplate> c = {
      {caption++, K::Label, "Title", 10, 14, 60, 20},
      {H::kTitle, K::Edit, "", 75, 10, 555, 26},
      {caption++, K::Label, "Year", 10, 50, 40, 20},
      {H::kYear, K::Edit, "", 50, 46, 60, 26},
      {caption++, K::Label, "Month", 120, 50, 45, 20},
      {H::kMonth, K::DropList, "", 165, 44, 115, 30},
      {caption++, K::Label, "Day", 288, 50, 30, 20},
      {H::kDay, K::DropList, "", 318, 44, 62, 30},
      {caption++, K::Label, "Hour", 388, 50, 35, 20},
      {H::kHour, K::DropList, "", 423, 44, 90, 30},
      {caption++, K::Label, "Minute", 520, 50, 50, 20},
      {H::kMinute, K::DropList, "", 570, 44, 60, 30},
      {caption++, K::Label, "Phase", 10, 88, 45, 20},
      {H::kPhase, K::DropList, "", 55, 82, 180, 30},
      {caption++, K::Label, "Side", 245, 88, 35, 20},
      {H::kSide, K::DropList, "", 280, 82, 170, 30},
      {caption++, K::Label, "Turns", 465, 88, 45, 20},
      {H::kTurns, K::Edit, "", 510, 84, 60, 26},
  };
  // Four caption and field pairs, 157 apart. Level 2 has its caption at x = 324 and its field at
  // 416, with id 112.
  for (int level = 0; level < 4; ++level) {
    const int x = 10 + level * 157;
    c.push_back({caption++, K::Label, kVictoryNames[level], x, 126, 90, 20});
    c.push_back({H::kFirstVictory + level, K::Edit, "", x + 92, 122, 60, 26});
  }
  c.push_back({H::kAiArmy, K::CheckBox, "A/I Army", 10, 160, 120, 24});
  c.push_back({caption++, K::Label, "Scale", 150, 164, 45, 20});
  c.push_back({H::kScale, K::DropList, "", 195, 158, 180, 30});
  // Each nation row: its name, its army's name, the A/I order and the
  // ammunition, side by side; two columns of rows fill the box's width.
  constexpr int kNationWidth = 140, kArmyWidth = 130, kOrderWidth = 68, kAmmunitionWidth = 70, kGap = 5;
  // The widths build on each other: a row is 140 + 130 + 68 + 70 + 15 = 423 wide, a column step is
  // 438, and the box is 12 + 438 + 423 + 12 = 885. Widening one part therefore moves the second
  // column, the group box, the Help button and the dialog's edge along with it.
  constexpr int kRowWidth = kNationWidth + kArmyWidth + kOrderWidth + kAmmunitionWidth + 3 * kGap;
  constexpr int kColumnStep = kRowWidth + 3 * kGap;
  constexpr int kBoxWidth = 12 + kColumnStep + kRowWidth + 12;
  c.push_back({caption++, K::GroupBox, "Nations: A/I order and ammunition", 5, 196, kBoxWidth - 10, 300});
  // All 20 rows are laid out whatever the scenario holds; FillControls hides the spare ones. Row
  // 13 falls in the second column at x = 12 + 438 = 450 and y = 220 + 3 * 27 = 301. Its ids are
  // the four first ids plus 13, which works because those ids lie 30 apart, more than the 20 rows
  // need.
  for (int row = 0; row < H::kNationRows; ++row) {
    const int x = 12 + (row / kRowsPerColumn) * kColumnStep;
    const int y = 220 + (row % kRowsPerColumn) * 27;
    const int army = x + kNationWidth + kGap, order = army + kArmyWidth + kGap, ammunition = order + kOrderWidth + kGap;
    c.push_back({H::kFirstNationLabel + row, K::Label, "", x, y + 4, kNationWidth, 20});
    c.push_back({H::kFirstSideName + row, K::Label, "", army, y + 4, kArmyWidth, 20});
    c.push_back({H::kFirstOrderList + row, K::DropList, "", order, y, kOrderWidth, 27});
    c.push_back({H::kFirstAmmunition + row, K::Edit, "", ammunition, y, kAmmunitionWidth, 26});
  }
  c.push_back({1, K::DefaultButton, "OK", 10, 508, 80, 28});
  c.push_back({2, K::Button, "Cancel", 100, 508, 80, 28});
  c.push_back({H::kHelp, K::Button, "Help", kBoxWidth - 90, 508, 80, 28});
  return {kHeaderDialogTemplate, "Scenario Header", kBoxWidth, 546, kDialogCaption, std::move(c)};
}

// Null when the control is missing or is of another kind, so callers test the result or pass it to
// a helper that takes the pointer.
template <class Control>
Control* Find(const wxWindow* dialog, int id) {
  return dynamic_cast<Control*>(dialog->FindWindow(WxIdOf(id)));
}

// Serves edit fields and labels alike. ChangeValue sets the text without sending a text event, so
// filling a field does not look like typing.
void SetText(wxWindow* control, const std::string& text, int maxLength = 0) {
  // The limit is raised to the byte count of the UTF-8 text, which is never below its character
  // count. With a limit of 6, "1234567" raises it to 7.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
    // A longer value from the file is shown whole rather than cut.
    if (maxLength > 0) edit->SetMaxLength(std::max<unsigned long>(static_cast<unsigned long>(maxLength), text.size()));
    edit->ChangeValue(wxString::FromUTF8(text));
  } else if (control) {
    control->SetLabel(wxString::FromUTF8(text));
  }
}

std::string Text(const wxWindow* dialog, int id) {
  const auto* edit = Find<wxTextCtrl>(dialog, id);
  return edit ? edit->GetValue().utf8_string() : std::string();
}

}  // namespace

// Copies the values out, so later edits leave the game untouched until ApplyTo. Of the A/I flag
// word just the lowest bit is looked at.
ScenarioHeader ScenarioHeader::Of(const Control& game) {
  ScenarioHeader header;
  header.title = game.DisplayTitle();
  header.phase.CopyFrom(game);
  header.victoryLevels = game.victoryLevels;
  header.ammunition = game.artilleryAmmo;
  header.aiOrders = game.aiPosture;
  header.aiArmy = (game.aiFlags & 1) != 0;
  header.scale = game.scale;
  return header;
}

void ScenarioHeader::ApplyTo(Control& game) const {
  game.title = title;
  // The qualified call copies the Phase part of the game object alone and leaves its other members
  // as they are.
  game.Phase::CopyFrom(phase);
  game.victoryLevels = victoryLevels;
  game.artilleryAmmo = ammunition;
  game.aiPosture = aiOrders;
  game.aiFlags = aiArmy ? 1 : 0;
  game.scale = scale;
}

// True as soon as one level lies above the next one. Equal neighbours pass: {0, 50, 50, 100} gives
// false, {0, 50, 40, 100} gives true.
bool VictoryLevelsDecrease(const std::array<int32_t, 4>& levels) {
  return levels[0] > levels[1] || levels[1] > levels[2] || levels[2] > levels[3];
}

// Walks the orders of the selected script and compares each date with the proposed start. The two
// flags outlive the single order, so a script with many early orders still yields one warning of
// that kind, captioned with the nation of the first such order.
std::vector<ScriptDateWarning> ScriptDateWarnings(const Control& game, const Date& start) {
  std::vector<ScriptDateWarning> warnings;
  const int script = game.selectedAIScript;
  // A selection outside the list of scripts counts as no script, hence no warnings.
  if (script < 0 || script >= static_cast<int>(game.aiScripts.size())) return warnings;
  bool toldLater = false, toldApart = false;
  for (auto* node = game.aiScripts[static_cast<std::size_t>(script)].orders.first; node; node = node->next) {
    const ScriptOrder& order = node->value;
    // An order without an organisation asks for the name of nation -1.
    const std::string nation = NationName(order.organisation ? order.organisation->nation : -1);
    if (DateBefore(order.date, start)) {
      if (!toldLater) warnings.push_back({nation, "Scenario start date is later than A/I script date"});
      toldLater = true;
    } else if (HoursBetween(order.date, start) > kAWeekInHours) {
      if (!toldApart) warnings.push_back({nation, "Scenario start date is more than a week apart from A/I script date"});
      toldApart = true;
    }
  }
  return warnings;
}

HeaderDialog::HeaderDialog(wxWindow* parent, const ScenarioHeader& header, std::vector<int> nations)
    : CSmartDialog(kHeaderDialogTemplate, parent, 0.5f, 0.5f, 0), header(header), nations(std::move(nations)) {
  // The template has 20 rows, so nations beyond the twentieth are dropped here, and their values
  // pass through the copy unchanged. The member must be named through this->, because the
  // parameter of the same name has been moved from.
  if (this->nations.size() > static_cast<std::size_t>(kNationRows)) this->nations.resize(kNationRows);
  RegisterDialogTemplates({HeaderTemplate()});
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Hdr-Dlg"); },
      WxIdOf(kHelp));
}

HeaderDialog::~HeaderDialog() = default;

// The order matters: the base sets the dialog up first, then the date controls are attached by
// their ids, and FillControls uses them at once.
bool HeaderDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  date = std::make_unique<DateControls>(this, DateControlIds{kYear, kMonth, kDay, kHour, kMinute});
  FillControls();
  return true;
}

void HeaderDialog::FillControls() {
  SetText(FindWindow(WxIdOf(kTitle)), header.title.c_str(), kTitleCharacters);
  date->Fill(header.phase);
  std::vector<std::string> phases, sides;
  for (int phase = MovementPhase; phase <= MeleePhase; ++phase) phases.push_back(PhaseName(phase));
  for (int side = 0; side < 2; ++side) sides.push_back(SideName(side).c_str());
  FillDropList(Find<wxChoice>(this, kPhase), phases, header.phase.phase);
  FillDropList(Find<wxChoice>(this, kSide), sides, header.phase.side);
  SetText(FindWindow(WxIdOf(kTurns)), std::to_string(header.phase.lastTurn));
  for (int level = 0; level < 4; ++level) {
    SetText(FindWindow(WxIdOf(kFirstVictory + level)), std::to_string(header.victoryLevels[level]),
            kVictoryCharacters);
  }
  if (auto* army = Find<wxCheckBox>(this, kAiArmy)) army->SetValue(header.aiArmy);
  FillDropList(Find<wxChoice>(this, kScale), {kScaleNames[0], kScaleNames[1]}, header.scale);
  const std::vector<std::string> orders(std::begin(kAiOrderNames), std::end(kAiOrderNames));
  for (int row = 0; row < kNationRows; ++row) {
    // With 7 nations, rows 0 to 6 are shown and rows 7 to 19 have all four controls hidden.
    // ReadControls stops at the same count, so hidden rows are never read.
    const bool shown = row < static_cast<int>(nations.size());
    for (int first : {kFirstNationLabel, kFirstSideName, kFirstOrderList, kFirstAmmunition}) {
      if (wxWindow* control = FindWindow(WxIdOf(first + row))) control->Show(shown);
    }
    if (!shown) continue;
    const int nation = nations[static_cast<std::size_t>(row)];
    SetText(FindWindow(WxIdOf(kFirstNationLabel + row)), NationName(nation));
    SetText(FindWindow(WxIdOf(kFirstSideName + row)), SideName(NationSide(nation)).c_str());
    // The row picks the control, the nation picks the value. Each entry of the nations list must
    // therefore be a valid index into the header's arrays.
    FillDropList(Find<wxChoice>(this, kFirstOrderList + row), orders, header.aiOrders[static_cast<std::size_t>(nation)]);
    SetText(FindWindow(WxIdOf(kFirstAmmunition + row)), std::to_string(header.ammunition[static_cast<std::size_t>(nation)]),
            kAmmunitionCharacters);
  }
}

// Reads all fields even after one is refused, so the good values reach the copy and the user's
// next OK reads everything afresh. A refused date is named ahead of a refused number.
std::string HeaderDialog::ReadControls() {
  std::string title = Text(this, kTitle);
  // Line breaks become spaces, which keeps the title on a single line.
  for (char& c : title) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  header.title = CharString(title);
  header.aiArmy = Find<wxCheckBox>(this, kAiArmy) && Find<wxCheckBox>(this, kAiArmy)->GetValue();
  // The old value is passed along as the fallback for a list that gives no position.
  header.scale = DropListPosition(Find<wxChoice>(this, kScale), header.scale);
  for (int row = 0; row < static_cast<int>(nations.size()); ++row) {
    auto& order = header.aiOrders[static_cast<std::size_t>(nations[static_cast<std::size_t>(row)])];
    order = DropListPosition(Find<wxChoice>(this, kFirstOrderList + row), order);
  }
  std::string refused;
  const std::optional<Date> start = date->Read(refused);
  // Must run before the phase is rebuilt below, since it stores the number of turns in
  // header.phase.
  const std::string numbersRefused = ReadNumbers();
  if (refused.empty()) refused = numbersRefused;
  // The record is built anew from date, side and phase (turn 1); a refused
  // date keeps the old one.
  const Date when = start ? *start : static_cast<const Date&>(header.phase);
  // Rebuilding the record would lose the number of turns just read, so it is carried across: 30
  // typed in the field is saved here and put back after the assignment.
  const int32_t turns = header.phase.lastTurn;
  header.phase = Phase(DropListPosition(Find<wxChoice>(this, kSide), header.phase.side),
                       DropListPosition(Find<wxChoice>(this, kPhase), header.phase.phase), when);
  header.phase.lastTurn = turns;
  return refused;
}

// The number fields; each one refused keeps its old value, the first is named.
std::string HeaderDialog::ReadNumbers() {
  std::string refused;
  // Stores a number if the field parses and the given test accepts it. Otherwise the value stays,
  // and the name is noted unless an earlier field was already refused. With "0" in Turns and "x"
  // in Minor Defeat, both keep their old values and "Turns" is returned.
  auto read = [&](int id, const std::string& name, int32_t& value, auto accepts) {
    const std::optional<int32_t> number = FieldNumber(Text(this, id));
    if (number && accepts(*number)) {
      value = *number;
    } else if (refused.empty()) {
      refused = name;
    }
  };
  // The reader wants one turn at least, and no more than its limit.
  read(kTurns, "Turns", header.phase.lastTurn, [](int32_t turns) { return turns >= 1 && turns <= kMaxLastTurn; });
  for (int level = 0; level < 4; ++level) {
    // Victory levels may be any number, negative ones included, so the test accepts everything
    // that parses.
    read(kFirstVictory + level, kVictoryNames[level], header.victoryLevels[static_cast<std::size_t>(level)],
         [](int32_t) { return true; });
  }
  // The ammunition list ends at -1; a pool is never below 0.
  for (int row = 0; row < static_cast<int>(nations.size()); ++row) {
    const int nation = nations[static_cast<std::size_t>(row)];
    read(kFirstAmmunition + row, "Ammunition of " + NationName(nation),
         header.ammunition[static_cast<std::size_t>(nation)], [](int32_t pool) { return pool >= 0; });
  }
  return refused;
}

// A refusal returns without ending the dialog, and the controls keep what was typed. The copy may
// by then hold the accepted fields, so callers should take Values() after OK alone.
void HeaderDialog::OnOK() {
  const std::string refused = ReadControls();
  if (refused.empty()) {
    EndDialog(wxID_OK);
    return;
  }
  GetUi().MessageBox("Invalid value in \"" + refused + "\": please correct it.", kRefusalCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace cvedit
