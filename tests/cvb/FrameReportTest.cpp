// Reports: the text as the dialog shows it, on-map results, auto-advance,
// report sequences, the Command Report and the hidden mode toggles.
#include <wx/button.h>
#include <wx/textctrl.h>

#include "DialogScript.h"
#include "FrameFixture.h"
#include "addons/Paths.h"
#include "cvb/Dialogs/ReportDialog.h"

// Turns report text into what a dialog shows and checks when the frame opens that dialog at all.
// ReportText is tested alone; the other cases run on the fixture's live frame. Showing a report is
// modal, so a DialogScript step is queued before the call, reads or works the dialog while the
// call is still running, and returns its answer. The expectations follow once the call is back,
// and a script without steps stands for "no dialog may appear".
TEST(ReportTextRule, LineFeedsBecomeCrLfWithoutAnEmptyLastLine) {
  struct Case {
    std::string text;
    // Counts the converted text, so a line feed costs two: "abc\nef" fills 5 exactly with its CR
    // LF, while "abcd\nef" would need 6 and stops at 4.
    size_t limit;
    std::string shown;
  };
  const Case cases[] = {
      {"Volley at 12,8\nTarget disordered\n", 10240, "Volley at 12,8\r\nTarget disordered"},
      {"one\n\ntwo", 10240, "one\r\n\r\ntwo"},
      {"\n", 10240, ""},
      {"abcdefgh", 5, "abcde"},
      {"abcd\nef", 5, "abcd"},  // the pair is never split
      {"abc\nef", 5, "abc\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportText(c.text, c.limit), c.shown) << c.text;
  EXPECT_EQ(ReportText(std::string(20000, 'x')).size(), kReportTextLimit);
}

class FrameReportTest : public FrameTest {
 protected:
  // The step copies the pointers, not the strings, so the caller's strings must outlive the
  // script's run.
  static DialogScript::Step Read(std::string* text, std::string* title, std::string* okLabel) {
    return [=](wxDialog* dialog) {
      // If the control is missing the string stays as it was, and the caller's comparison fails
      // instead of the step crashing.
      if (auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ReportDialog::kEditId)))
        *text = edit->GetValue().utf8_string();
      *title = dialog->GetTitle().utf8_string();
      if (wxWindow* ok = dialog->FindWindow(wxID_OK)) *okLabel = ok->GetLabel().utf8_string();
      return wxID_OK;
    };
  }
};

TEST_F(FrameReportTest, ReportShowsItsTextInTheDialog) {
  std::string text, title, ok;
  DialogScript script;
  script.Then(Read(&text, &title, &ok));
  frame->ShowReport("Fire at (4, 5)\nTwo hits\n", "Fire Results", 4, 5);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(text, "Fire at (4, 5)\nTwo hits");
  EXPECT_EQ(title, "Fire Results");
  EXPECT_EQ(ok, "OK");
}

TEST_F(FrameReportTest, OnMapResultsAndDisplayTimeZeroShowNoDialog) {
  DialogScript script;  // any dialog fails the test
  GameOptions::TheGameOptions().onMap.Set(true);
  frame->ShowReport("Melee won", "", 6, 6);
  EXPECT_STREQ(View().mapMessage.c_str(), "Melee won");
  // Switched off again so that the next report is kept silent by its zero delay alone.
  GameOptions::TheGameOptions().onMap.Set(false);
  frame->SetReportDelay(0);
  frame->ShowReport("unseen", "", 6, 6);
  frame->RestoreReportDelay();
  EXPECT_EQ(frame->reportDisplayTime, 1500);
}

TEST_F(FrameReportTest, AutoAdvanceClosesOnItsTimerUnlessStopped) {
  frame->SetReportContext(frame, true, 1500);
  DialogScript script;
  std::string label;
  script.Then([&label](wxDialog* dialog) {
    label = dialog->FindWindow(wxID_OK)->GetLabel().utf8_string();
    // Never started: it just gives the event the id the dialog listens for, so the test need not
    // wait 1500 milliseconds.
    wxTimer timer(dialog, ReportDialog::kAdvanceTimer);
    wxTimerEvent tick(timer);
    dialog->ProcessWindowEvent(tick);
    // Hands back the code the tick left in the dialog, so the script ends it as the timer would.
    return dialog->GetReturnCode();
  });
  frame->ShowReport("The computer moves", "", 1, 1);
  EXPECT_EQ(label, "Stop");
  ASSERT_TRUE(script.Done());

  // "Stop": the report stays, its button reads OK, the timer no longer closes it.
  int afterStop = -1, afterTick = -1;
  // The report context is still set, so this dialog starts out advancing as well. The first OnOK
  // just stops that and leaves the return code at 0; the second one closes the report. The -1
  // start values would show that the step never ran.
  script.Then([&](wxDialog* dialog) {
    auto* report = dynamic_cast<ReportDialog*>(dialog);
    report->OnOK();
    label = dialog->FindWindow(wxID_OK)->GetLabel().utf8_string();
    afterStop = dialog->GetReturnCode();
    afterTick = report->IsAutoAdvancing();
    report->OnOK();
    return dialog->GetReturnCode();
  });
  frame->ShowReport("The computer moves again", "", 1, 1);
  EXPECT_EQ(label, "OK");
  EXPECT_EQ(afterStop, 0);
  EXPECT_EQ(afterTick, 0);
  frame->RestoreReportContext();
  EXPECT_FALSE(frame->reportAutoAdvance);
}

// The second call saves the first one's owner, flag and time (outer, false, 700) before setting
// its own, so a single restore brings those back, not the frame's original values.
TEST_F(FrameReportTest, NestedSequencesRestoreTheInnerSave) {
  wxWindow* outer = frame->MapView();
  frame->SetReportContext(outer, false, 700);
  frame->SetReportContext(frame, true, 300);
  EXPECT_TRUE(frame->reportAutoAdvance);
  frame->RestoreReportContext();
  EXPECT_EQ(frame->reportOwner, outer);
  EXPECT_FALSE(frame->reportAutoAdvance);
  EXPECT_EQ(frame->reportDisplayTime, 700);
  // A sequence never switches auto-advance off.
  frame->SetReportContext(frame, true, 300);
  // Asks for false while the flag is true; the flag must stay true.
  frame->SetReportContext(frame, false, 300);
  EXPECT_TRUE(frame->reportAutoAdvance);
}

// The phase report's headings fit the Command Report's width, each on its own line.
TEST_F(FrameReportTest, TheCommandReportHoldsItsHeadingsOnOneLine) {
  const std::string heading = "***** 12 units disordered out of 40 units checked *****";
  int textWidth = 0, editWidth = 0;
  DialogScript script;
  script.Then([&](wxDialog* dialog) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ReportDialog::kEditId));
    // Both widths then stay 0 and the last check fails, since 0 is not greater than 40.
    if (!edit) return wxID_OK;
    // Measured in the open dialog, with the edit's own font.
    textWidth = edit->GetTextExtent(wxString::FromUTF8(heading)).x;
    editWidth = edit->GetClientSize().x;
    return wxID_OK;
  });
  frame->ShowCommandReport(heading + "\n***** Reinforcements have arrived *****\n", 0);
  ASSERT_TRUE(script.Done());
  // Room for the edit's margins and a scroll bar besides.
  EXPECT_GT(editWidth, textWidth + 40) << "text " << textWidth << ", edit " << editWidth;
}

TEST_F(FrameReportTest, SecondCommandReportAndContinuousModeAreDropped) {
  DialogScript script;
  std::string text, title, ok;
  script.Then([&](wxDialog* dialog) {
    frame->ShowCommandReport("nested", 0);  // dropped: one is open
    return Read(&text, &title, &ok)(dialog);
  });
  frame->ShowCommandReport("Orders for the turn", 1);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(text, "Orders for the turn");
  EXPECT_EQ(title, std::string(SideName(1).c_str()) + " Command Report");

  frame->OnContinuousMode();
  EXPECT_TRUE(ApplWindow::continuousModeOn);
  // The script has no step left, so a dialog here would fail the test.
  frame->ShowCommandReport("not shown", 0);
  // The flag is static and outlives this frame; left on, it would silence Command Reports in later
  // tests.
  frame->OnContinuousMode();
  EXPECT_FALSE(ApplWindow::continuousModeOn);
  // An assertion, because the lines below index into the list.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Mode ON");
  EXPECT_EQ(ui.shown[1].text, "Mode OFF");
  EXPECT_EQ(ui.shown[1].caption, "Continuous Mode");

  // Called twice for the same reason: the second call puts the mode back. Their boxes follow the
  // two above, at 2 and 3.
  frame->OnVerboseReports();
  frame->OnVerboseReports();
  EXPECT_EQ(ui.shown[2].text, "Verbose reports ON");
  EXPECT_EQ(ui.shown[3].text, "Verbose reports OFF");
}
