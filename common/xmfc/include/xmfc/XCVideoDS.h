#pragma once
// A dialog without caption or frame that plays one video, sized to the video
// and centred on the screen (or on a set point). It closes itself when the
// video ends, when it cannot be played, or on a click or Escape. A missing or
// unplayable video closes it at once, so the start-up goes on to the cover.

#include <wx/mediactrl.h>
#include <wx/timer.h>

#include "xmfc/CSmartDialog.h"

class XCVideoDS : public CSmartDialog {
 public:
  XCVideoDS(const std::string& templateName, wxWindow* parent, const std::string& videoFile);

  bool OnInitDialog() override;
  // A video that could not start closes the dialog before it is shown.
  int ShowModal() override;
  // Centres the video on the point; -1 in a part means the screen's middle.
  void SetCentre(int x, int y) {
    centreX = x;
    centreY = y;
  }
  int VideoWidth() const { return videoWidth; }
  int VideoHeight() const { return videoHeight; }
  // Asks the dialog to close (the triggers all come here).
  void RequestClose();

  // A video that has not started playing after this long counts as unplayable.
  static constexpr int kLoadTimeoutMilliseconds = 5000;

 private:
  void PlaceVideo();
  void OnLoaded(wxMediaEvent& event);
  void OnFinished(wxMediaEvent& event);
  void OnMouseDown(wxMouseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnLoadTimeout(wxTimerEvent& event);

  std::string videoFile;
  wxMediaCtrl* media = nullptr;
  int videoWidth = 0;
  int videoHeight = 0;
  int centreX = -1;
  int centreY = -1;
  bool closing = false;
  wxTimer loadTimer;

  wxDECLARE_EVENT_TABLE();
};
