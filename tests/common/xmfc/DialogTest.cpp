/*
 * Opens a note dialog over the fixture's frame and checks where it appears, what it saves, how its
 * controls follow a resize and what a modal run answers. ShowNote creates, shows and settles the
 * window, then a test compares its real rectangle with the dialog's own default or minimum
 * figures. Saved places go through whichever settings store is in scope, so a restart is played by
 * a second store on the same file.
 */
#include <wx/button.h>
#include <wx/textctrl.h>

#include "FrameFixture.h"
#include "addons/FileSettingsStore.h"
#include "addons/Registry.h"
#include "xmfc/CommandIds.h"

namespace {

using Dialogs = FrameFixture;

// Answers -999 when the value is absent, so a comparison with -999 checks that nothing was saved.
int Pref(const std::string& key) { return ReadRegistryInt(kDialogPreferencesSection, "NOTEDIALOG_" + key, -999); }

// Shows a modeless note dialog and lets it settle.
std::unique_ptr<NoteDialog> ShowNote(wxWindow* parent) {
  auto dialog = std::make_unique<NoteDialog>(parent, "");
  EXPECT_TRUE(dialog->Create("NOTEDIALOG", parent));
  dialog->Show();
  PumpFor(100);
  return dialog;
}

wxRect Expected(const NoteDialog& d) {
  return wxRect(d.DefaultLeft(), d.DefaultTop(), d.DefaultSize().width, d.DefaultSize().height);
}

TEST_F(Dialogs, OpensAtItsFractionsOfTheParent) {
  auto note = ShowNote(frame);
  wxRect client = frame->GetClientRect();
  wxPoint origin = frame->ClientToScreen(client.GetPosition());
  EXPECT_EQ(note->GetRect(), Expected(*note));
  // Halving and doubling drops an odd pixel before centring: a dialog 401 wide in a client area
  // 1000 wide starts 300 from the left.
  EXPECT_EQ(note->DefaultLeft(), origin.x + (client.width - note->DefaultSize().width / 2 * 2) / 2);
  // The fraction is cut, not rounded: client height 701 and dialog height 301 leave 401, and 0.3
  // of that gives 120.
  EXPECT_EQ(note->DefaultTop(), origin.y + int((client.height - note->DefaultSize().height / 2 * 2) * 0.3f));
}

TEST_F(Dialogs, MovedAndResizedDialogReopensThereAfterARestart) {
  std::filesystem::path file = folder / "settings";
  wxRect moved(300, 250, 520, 330);
  {
    // The block ends in reverse order: the note closes while its store is still in use, and only
    // then does the store go.
    FileSettingsStore store(file);
    ScopedSettings use(store);
    auto note = ShowNote(frame);
    note->SetSize(moved);
    PumpFor(1000);  // the user's move ends when the events stop
    EXPECT_EQ(Pref("POS_SAVED"), 1);
    EXPECT_EQ(Pref("POS_X"), 300);
    EXPECT_EQ(Pref("SIZE_Y"), 330);
  }
  FileSettingsStore restarted(file);
  ScopedSettings use(restarted);
  auto note = ShowNote(frame);
  EXPECT_EQ(note->GetRect(), moved);
  note.reset();  // closing it saves the same place again

  // Scripts the Yes before the menu command runs, because the question is asked while ProcessEvent
  // is working.
  ui.answers = {IDYES};
  wxCommandEvent clear(wxEVT_MENU, WxCommandId(kIdClearSettings));
  frame->GetEventHandler()->ProcessEvent(clear);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Clear Settings");
  EXPECT_EQ(ui.shown[0].text, BareFrame::kClearSettingsText);
  // A new store on the file shows that the clearing reached the disk and not just the running
  // store.
  FileSettingsStore afterClear(file);
  ScopedSettings useCleared(afterClear);
  EXPECT_EQ(Pref("POS_SAVED"), -999);
  auto fresh = ShowNote(frame);
  EXPECT_EQ(fresh->GetRect(), Expected(*fresh));
}

TEST_F(Dialogs, UnusableSavedPlacesFallBack) {
  struct Case { int x, y, w, h; bool defaultPlace; bool minimumSize; };
  // Place and size are judged apart: 5000, 4000 falls back to the default place but keeps 400 x
  // 300, while 0 x -5 becomes the minimum size and stays at 100, 100.
  for (Case c : {Case{5000, 4000, 400, 300, true, false}, Case{100, 100, 0, -5, false, true}}) {
    SectionKey prefs(kDialogPreferencesSection);
    for (auto [key, value] : {std::pair{"POS_SAVED", 1}, {"POS_X", c.x}, {"POS_Y", c.y}, {"SIZE_SAVED", 1},
                              {"SIZE_X", c.w}, {"SIZE_Y", c.h}})
      prefs.WriteInt(std::string("NOTEDIALOG_") + key, value);
    auto note = ShowNote(frame);
    wxRect r = note->GetRect();
    if (c.defaultPlace) EXPECT_EQ(r.GetPosition(), Expected(*note).GetPosition());
    else EXPECT_EQ(r.GetPosition(), wxPoint(c.x, c.y));
    if (c.minimumSize) EXPECT_EQ(r.GetSize(), wxSize(note->MinimumSize().width, note->MinimumSize().height));
    else EXPECT_EQ(r.GetSize(), wxSize(c.w, c.h));
  }
}

TEST_F(Dialogs, LayoutStretchesTheEditAndKeepsButtonsInTheCorner) {
  auto note = ShowNote(frame);
  wxRect edit = note->GetDlgItem(NoteDialog::kIdText)->GetRect();
  wxRect ok = note->GetDlgItem(1)->GetRect();
  wxSize size = note->GetSize();
  note->SetSize(size.x + 100, size.y + 60);
  PumpFor(50);
  EXPECT_EQ(note->GetDlgItem(NoteDialog::kIdText)->GetRect(), wxRect(edit.x, edit.y, edit.width + 100, edit.height + 60));
  EXPECT_EQ(note->GetDlgItem(1)->GetRect(), wxRect(ok.x + 100, ok.y + 60, ok.width, ok.height));
  note->SetSize(50, 40);  // never smaller than the template
  PumpFor(50);
  EXPECT_GE(note->GetSize().x, note->MinimumSize().width);
  EXPECT_GE(note->GetSize().y, note->MinimumSize().height);
}

TEST_F(Dialogs, ModalRunAnswersOneForOkAndTwoForCancel) {
  for (int button : {wxID_OK, wxID_CANCEL}) {
    NoteDialog note(frame, "before");
    // Queued before DoModal, which blocks until the dialog ends; its event loop runs the closure,
    // so the captured note is still alive.
    frame->CallAfter([&note, button] {
      if (auto* edit = dynamic_cast<wxTextCtrl*>(note.GetDlgItem(NoteDialog::kIdText))) edit->ChangeValue("after");
      wxCommandEvent press(wxEVT_BUTTON, button);
      note.GetEventHandler()->ProcessEvent(press);
    });
    int result = note.DoModal();
    EXPECT_EQ(result, button == wxID_OK ? IDOK : IDCANCEL);
    // Cancel must drop the edit's "after" and leave the text the dialog was given.
    EXPECT_EQ(note.Text(), button == wxID_OK ? "after" : "before");
  }
  EXPECT_EQ(Pref("POS_SAVED"), 1);  // a modal dialog saves when it closes
}

TEST_F(Dialogs, FlagsZeroNeverTouchTheSettings) {
  CSmartDialog plain("NOTEDIALOG", frame, 0.5f, 0.5f, 0);
  ASSERT_TRUE(plain.Create("NOTEDIALOG", frame));
  plain.Show();
  PumpFor(50);
  plain.SetSize(10, 10, 400, 300);
  PumpFor(500);
  // Even a direct request to save must write nothing when the flags are zero.
  plain.SavePlacement();
  EXPECT_EQ(Pref("POS_SAVED"), -999);
  EXPECT_EQ(Pref("SIZE_SAVED"), -999);
}

}  // namespace
