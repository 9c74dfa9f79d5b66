/*
 * Drives a frame's New, Open, Save, Close and Exit commands against real files in the fixture's
 * scratch folder, then checks the line-counting stream buffer on its own. File dialogs are
 * answered by wxTEST_DIALOG, while message boxes take their replies in order from ui.answers and
 * are recorded in ui.shown. The tests then compare the file on disk, the frame's file name, its
 * dirty flag and the boxes shown, because a failed command must leave all of these consistent.
 */
#include <sys/stat.h>
#include <wx/uiaction.h>

#include "FrameFixture.h"
#include "xmfc/CountingStreamBuffer.h"

using testing::HasSubstr;

namespace {

// The second line gives columns and rows, each later line a column, row and value, and -1 ends the
// list. So "2 3 4" makes Value(2, 3) equal 4.
constexpr char kGoodGrid[] = "1\n30 20\n2 3 4\n5 6 1\n-1\n";

// Line 12 names a cell outside the 30 x 20 grid; the reader only fails at
// the end, on line 15.
const std::string kBadLineTwelve = std::string(VMK_TEST_DATA_DIR) + "/bad_line_12.grd";

using FrameCommands = FrameFixture;

TEST_F(FrameCommands, OpenReadsTheChosenDocument) {
  std::string path = PathOf("good.grd");
  WriteAll(path, kGoodGrid);
  // wxTEST_DIALOG answers the modal dialog with this path, and reports a failure if the expected
  // dialog does not appear.
  wxTEST_DIALOG(frame->OnFileOpen(), wxExpectModal<wxFileDialog>(path));
  EXPECT_EQ(std::string(frame->GetFilename().c_str()), path);
  EXPECT_EQ(std::string(frame->GetShortFileName().c_str()), "good.grd");
  EXPECT_EQ(frame->Document().Columns(), 30);
  EXPECT_EQ(frame->Document().Value(2, 3), 4);
  EXPECT_FALSE(frame->IsDirty());
  EXPECT_TRUE(ui.shown.empty()) << BoxTexts();
}

TEST_F(FrameCommands, SaveWritesAtomicallyAndSaveAsAddsTheExtension) {
  std::string path = PathOf("saved");
  // One increment of an empty cell gives value 1, so the 200 x 200 document is saved with the
  // single entry "7 8 1".
  frame->Document().Increment(7, 8);
  frame->SetDirty(true);
  wxTEST_DIALOG(frame->OnFileSave(), wxExpectModal<wxFileDialog>(path));  // no name yet: Save As
  EXPECT_EQ(std::string(frame->GetFilename().c_str()), path + ".grd");
  EXPECT_EQ(ReadAll(path + ".grd"), "1\n200 200\n7 8 1\n-1\n");
  EXPECT_FALSE(frame->IsDirty());
  frame->Document().Increment(7, 8);
  frame->SetDirty(true);
  frame->OnFileSave();  // has a name now: no dialog
  EXPECT_EQ(ReadAll(path + ".grd"), "1\n200 200\n7 8 2\n-1\n");
  // The temporary file must be gone once the save has finished.
  EXPECT_FALSE(std::filesystem::exists(path + ".grd.tmp"));
  EXPECT_TRUE(ui.shown.empty()) << BoxTexts();
}

TEST_F(FrameCommands, CancelledSaveAsWritesNothing) {
  frame->SetDirty(true);
  // The dialog still holds a path here, but its result is Cancel, so neither the name nor the
  // dirty flag may change.
  wxTEST_DIALOG(frame->OnFileSave(), wxExpectModal<wxFileDialog>(PathOf("never.grd"), wxID_CANCEL));
  EXPECT_TRUE(frame->IsDirty());
  EXPECT_FALSE(std::filesystem::exists(PathOf("never.grd")));
  EXPECT_TRUE(frame->GetFilename().IsBlank());
}

TEST_F(FrameCommands, NewEmptiesTheDocumentAfterAsking) {
  frame->SetFileName(PathOf("old.grd"));
  frame->Document().Increment(1, 1);
  frame->SetDirty(true);
  // No discards the change, so New goes on without writing old.grd.
  ui.answers = {IDNO};
  frame->OnFileNew();
  EXPECT_EQ(frame->Document().Value(1, 1), 0);
  EXPECT_TRUE(frame->GetFilename().IsBlank());
  EXPECT_FALSE(frame->IsDirty());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Do you want to save the current file?");
  EXPECT_EQ(ui.shown[0].caption, "File Has Changed");
  EXPECT_EQ(ui.shown[0].style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
}

TEST_F(FrameCommands, BadLineIsNamedAndNothingIsLeftToOverwrite) {
  std::string good = PathOf("good.grd"), bad = kBadLineTwelve;
  // The bad file is shared test data, so its text is kept to prove at the end that the failed open
  // did not alter it.
  std::string before = ReadAll(bad);
  WriteAll(good, kGoodGrid);
  frame->SetFileName(good);
  // Loads a good document directly first, so that the failed open has something to preserve.
  ASSERT_EQ(frame->ReadFile(), XCWindow::ReadResult::Read);
  wxTEST_DIALOG(frame->OnFileOpen(), wxExpectModal<wxFileDialog>(bad));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot read bad_line_12.grd: its contents are not as expected at or before line 12");
  EXPECT_EQ(ui.shown[0].caption, "File Open Error");
  // The document is still the good one, but it no longer has a file name a
  // plain Save would write to.
  EXPECT_EQ(frame->Document().Value(2, 3), 4);
  EXPECT_TRUE(frame->GetFilename().IsBlank());
  EXPECT_EQ(ReadAll(bad), before);
}

TEST_F(FrameCommands, MissingFileIsReportedAndKeepsTheCurrentName) {
  std::string good = PathOf("good.grd"), gone = PathOf("gone.grd");
  WriteAll(good, kGoodGrid);
  frame->SetFileName(good);
  frame->ReadFile();
  wxTEST_DIALOG(frame->OnFileOpen(), wxExpectModal<wxFileDialog>(gone));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot open gone.grd: the file does not exist");
  // Unlike a file with bad contents, one that cannot be opened leaves the previous name in place,
  // and a plain Save still goes to good.grd.
  EXPECT_EQ(std::string(frame->GetFilename().c_str()), good);
}

// A FIFO or folder chosen in the dialog is refused at once with its reason,
// and a planted link at the old temporary name redirects no save.
TEST_F(FrameCommands, SpecialFilesAreRefusedAndPlantedLinksRedirectNothing) {
  std::string good = PathOf("good.grd"), fifo = PathOf("fifo.grd");
  WriteAll(good, kGoodGrid);
  // Opening a FIFO for reading normally blocks until a writer appears, so a command that simply
  // opened it would hang the test here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  frame->SetFileName(good);
  frame->ReadFile();
  wxTEST_DIALOG(frame->OnFileOpen(), wxExpectModal<wxFileDialog>(fifo));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot open fifo.grd: it is not a regular file");
  EXPECT_EQ(std::string(frame->GetFilename().c_str()), good);

  const std::string victim = PathOf("victim");
  WriteAll(victim, "precious");
  // A save that opened this name for writing would follow the link and replace the victim's text.
  std::filesystem::create_symlink(victim, good + ".tmp");
  frame->SetDirty(true);
  frame->OnFileSave();
  EXPECT_EQ(ReadAll(victim), "precious");
  // The document was read from this file and not edited, so saving it gives the same text.
  EXPECT_EQ(ReadAll(good), kGoodGrid);
}

// A frame whose writer fails halfway.
class FailingWriter : public BareFrame {
 public:
  // Leaves one line in the stream before reporting failure, so a save that wrote straight into the
  // target would have destroyed its old contents.
  bool WriteDocument(std::ostream& out) override {
    out << "1\n";
    return false;
  }
};

TEST_F(FrameCommands, FailedSaveKeepsTheOldFileWhole) {
  // Replaces the fixture's frame; TearDown destroys whichever frame the member points to, so the
  // new one needs no cleanup here.
  frame->Destroy();
  frame = new FailingWriter();
  std::string path = PathOf("kept.grd");
  WriteAll(path, kGoodGrid);
  frame->SetFileName(path);
  frame->SetDirty(true);
  frame->OnFileSave();
  EXPECT_EQ(ReadAll(path), kGoodGrid);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // The frame stays dirty after a failed save, so closing it still asks about the unsaved change.
  EXPECT_TRUE(frame->IsDirty());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot save kept.grd: not every byte could be written");
  EXPECT_EQ(ui.shown[0].caption, "File Save Error");
}

// A failed save says in plain words what failed and why, from the system's
// reason; the log keeps the technical line.
TEST_F(FrameCommands, AFailedSaveSaysWhatFailedAndWhy) {
  const std::string log = PathOf("error.log");
  SetLogFilePath(LogDestination::ErrorLog, log);
  // The parent folders do not exist, so the save fails at opening. The box names just the last
  // part of the path.
  frame->SetFileName(PathOf("no/such/folder.grd"));
  frame->SetDirty(true);
  frame->OnFileSave();
  SetLogFilePath(LogDestination::ErrorLog, "");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot save folder.grd: the folder does not exist");
  EXPECT_EQ(ui.shown[0].caption, "File Save Error");
  EXPECT_EQ(ui.shown[0].style, unsigned(MB_OK | MB_ICONERROR));
  EXPECT_THAT(ReadAll(log), HasSubstr("folder.grd file open error"));
  EXPECT_TRUE(frame->IsDirty());
}

TEST_F(FrameCommands, CloseAsksWheneverChangedEvenInAReadOnlyFolder) {
  std::filesystem::path locked = folder / "locked";
  std::filesystem::create_directories(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(locked);
  frame->SetDirty(true);
  // The replies are used in order: Cancel refuses the first close, No allows the second. The third
  // call must not ask, which the final count of two boxes confirms.
  ui.answers = {IDCANCEL, IDNO};
  EXPECT_FALSE(frame->CanClose());
  EXPECT_TRUE(frame->CanClose());
  EXPECT_TRUE(frame->CanClose());  // answered No: the second close does not ask
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  std::filesystem::current_path(before);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(FrameCommands, ExitCommandClosesOnlyWhenAllowed) {
  bool destroyed = false;
  frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
    // Destroy events of child windows travel up to the frame as well, so the sender is compared
    // before the flag is set.
    if (e.GetEventObject() == frame) destroyed = true;
    e.Skip();
  });
  frame->SetDirty(true);
  ui.answers = {IDCANCEL};
  wxCommandEvent exit(wxEVT_MENU, kIdFileExit);
  frame->GetEventHandler()->ProcessEvent(exit);
  // wx deletes a top-level window later, from the event loop, so events must run before the flag
  // means anything.
  PumpFor(50);
  EXPECT_FALSE(destroyed);
  ui.answers = {IDNO};
  frame->GetEventHandler()->ProcessEvent(exit);
  PumpFor(50);
  EXPECT_TRUE(destroyed);
  // The window is gone; clearing the pointer keeps TearDown from using it.
  frame = nullptr;
  EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(FrameCommands, YesSavesBeforeClosing) {
  std::string path = PathOf("yes.grd");
  frame->SetFileName(path);
  frame->Document().Increment(0, 0);
  frame->SetDirty(true);
  ui.answers = {IDYES};
  EXPECT_TRUE(frame->CanClose());
  // The file exists as soon as CanClose returns, so the save happens inside that call.
  EXPECT_EQ(ReadAll(path), "1\n200 200\n0 0 1\n-1\n");
}

TEST_F(FrameCommands, OperationsTraceThemselvesAboveLevelZero) {
  std::string log = PathOf("engine.log"), path = PathOf("traced.grd");
  WriteAll(path, kGoodGrid);
  SetLogFilePath(LogDestination::EngineLog, log);
  // The level is a global, so it is saved here and restored before the checks.
  int level = _loglevel;
  _loglevel = 1;
  // New calls CanClose even on a clean document, which is why that method's exit line is expected
  // in the log below.
  frame->OnFileNew();
  frame->SetFileName(path);
  frame->ReadFile();
  _loglevel = level;
  ClearLogFilePaths();
  std::string text = ReadAll(log);
  for (const std::string& line :
       std::vector<std::string>{"[TRACE ID 2011] (XCWindow.cpp", "XCWindow::OnFileNew()) entering XCWindow::OnFileNew()",
        "exiting XCWindow::CanClose()", "[INFO ID 1] in XCWindow::ReadFile(), opening " + path + " for reading",
        "exiting XCWindow::ReadFile()"})
    EXPECT_THAT(text, HasSubstr(line));
  EXPECT_THAT(text, testing::Not(HasSubstr("DEBUG")));  // debug lines start above level 1
}

TEST(CountingStreamBuffer, CountsLinesAndUndoesPutBack) {
  std::istringstream file("ab\ncd\nef");
  CountingStreamBuffer counter(file.rdbuf());
  std::istream in(&counter);
  _read_error_mark = false;
  std::string word;
  in >> word;
  EXPECT_EQ(counter.Line(), 1);
  in.get();  // the line end
  EXPECT_EQ(counter.Line(), 2);
  in.unget();
  EXPECT_EQ(counter.Line(), 1);
  EXPECT_EQ(counter.Column(), 2);
  in.get();
  _read_error_mark = true;
  in >> word >> word;
  EXPECT_EQ(counter.ErrorLine(), 2);
  // The line end that was put back and read again counts once: 3 characters for "ab" and its end,
  // 3 for "cd" and its end, 2 for "ef".
  EXPECT_EQ(counter.CharactersRead(), 8u);
  in.clear();
  // Going back to the start resets both the line and the remembered error line.
  in.seekg(0);
  EXPECT_EQ(counter.Line(), 1);
  EXPECT_EQ(counter.ErrorLine(), 0);
  in >> word;
  EXPECT_EQ(word, "ab");
  in.seekg(3);
  EXPECT_TRUE(in.fail());  // only the start can be sought
  // The mark is a global, so it is cleared for later readers.
  _read_error_mark = false;
}

}  // namespace
