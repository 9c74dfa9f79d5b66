/*
 * Edits one bridge record in a dialog: an axis chosen by radio buttons and a strength typed as a
 * number. The dialog works on its own copy of the record, which fills the controls and also
 * supplies the old strength when the typed one cannot be read. Opposite sides share one button, so
 * a bridge stored as Down shows as Up and is read back as Up.
 */
#include "BridgeDialog.h"

#include "xmfc/DialogTemplate.h"

namespace cvedit {

namespace {

constexpr char kTemplateName[] = "BridgeDialog";

void RegisterBridgeTemplate() {
  using K = ControlKind;
  RegisterDialogTemplates({{kTemplateName, "Bridge Dialog", 330, 200, kDialogCaption,
                            {{101, K::GroupBox, "Direction", 10, 8, 180, 140},
                             {BridgeDialog::kNoneId, K::RadioButtonFirst, "None", 22, 30, 150, 24},
                             {BridgeDialog::kUpId, K::RadioButton, "Up", 22, 58, 150, 24},
                             {BridgeDialog::kUpRightId, K::RadioButton, "Up Right", 22, 86, 150, 24},
                             {BridgeDialog::kDownRightId, K::RadioButton, "Down Right", 22, 114, 150, 24},
                             {BridgeDialog::kNothingCheckedId, K::RadioButton, "", 0, 0, 1, 1},
                             {-1, K::Label, "Strength", 10, 164, 70, 20},
                             {BridgeDialog::kStrengthId, K::Edit, "", 84, 160, 106, 26},
                             {1, K::DefaultButton, "OK", 220, 14, 96, 30},
                             {2, K::Button, "Cancel", 220, 52, 96, 30},
                             {HexDialogBase::kHelpId, K::Button, "Help", 220, 90, 96, 30}}}});
}

}  // namespace

// The base receives only the template's name; the template itself is registered in the body.
BridgeDialog::BridgeDialog(wxWindow* owner, const BridgeRecord& bridge)
    : HexDialogBase(kTemplateName, owner, "Bridge-Dlg"), bridge(bridge) {
  RegisterBridgeTemplate();
}

void BridgeDialog::FillControls() {
  HideNoneButton(kNothingCheckedId);
  SetText(kStrengthId, std::to_string(bridge.strength));
  // A bridge crosses the hex: each axis has two sides.
  switch (bridge.sides.value) {
    case DirectionSet::Up: case DirectionSet::Down: CheckRadio(kUpId); break;
    case DirectionSet::UpRight: case DirectionSet::DownLeft: CheckRadio(kUpRightId); break;
    case DirectionSet::DownRight: case DirectionSet::UpLeft: CheckRadio(kDownRightId); break;
    case DirectionSet::None: CheckRadio(kNoneId); break;
    // A value that is not one single side checks the hidden button, so none of the four visible
    // choices looks chosen.
    default: CheckRadio(kNothingCheckedId); break;
  }
}

// Returns one side to stand for the axis. With "None" or the hidden button checked, no test
// matches and the result is None.
uint32_t BridgeDialog::CheckedSides() const {
  if (IsChecked(kUpId)) return DirectionSet::Up;
  if (IsChecked(kUpRightId)) return DirectionSet::UpRight;
  if (IsChecked(kDownRightId)) return DirectionSet::DownRight;
  return DirectionSet::None;
}

// An empty answer accepts the input. The strength matters only when an axis is chosen, so
// unreadable text passes with "None". A refusal first puts the record's strength back into the
// field.
std::string BridgeDialog::CheckControls() {
  if (CheckedSides() == DirectionSet::None || ScanNumber(Text(kStrengthId), kStrengthDigits)) return {};
  SetText(kStrengthId, std::to_string(bridge.strength));
  return "The strength must be a whole number.";
}

void BridgeDialog::ReadControls() {
  const uint32_t sides = CheckedSides();
  const int32_t strength = ScanNumber(Text(kStrengthId), kStrengthDigits).value_or(bridge.strength);
  // A record without sides carries strength 0, whatever the field still shows.
  bridge = {DirectionSet(sides), sides == DirectionSet::None ? 0 : strength};
}

}  // namespace cvedit
