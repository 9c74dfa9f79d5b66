/*
 * Runs a modal player over the map view's playback dates. Run blocks in DoModal; OnInitDialog sets
 * the playback to its start, builds the picture buttons and hides the owner, and once the dialog
 * has closed Run ends the playback and shows the owner again. Button clicks go through Press,
 * which moves the view or starts or stops the timer; each tick then calls Step in the direction
 * kept in forward.
 */
#include "AnimDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include "addons/Paths.h"
#include "view/Draw.h"
#include "xmfc/CSmartDialogNonModal.h"

namespace cvedit {

namespace {

constexpr int kTimerId = 1;
constexpr int kButtonSize = 40;
constexpr int kButtonGap = 6;
constexpr int kMargin = 10;

DialogTemplate AnimTemplate() {
  // Seven buttons and six gaps between two margins: 20 + 280 + 36 = 336.
  constexpr int width = 2 * kMargin + 7 * kButtonSize + 6 * kButtonGap;
  return {kAnimDialogTemplate,
          "Animation Dialog",
          width,
          2 * kMargin + kButtonSize + 34,
          kDialogCaption,
          {{AnimDialog::kTime, ControlKind::Label, "", kMargin, kMargin + kButtonSize + 10, width - 2 * kMargin, 20}}};
}

// "Resources/<NAME><state>.png"; a blank square when the picture is missing.
wxBitmap ButtonPicture(const std::string& name, char state) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage picture;
  if (std::optional<std::string> path = LocateGameFile("Resources/" + name + state + ".png");
      path && IsRegularFile(*path)) {
    picture.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG);
  }
  if (!picture.IsOk()) {
    picture.Create(kButtonSize, kButtonSize);
    picture.SetRGB(wxRect(0, 0, kButtonSize, kButtonSize), 192, 192, 192);
  }
  return wxBitmap(picture);
}

}  // namespace

const std::array<AnimDialog::ButtonArt, 7> AnimDialog::kButtons = {{
    {kToStart, "BEGIN", "To Start"},
    {kFastReverse, "LLEFT", "Fast Reverse"},
    {kReverse, "LEFT", "Reverse"},
    {kStop, "STOP", "Stop"},
    {kForward, "RIGHT", "Forward"},
    {kFastForward, "RRIGHT", "Fast Forward"},
    {kToEnd, "END", "To End"},
}};

AnimDialog::AnimDialog(CSmartDialogNonModal* owner, Draw* view)
    : CSmartDialog(kAnimDialogTemplate, owner, 0.5f, 0.5f, 0), owner(owner), view(view), timer(this, kTimerId) {
  RegisterDialogTemplates({AnimTemplate()});
  Bind(wxEVT_TIMER, &AnimDialog::OnTimer, this, kTimerId);
}

AnimDialog::~AnimDialog() { timer.Stop(); }

int AnimDialog::Run() {
  const int result = DoModal();
  // The timer stops first, so no late tick moves the playback after PlaybackStop.
  timer.Stop();
  view->PlaybackStop();
  if (owner) owner->ShowWindow(kShowNormal);
  return result;
}

bool AnimDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  view->PlaybackToStart();
  int x = kMargin;
  // The template holds only the time label, so the buttons are made here. Each starts 46 further
  // right, from 10 to 286, and the last ends one margin short of the width of 336.
  for (const ButtonArt& art : kButtons) {
    auto* button = new wxBitmapButton(this, WxIdOf(art.id), ButtonPicture(art.picture, 'U'), wxPoint(x, kMargin),
                                      wxSize(kButtonSize, kButtonSize), wxBU_EXACTFIT | wxBORDER_NONE);
    button->SetBitmapPressed(ButtonPicture(art.picture, 'D'));
    button->SetBitmapFocus(ButtonPicture(art.picture, 'F'));
    button->SetToolTip(art.tooltip);
    // The id is captured by value because the handler runs long after the loop variable is gone.
    button->Bind(wxEVT_BUTTON, [this, id = art.id](wxCommandEvent&) { Press(id); });
    x += kButtonSize + kButtonGap;
  }
  ShowTime();
  CentreOnScreen();
  if (owner) owner->ShowWindow(kShowHide);
  return true;
}

void AnimDialog::Press(int id) {
  switch (id) {
    case kToStart: timer.Stop(); view->PlaybackToStart(); break;
    // The fast buttons take one step at once, so the first move does not wait a whole interval.
    // The direction is stored for Step, which reads it on every later tick.
    case kFastReverse:
      forward = false;
      view->PlaybackBack();
      timer.Start(kStepMilliseconds);
      break;
    case kReverse: timer.Stop(); view->PlaybackBack(); break;
    case kStop: timer.Stop(); break;
    case kForward: timer.Stop(); view->PlaybackForward(); break;
    case kFastForward:
      forward = true;
      view->PlaybackForward();
      timer.Start(kStepMilliseconds);
      break;
    case kToEnd: timer.Stop(); view->PlaybackToEnd(); break;
    default: return;
  }
  ShowTime();
}

void AnimDialog::Step() {
  const bool moved = forward ? view->PlaybackForward() : view->PlaybackBack();
  // No move means there is no further date in this direction, so more ticks would change nothing.
  if (!moved) {
    timer.Stop();
    if (wxWindow* stop = FindWindow(WxIdOf(kStop))) stop->SetFocus();
  }
  ShowTime();
}

std::string AnimDialog::TimeText() const {
  // A default date in the view is the sign that no playback runs.
  return view->overlayDate == Date::MakeDefault() ? std::string() : view->overlayDate.LongText();
}

void AnimDialog::ShowTime() {
  if (wxWindow* text = FindWindow(WxIdOf(kTime))) text->SetLabel(wxString::FromUTF8(TimeText()));
}

}  // namespace cvedit
