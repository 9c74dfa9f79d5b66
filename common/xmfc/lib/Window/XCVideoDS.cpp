/*
 * Plays one video file in a modal dialog and closes when the video ends, is clicked, meets Escape
 * or fails to start in time. OnInitDialog loads the file into a hidden player, OnLoaded sizes the
 * dialog to the picture and starts playing, and these ways out all lead to RequestClose. That call
 * may come before the modal loop runs, so it leaves a flag that ShowModal reads.
 */
#include "xmfc/XCVideoDS.h"

#include <wx/display.h>

#include <filesystem>

wxBEGIN_EVENT_TABLE(XCVideoDS, CSmartDialog)
  EVT_LEFT_DOWN(XCVideoDS::OnMouseDown)
  EVT_CHAR_HOOK(XCVideoDS::OnCharHook)
wxEND_EVENT_TABLE()

XCVideoDS::XCVideoDS(const std::string& templateName, wxWindow* parent, const std::string& videoFile)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, 0), videoFile(videoFile), loadTimer(this) {
  Bind(wxEVT_TIMER, &XCVideoDS::OnLoadTimeout, this, loadTimer.GetId());
}

void XCVideoDS::RequestClose() {
  closing = true;
  loadTimer.Stop();
  if (media) media->Stop();
  // Before the modal run starts, ShowModal sees the flag and does not show.
  if (IsModal()) EndModal(wxID_CANCEL);
  else if (IsShown()) Hide();
}

int XCVideoDS::ShowModal() {
  if (closing) return wxID_CANCEL;
  return CSmartDialog::ShowModal();
}

bool XCVideoDS::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  std::error_code error;
  // With an error code passed in, a path that cannot be examined gives false here instead of an
  // exception.
  if (!std::filesystem::is_regular_file(videoFile, error)) {
    RequestClose();
    return true;
  }
  media = new wxMediaCtrl();
  if (!media->Create(this, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(1, 1))) {
    RequestClose();
    return true;
  }
  media->Bind(wxEVT_MEDIA_LOADED, &XCVideoDS::OnLoaded, this);
  media->Bind(wxEVT_MEDIA_FINISHED, &XCVideoDS::OnFinished, this);
  media->Bind(wxEVT_MEDIA_PLAY, [this](wxMediaEvent&) { loadTimer.Stop(); });
  media->Bind(wxEVT_LEFT_DOWN, &XCVideoDS::OnMouseDown, this);
  media->Hide();
  if (!media->Load(wxString::FromUTF8(videoFile))) {
    RequestClose();
    return true;
  }
  loadTimer.StartOnce(kLoadTimeoutMilliseconds);
  return true;
}

void XCVideoDS::OnLoaded(wxMediaEvent&) {
  // A file the player cannot decode may still report itself loaded; it has
  // no length, and it never starts playing (the load timer stays armed
  // until it does).
  if (media->Length() <= 0) {
    RequestClose();
    return;
  }
  wxSize size = media->GetBestSize();
  videoWidth = size.x;
  videoHeight = size.y;
  PlaceVideo();
  // PlaceVideo asks for the close itself when the picture has no size, and then nothing may start
  // playing.
  if (closing) return;
  media->Show();
  if (!media->Play()) RequestClose();
}

void XCVideoDS::PlaceVideo() {
  if (!media || videoWidth <= 0 || videoHeight <= 0) {
    RequestClose();
    return;
  }
  wxRect screen = wxDisplay(0u).GetGeometry();
  // A centre of -1 stands for the middle of the first display.
  int x = centreX == -1 ? screen.x + screen.width / 2 : centreX;
  int y = centreY == -1 ? screen.y + screen.height / 2 : centreY;
  // Right and bottom are built from left and top, so an odd size loses no pixel: a width of 641
  // centred on 960 gives left 640 and right 1281.
  PlaceAt({x - videoWidth / 2, y - videoHeight / 2, x - videoWidth / 2 + videoWidth, y - videoHeight / 2 + videoHeight});
  media->SetSize(0, 0, videoWidth, videoHeight);
}

void XCVideoDS::OnFinished(wxMediaEvent&) { RequestClose(); }

void XCVideoDS::OnMouseDown(wxMouseEvent&) { RequestClose(); }

void XCVideoDS::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) RequestClose();
}

void XCVideoDS::OnLoadTimeout(wxTimerEvent&) { RequestClose(); }
