/*
 * Connects the program's message boxes to wxWidgets, translating button, icon and answer codes
 * through small tables. InstallWxUi makes the service current and registers the hook that raises
 * modal dialogs. Diagnostics can be sent to the standard error stream instead.
 */
#include "xmfc/WxUi.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include <cstdio>

namespace {

struct StyleMapping {
  unsigned ours;
  long wx;
};

constexpr StyleMapping kButtons[] = {
    {MB_OK, wxOK},
    {MB_OKCANCEL, wxOK | wxCANCEL},
    {MB_YESNO, wxYES_NO},
    {MB_YESNOCANCEL, wxYES_NO | wxCANCEL},
};

constexpr StyleMapping kIcons[] = {
    {MB_ICONERROR, wxICON_ERROR},
    {MB_ICONQUESTION, wxICON_QUESTION},
    {MB_ICONWARNING, wxICON_WARNING},
    {MB_ICONINFORMATION, wxICON_INFORMATION},
};

struct ResultMapping {
  int wx;
  int ours;
};

constexpr ResultMapping kResults[] = {
    {wxID_OK, IDOK}, {wxID_CANCEL, IDCANCEL}, {wxID_YES, IDYES}, {wxID_NO, IDNO}};

long WxStyle(unsigned style) {
  // Unlisted button codes keep the plain OK box.
  long result = wxOK;
  for (const StyleMapping& m : kButtons)
    if ((style & MB_BUTTONMASK) == m.ours) result = m.wx;
  for (const StyleMapping& m : kIcons)
    if ((style & MB_ICONMASK) == m.ours) result |= m.wx;
  // The second button becomes the default only where there is a No button to take that role.
  if ((style & MB_DEFBUTTON2) && (result & wxYES_NO)) result |= wxNO_DEFAULT;
  return result;
}

WxUiServices wxUi;

// Every modal dialog of the program, the start-up's file dialog included,
// comes to the front once it is up: a window manager may otherwise leave it
// behind a frame that was maximised meanwhile, and the frame's menus would
// seem dead while the dialog waits unseen.
class DialogsInFront : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    // Enter runs before the dialog is shown, so raising it has to wait for the event loop.
    dialog->CallAfter([dialog] { dialog->Raise(); });
    // wxID_NONE lets the dialog run; another value would be taken as its answer without showing
    // it.
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

DialogsInFront dialogsInFront;

}  // namespace

int WxUiServices::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  wxWindow* owner = wxGetActiveWindow();
  if (!owner && wxTheApp) owner = wxTheApp->GetTopWindow();
  wxMessageDialog box(owner, wxString::FromUTF8(text), wxString::FromUTF8(caption), WxStyle(style));
  int answer = box.ShowModal();
  for (const ResultMapping& m : kResults)
    if (answer == m.wx) return m.ours;
  // An answer outside the table counts as cancel.
  return IDCANCEL;
}

void BringDialogsToFront() {
  // The flag keeps the hook from being registered twice, as this can be called directly and
  // through InstallWxUi.
  static bool hooked = false;
  if (!hooked) dialogsInFront.Register();
  hooked = true;
}

void InstallWxUi() {
  SetUi(&wxUi);
  BringDialogsToFront();
}

void RouteWxDiagnosticsToStderr() {
  // SetActiveTarget returns the former target, which then belongs to the caller, so it is deleted
  // here.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                        const wxString& message) {
    std::fprintf(stderr, "%s(%d): assertion \"%s\" failed in %s(): %s\n", file.utf8_str().data(), line,
                 condition.utf8_str().data(), function.utf8_str().data(), message.utf8_str().data());
  });
}
