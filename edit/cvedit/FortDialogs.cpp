/*
 * Builds the fort dialogs from their shape tables: a table supplies the template, the radio ids,
 * the inside labels and the values to store. FillControls checks the row that matches the record
 * and then an inside button, and a click on a shape relabels or hides the inside buttons.
 * CheckControls vets the strength text, and ReadControls turns the controls into the dialog's own
 * record. The hold choice stays in the dialog until KeepHeldStrength copies it to the one object
 * the dialogs share.
 */
#include "FortDialogs.h"

#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>

#include "addons/Paths.h"
#include "view/ArtLayoutUnits.h"
#include "xmfc/DialogTemplate.h"

namespace cvedit {

namespace {

constexpr int kRowPitch = 46;
constexpr int kShapeTop = 30;
constexpr int kWidth = 520;
constexpr int kRightColumn = 340;
// Seven rows of 46 give 30 + 322 + 16 = 368. The OK, Cancel and Help buttons are placed up from
// this bottom edge, so they move with the number of shapes.
constexpr int kHeight = kShapeTop + kFortShapeCount * kRowPitch + 16;

// The dialog's template, laid out from its shape table: the shapes with
// room for their pictures on the left, the inside choice, strength and
// buttons on the right.
DialogTemplate TemplateOf(const FortShapeTable& table) {
  using K = ControlKind;
  DialogTemplate dialog{table.templateName, table.caption, kWidth, kHeight, kDialogCaption, {}};
  auto& controls = dialog.controls;
  controls.push_back({-1, K::GroupBox, table.group, 10, 8, kRightColumn - 20, kHeight - 16});
  for (int row = 0; row < kFortShapeCount; ++row) {
    const FortShapeRow& shape = table.rows[static_cast<std::size_t>(row)];
    // A picture is 40 high and a button 24, so the offset of 8 centres the button beside it; x is
    // 30 + 40 = 70, clear of the picture at 22 to 62.
    controls.push_back({shape.radioId, row == 0 ? K::RadioButtonFirst : K::RadioButton, shape.label,
                        30 + FortDialog::kPictureSize, kShapeTop + row * kRowPitch + 8, 250, 24});
  }
  // Checking this button leaves the visible shapes unchecked. It comes before the next
  // RadioButtonFirst so that it stays in the shape group.
  controls.push_back({FortDialog::kNoShapeId, K::RadioButton, "", 0, 0, 1, 1});
  controls.push_back({-1, K::GroupBox, "Inside", kRightColumn, 8, 170, 120});
  controls.push_back({kNoInsideId, K::RadioButtonFirst, "No Inside", kRightColumn + 12, 30, 150, 24});
  controls.push_back({kFirstInsideId, K::RadioButton, "Right/Dn Inside", kRightColumn + 12, 60, 150, 24});
  controls.push_back({kSecondInsideId, K::RadioButton, "Left/Up Inside", kRightColumn + 12, 90, 150, 24});
  controls.push_back({FortDialog::kNoInsideChosenId, K::RadioButton, "", 0, 0, 1, 1});
  controls.push_back({-1, K::Label, "Strength", kRightColumn, 146, 70, 20});
  controls.push_back({table.strengthId, K::Edit, "", kRightColumn + 76, 142, 94, 26});
  controls.push_back({table.holdId, K::CheckBox, "Hold Strength", kRightColumn, 178, 170, 24});
  controls.push_back({1, K::DefaultButton, "OK", kRightColumn + 40, kHeight - 124, 90, 30});
  controls.push_back({2, K::Button, "Cancel", kRightColumn + 40, kHeight - 86, 90, 30});
  controls.push_back({HexDialogBase::kHelpId, K::Button, "Help", kRightColumn + 40, kHeight - 48, 90, 30});
  return dialog;
}

void RegisterFortTemplates() {
  // The initializer of a static runs once, so the templates are registered a single time however
  // many dialogs are built.
  static const bool registered = [] {
    std::vector<DialogTemplate> templates;
    for (const FortShapeTable& table : AllFortShapes()) templates.push_back(TemplateOf(table));
    RegisterDialogTemplates(templates);
    return true;
  }();
  (void)registered;
}

// The sheet of shape pictures, one row per kind of structure; blank when the
// sheet is missing.
const wxImage& ShapePictures() {
  // Loaded on first use and kept. A failed load is kept too, as an image whose IsOk is false,
  // which AddPictures tests.
  static const wxImage sheet = [] {
    wxImage image;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string name = std::string(kFortShapeSheet) + ".png";
    if (std::optional<std::string> path = LocateGameFile(name); path && IsRegularFile(*path)) {
      image.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG);
    }
    return image;
  }();
  return sheet;
}

}  // namespace

HeldFortStrength& TheHeldFortStrength() {
  static HeldFortStrength held;
  return held;
}

FortDialog::FortDialog(const FortShapeTable& table, wxWindow* owner, const FortRecord& record)
    : HexDialogBase(table.templateName, owner, nullptr), table(table), record(record) {
  RegisterFortTemplates();
  for (const FortShapeRow& shape : table.rows) {
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowInsideButtons(); }, WxIdOf(shape.radioId));
  }
}

void FortDialog::FillControls() {
  AddPictures();
  HideNoneButton(kNoShapeId);
  HideNoneButton(kNoInsideChosenId);
  const HeldFortStrength& held = TheHeldFortStrength();
  // A held strength replaces the record's own: with 300 held, a fort of 500 opens showing 300. The
  // value is also the fallback for text that doesn't scan.
  openingStrength = held.hold ? held.strength : record.strength;
  SetText(table.strengthId, std::to_string(openingStrength));
  SetChecked(table.holdId, held.hold);
  const int row = FortShapeRowOf(table, record);
  CheckRadio(row < 0 ? kNoShapeId : table.rows[static_cast<std::size_t>(row)].radioId);
  const int inside = InsideButtonOnOpening(table, row, record);
  CheckRadio(inside == 0 ? kNoInsideChosenId : inside);
  // Comes last because the labels depend on the shape checked above.
  ShowInsideButtons();
}

int FortDialog::CheckedRow() const {
  for (int row = 0; row < kFortShapeCount; ++row) {
    if (IsChecked(table.rows[static_cast<std::size_t>(row)].radioId)) return row;
  }
  return -1;
}

// Looks only at the checked state, so a button that ShowInsideButtons has hidden still counts.
int FortDialog::CheckedInside() const {
  for (int id : {kNoInsideId, kFirstInsideId, kSecondInsideId}) {
    if (IsChecked(id)) return id;
  }
  return 0;
}

void FortDialog::ShowInsideButtons() {
  const int row = CheckedRow();
  // With no shape checked there is no row to take labels from, so the buttons keep the texts they
  // have.
  if (row < 0) return;
  const FortShapeRow& shape = table.rows[static_cast<std::size_t>(row)];
  const std::pair<int, const char*> buttons[2] = {{kFirstInsideId, shape.firstText},
                                                  {kSecondInsideId, shape.secondText}};
  for (const auto& [id, text] : buttons) {
    if (text) {
      if (wxWindow* button = GetDlgItem(id)) button->SetLabel(text);
    }
    // Hiding doesn't uncheck; InsideSidesOnOk copes with a hidden choice.
    ShowControl(id, text != nullptr);
  }
}

std::string FortDialog::CheckControls() {
  const bool none = CheckedRow() < 0 || CheckedRow() == kFortShapeCount - 1;
  // A bad number passes only when nothing would use it: no shape is chosen, so no strength is
  // stored, and the hold box is clear, so none is held.
  if (ScanNumber(Text(table.strengthId), kStrengthDigits) || (none && !IsChecked(table.holdId))) return {};
  SetText(table.strengthId, std::to_string(openingStrength));
  return "The strength must be a whole number.";
}

void FortDialog::ReadControls() {
  const int row = CheckedRow();
  const uint32_t direction = row < 0 ? DirectionSet::None : table.rows[static_cast<std::size_t>(row)].direction;
  // The fallback serves the bad text that CheckControls lets through.
  const int32_t strength = ScanNumber(Text(table.strengthId), kStrengthDigits).value_or(openingStrength);
  holdChosen = IsChecked(table.holdId);
  heldStrengthChosen = strength;
  // No checked row counts as "None", so a record whose direction matched no row becomes an empty
  // one on OK unless a shape is picked. The strength read above can still be held.
  if (direction == DirectionSet::None) {
    record = {DirectionSet(DirectionSet::None), DirectionSet(0), 0};
  } else {
    record = {DirectionSet(direction), DirectionSet(InsideSidesOnOk(table, row, CheckedInside())), strength};
  }
}

void FortDialog::KeepHeldStrength() const {
  HeldFortStrength& held = TheHeldFortStrength();
  held.hold = holdChosen;
  // Without hold the old strength stays but has no effect, since FillControls reads it only while
  // hold is set.
  if (holdChosen) held.strength = heldStrengthChosen;
}

void FortDialog::AddPictures() {
  if (picturesAdded) return;
  // Set before the sheet is tested, so a second fill neither doubles the pictures nor tries an
  // unusable sheet again.
  picturesAdded = true;
  const wxImage& sheet = ShapePictures();
  const int sheetRow = static_cast<int>(table.kind);
  // The sheet must be at least 7 * 40 = 280 wide and reach the bottom of this kind's row, so a
  // kind of value 1 needs a height of 80.
  if (!sheet.IsOk() || sheet.GetWidth() < kFortShapeCount * kPictureSize ||
      sheet.GetHeight() < (sheetRow + 1) * kPictureSize) {
    return;
  }
  for (int row = 0; row < kFortShapeCount; ++row) {
    const wxImage picture = sheet.GetSubImage(wxRect(row * kPictureSize, sheetRow * kPictureSize, kPictureSize, kPictureSize));
    new wxStaticBitmap(this, wxID_ANY, wxBitmap(picture), wxPoint(22, kShapeTop + row * kRowPitch));
  }
}

}  // namespace cvedit
