/*
 * Puts vertical sliders over the volume options and writes them back as they are moved, so a
 * change takes hold without an OK button. The table kSliders ties a slider's id to its caption and
 * its option, and the template, the first positions and the writing back all run through it. The
 * dialog has a form with music and one without; controls missing from the form in use are skipped.
 */
#include "cvb/Dialogs/VolumeDialog.h"

#include <algorithm>

#include "addons/GameOptions/GameSettings.h"

namespace {

constexpr int kSliderRange = 100;
constexpr int kTickStep = 5;

struct VolumeSlider {
  int id;
  const char* label;
  // A pointer to member, so that one loop can reach a different option of the same set for each
  // entry.
  GameOptions::TypedOption<int> GameOptions::GameOptionSet::*option;
};

// Music has to stay last: the form without it takes the first three entries.
constexpr VolumeSlider kSliders[] = {
    {VolumeDialog::kMasterSlider, "Master", &GameOptions::GameOptionSet::volumeGlobal},
    {VolumeDialog::kEffectsSlider, "F/X", &GameOptions::GameOptionSet::volumeFx},
    {VolumeDialog::kBackgroundSlider, "Background", &GameOptions::GameOptionSet::volumeBg},
    {VolumeDialog::kMusicSlider, "Music", &GameOptions::GameOptionSet::volumeMx},
};

constexpr int kFirstLabel = 2001;
constexpr int kColumnWidth = 90, kSliderTop = 12, kSliderHeight = 170, kLabelHeight = 20;

DialogTemplate VolumeTemplate(const char* name, int sliders) {
  // Four sliders give a width of 4 * 90 + 16 = 376, three give 286.
  DialogTemplate made{name, "Volume", sliders * kColumnWidth + 16, kSliderTop + kSliderHeight + kLabelHeight + 16,
                      kDialogCaption, {}};
  for (int i = 0; i < sliders; ++i) {
    const int left = 8 + i * kColumnWidth;
    made.controls.push_back({kSliders[i].id, ControlKind::VerticalSlider, "", left + kColumnWidth / 2 - 20,
                             kSliderTop, 40, kSliderHeight});
    made.controls.push_back({kFirstLabel + i, ControlKind::Label, kSliders[i].label, left,
                             kSliderTop + kSliderHeight + 4, kColumnWidth, kLabelHeight});
  }
  return made;
}

// The loudest setting sits at the top, where a vertical slider is at 0.
int PositionOf(int volume) { return kSliderRange - std::clamp(volume, 0, kSliderRange); }

}  // namespace

void RegisterVolumeTemplates() {
  RegisterDialogTemplates({VolumeTemplate(kVolumeMusicTemplate, 4), VolumeTemplate(kVolumeTemplate, 3)});
}

VolumeDialog::VolumeDialog() : CSmartDialog(0.5f, 0.5f, kRememberPosition) {
  RegisterVolumeTemplates();
  Bind(wxEVT_SLIDER, &VolumeDialog::OnSliderEvent, this);
}

bool VolumeDialog::Create(wxWindow* parent, bool music) {
  withMusic = music;
  if (!CSmartDialog::Create(music ? kVolumeMusicTemplate : kVolumeTemplate, parent)) return false;
  // A dialog just created stays hidden until its owner shows it.
  Hide();
  return true;
}

bool VolumeDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  GameOptions::GameOptionSet& options = GameOptions::TheGameOptions();
  for (const VolumeSlider& entry : kSliders) {
    wxSlider* slider = Slider(entry.id);
    if (!slider) continue;
    // The range is set first so that the position given next falls within it.
    slider->SetRange(0, kSliderRange);
    slider->SetValue(PositionOf((options.*entry.option).Get()));
    slider->SetTickFreq(kTickStep);
  }
  CentreLabels();
  return true;
}

// Each label stands centred under its slider, however wide the font makes it.
void VolumeDialog::CentreLabels() {
  for (int i = 0; i < 4; ++i) {
    wxWindow* label = GetDlgItem(kFirstLabel + i);
    wxWindow* slider = GetDlgItem(kSliders[i].id);
    if (!label || !slider) continue;
    const wxRect under = slider->GetRect();
    const wxSize size = label->GetBestSize();
    // In the first column the slider starts at 33 and is 40 wide; a label 60 wide then starts at
    // 33 + (40 - 60) / 2 = 23.
    label->SetSize(under.x + (under.width - size.x) / 2, label->GetPosition().y, size.x, size.y);
  }
}

void VolumeDialog::WriteSlidersToOptions() {
  GameOptions::GameOptionSet& options = GameOptions::TheGameOptions();
  for (const VolumeSlider& entry : kSliders) {
    // Without its slider the music volume keeps the value it has.
    if (entry.id == kMusicSlider && !withMusic) continue;
    // This undoes PositionOf: a volume of 80 stands at 20 and is read back as 80. One outside 0 to
    // 100 was clamped on the way in, so moving any slider stores it as the nearest end.
    if (wxSlider* slider = Slider(entry.id)) (options.*entry.option).Set(kSliderRange - slider->GetValue());
  }
}

void VolumeDialog::OnSliderEvent(wxCommandEvent& event) {
  WriteSlidersToOptions();
  // Skipping lets other handlers of the slider event run as well.
  event.Skip();
}
