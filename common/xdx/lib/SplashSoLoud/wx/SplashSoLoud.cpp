/*
 * Shows a picture centred on a black, borderless dialog that covers one display. The picture is
 * loaded on construction, and without one the dialog refuses to show. The first paint starts the
 * sound or the timer through the sequence. The end of the sound, the timer, a click and a key all
 * lead to CloseAsCancelled.
 */
#include "xdx/SplashSoLoud.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

constexpr long kSplashStyle = wxBORDER_NONE | wxSTAY_ON_TOP;

}  // namespace

SplashSoLoud::SplashSoLoud(const char* soundFile, const char* pictureFile, SoundSoLoud* audio, int delay)
    : sequence(soundFile, audio, delay), timer(this, SplashSequence::kTimerId) {
  // Only the picture is loaded here; the window does not exist until Create is called.
  LoadPicture(pictureFile);
}

SplashSoLoud::SplashSoLoud(const char* templateName, wxWindow* parent, const char* soundFile,
                           const char* pictureFile, SoundSoLoud* audio, int delay)
    : SplashSoLoud(soundFile, pictureFile, audio, delay) {
  Create(parent, templateName);
}

SplashSoLoud::~SplashSoLoud() {
  if (sequence.OnDestroy()) timer.Stop();
}

bool SplashSoLoud::Create(wxWindow* parent, const char* name) {
  if (!wxDialog::Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, kSplashStyle,
                        name ? name : "BlankDialog"))
    return false;
  // The paint handler fills everything black itself, so no erasing flickers.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxBLACK);
  Bind(wxEVT_PAINT, &SplashSoLoud::OnPaint, this);
  Bind(wxEVT_TIMER, &SplashSoLoud::OnTimer, this);
  Bind(wxEVT_AUDIO_NOTIFY, [this](wxThreadEvent& event) { OnAudioNotify(event.GetInt()); });
  // A player who does not want to wait clicks or presses a key.
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { CloseAsCancelled(); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { CloseAsCancelled(); });
  // The hook sees a key before the focused control does, so it works wherever the focus is.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent&) { CloseAsCancelled(); });
  CoverDesktop();
  return true;
}

void SplashSoLoud::LoadPicture(const char* pictureFile) {
  // Added only if missing, as handlers are shared by the whole program; wxImage takes ownership of
  // it.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxLogNull quiet;  // a file that does not load is simply not shown
  // The first candidate that loads wins, and a file that exists but cannot be read falls through
  // to the next.
  for (const std::string& candidate : SplashPictureCandidates(pictureFile)) {
    if (!wxFileName::FileExists(wxString::FromUTF8(candidate))) continue;
    wxImage image;
    if (image.LoadFile(wxString::FromUTF8(candidate)) && image.IsOk()) {
      picture = std::make_unique<wxBitmap>(image);
      return;
    }
  }
}

void SplashSoLoud::CoverDesktop() {
  const int index = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
  // A window that lies on no display falls back to the first one.
  wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
  SetSize(display.GetGeometry());
}

int SplashSoLoud::ShowModal() {
  // Without a picture nothing is painted, so neither the sound nor the timer ever starts.
  if (!picture) return wxID_CANCEL;
  return wxDialog::ShowModal();
}

bool SplashSoLoud::Show(bool show) {
  if (show && !picture) return false;
  const bool changed = wxDialog::Show(show);
  if (show) SetFocus();  // for the key that closes it
  return changed;
}

void SplashSoLoud::CloseAsCancelled() {
  // A modal splash reports through ShowModal's return value; onClosed is called only for a
  // modeless one.
  if (IsModal()) {
    EndModal(wxID_CANCEL);
    return;
  }
  // Already hidden, for example by a click before the timer fired: returning here keeps onClosed
  // from being called twice.
  if (!IsShown()) return;
  Hide();
  if (onClosed) onClosed();
}

void SplashSoLoud::OnAudioNotify(int) { CloseAsCancelled(); }

void SplashSoLoud::OnPaint(wxPaintEvent&) {
  // This DC relies on the paint background style set in Create.
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  const wxSize client = GetClientSize();
  if (picture) {
    // A client 1920 wide and a picture 640 wide give x = 960 - 320 = 640. A larger picture gets a
    // negative offset and is cropped on both sides.
    dc.DrawBitmap(*picture, client.GetWidth() / 2 - picture->GetWidth() / 2,
                  client.GetHeight() / 2 - picture->GetHeight() / 2);
  }
  if (sequence.OnPaint()) timer.Start(sequence.Delay(), wxTIMER_ONE_SHOT);
}

void SplashSoLoud::OnTimer(wxTimerEvent&) { CloseAsCancelled(); }
