#pragma once
// A borderless screen of black with one picture in its centre. On its first
// paint it plays its sound or starts a timer; it closes when the timer fires,
// when its sound's end notice is forwarded to it, or on a click or a key.
// The sound and timer rules live in SplashSequence; this window only draws
// and forwards.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

#include "xdx/SplashSequence.h"
#include "xdx/WxAudioOwner.h"

class SplashSoLoud : public wxDialog {
 public:
  // A splash created later with Create and shown modeless (end-of-battle screens).
  SplashSoLoud(const char* soundFile, const char* pictureFile, SoundSoLoud* audio, int delay);
  // A splash on `parent`, shown modally (the cover picture). The template
  // name only names the dialog.
  SplashSoLoud(const char* templateName, wxWindow* parent, const char* soundFile, const char* pictureFile,
               SoundSoLoud* audio, int delay);
  ~SplashSoLoud() override;

  // Creates the window of a splash built with the first constructor.
  bool Create(wxWindow* parent, const char* name = "BlankDialog");
  // Without a picture both return at once as if cancelled.
  int ShowModal() override;
  bool Show(bool show = true) override;

  // The audio layer's end notice (message 0x3B9) forwarded by the owner,
  // directly or as a wxEVT_AUDIO_NOTIFY event queued to this window.
  void OnAudioNotify(int code);

  // Called once when a modeless splash closes (timer, sound end, click or key).
  std::function<void()> onClosed;

  bool HasPicture() const { return picture != nullptr; }
  wxSize PictureSize() const { return picture ? picture->GetSize() : wxSize(); }
  const SplashSequence& Sequence() const { return sequence; }

 private:
  void LoadPicture(const char* pictureFile);
  void CoverDesktop();
  void CloseAsCancelled();
  void OnPaint(wxPaintEvent& event);
  void OnTimer(wxTimerEvent& event);

  std::unique_ptr<wxBitmap> picture;
  SplashSequence sequence;
  wxTimer timer;
};
