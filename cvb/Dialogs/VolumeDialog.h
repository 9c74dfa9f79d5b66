#pragma once
// The modeless "Volume" dialog: vertical sliders for the master volume, the
// sound effects, the background sounds and (in the game) the music, the
// loudest at the top. The sliders start from the volume settings once, when
// the window is created; any move writes every slider back into its setting,
// whose change handler fades the audio bus.

#include <wx/slider.h>

#include "xmfc/CSmartDialog.h"

inline constexpr char kVolumeMusicTemplate[] = "VOLUMEMXDIALOG";
inline constexpr char kVolumeTemplate[] = "VOLUMEDIALOG";

// Adds the two templates once.
void RegisterVolumeTemplates();

class VolumeDialog : public CSmartDialog {
 public:
  static constexpr int kMasterSlider = 1008;
  static constexpr int kEffectsSlider = 1009;
  static constexpr int kBackgroundSlider = 1010;
  static constexpr int kMusicSlider = 1011;

  VolumeDialog();

  // Creates the window, hidden, with or without the music slider.
  bool Create(wxWindow* parent, bool withMusic);
  bool OnInitDialog() override;

  // Every slider's position back into its setting (the sliders' event
  // handler calls it).
  void WriteSlidersToOptions();

  wxSlider* Slider(int id) const { return dynamic_cast<wxSlider*>(GetDlgItem(id)); }

 private:
  void OnSliderEvent(wxCommandEvent& event);
  void CentreLabels();

  bool withMusic = true;
};
