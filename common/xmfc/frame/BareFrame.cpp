/*
 * Builds the main window around one grid document and connects its menu, toolbar and view to it.
 * File commands go to the base class's handlers, for which the overrides here supply the
 * document's reading, writing and file dialog settings. A click in the view comes back through a
 * callback, changes the document and redraws that one cell. The note and the settings commands
 * work apart from the document.
 */
#include "BareFrame.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "GridView.h"
#include "addons/MessageBoxX.h"
#include "addons/UiServices.h"
#include "xmfc/CommandIds.h"

namespace {

const DialogTemplate kNoteTemplate{
    "NOTEDIALOG",
    "Note",
    360,
    220,
    kDialogCaption | kDialogResizable,
    {
        {1001, ControlKind::Label, "Note:", 10, 10, 100, 20},
        {NoteDialog::kIdText, ControlKind::MultiLineEdit, "", 10, 34, 340, 130},
        {1, ControlKind::DefaultButton, "OK", 180, 180, 80, 30},
        {2, ControlKind::Button, "Cancel", 270, 180, 80, 30},
    }};

// The edit grows with the dialog; the buttons keep to the bottom right.
const std::vector<LayoutEntry> kNoteLayout{
    {1001, 8 | 1, 0},
    {NoteDialog::kIdText, 8 | 1, 1 | 2},
    {1, 4 | 2, 0},
    {2, 4 | 2, 0},
};

// The 0 entry has no picture: the strip holds three, one for each real command.
const unsigned kToolBarButtons[] = {kIdFileNew, kIdFileOpen, 0, kIdFileSave};
constexpr int kToolImage = 24;

// The toolbar's image strip: a plain symbol per button, the pressed row darker.
wxBitmap ToolStrip() {
  wxBitmap strip(kToolImage * 3, kToolImage * 2);
  wxMemoryDC dc(strip);
  const wxColour faces[2] = {wxColour(210, 210, 200), wxColour(150, 150, 140)};
  const wxColour marks[3] = {*wxWHITE, wxColour(230, 190, 60), wxColour(60, 90, 200)};
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 3; ++i) {
      int x = i * kToolImage, y = row * kToolImage;
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(wxBrush(faces[row]));
      dc.DrawRectangle(x, y, kToolImage, kToolImage);
      dc.SetBrush(wxBrush(marks[i]));
      // The mark is 12 by 14 pixels, leaving 6 at the sides and 5 above and below.
      dc.DrawRectangle(x + 6, y + 5, kToolImage - 12, kToolImage - 10);
    }
  }
  // The bitmap has to leave the DC before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return strip;
}

}  // namespace

void RegisterBareFrameTemplates() { RegisterDialogTemplates({kNoteTemplate}); }

NoteDialog::NoteDialog(wxWindow* parent, const std::string& text)
    : CSmartDialog("NOTEDIALOG", parent, 0.3f, 0.5f, kRememberPosition | kRememberSize), text(text) {}

bool NoteDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddLayoutItems(kNoteLayout, 0);
  // ChangeValue sets the text without sending a change event.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(kIdText))) edit->ChangeValue(wxString::FromUTF8(text));
  return true;
}

void NoteDialog::OnOK() {
  // Taken before the base class handles OK, so Text() is current when DoModal returns. After
  // Cancel it still holds the text passed in.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(kIdText))) text = edit->GetValue().utf8_string();
  CSmartDialog::OnOK();
}

const char* const BareFrame::kClearSettingsText =
    "Are you sure? This will clear all of your existing settings and reset the saved position and sizes of all "
    "dialog windows.";

// The clear command's id goes through WxCommandId both here and in the menu; if only one place
// mapped it, the command would not arrive.
wxBEGIN_EVENT_TABLE(BareFrame, XCWindow)
  EVT_MENU(kIdFileNew, XCWindow::OnFileNewCommand)
  EVT_MENU(kIdFileOpen, XCWindow::OnFileOpenCommand)
  EVT_MENU(kIdFileSave, XCWindow::OnFileSaveCommand)
  EVT_MENU(kIdFileSaveAs, XCWindow::OnFileSaveAsCommand)
  EVT_MENU(kIdFileExit, XCWindow::OnFileExitCommand)
  EVT_MENU(kIdNote, BareFrame::OnNote)
  EVT_MENU(kIdEdgeScroll, BareFrame::OnEdgeScroll)
  EVT_MENU(WxCommandId(kIdClearSettings), BareFrame::OnClearSettings)
  EVT_ACTIVATE(BareFrame::OnActivate)
wxEND_EVENT_TABLE()

BareFrame::BareFrame(const wxString& title) : XCWindow(nullptr, title) {
  // The note dialog is created by template name, so its template is registered before the menu can
  // open it.
  RegisterBareFrameTemplates();
  auto* file = new wxMenu;
  file->Append(kIdFileNew, "&New...");
  file->Append(kIdFileOpen, "&Open...");
  file->Append(kIdFileSave, "&Save");
  file->Append(kIdFileSaveAs, "Save &As...");
  file->AppendSeparator();
  file->Append(kIdFileExit, "E&xit");
  auto* viewMenu = new wxMenu;
  viewMenu->Append(kIdNote, "&Note...");
  viewMenu->AppendCheckItem(kIdEdgeScroll, "&Edge Scrolling");
  auto* settings = new wxMenu;
  settings->Append(WxCommandId(kIdClearSettings), "Clear Settings...");
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(viewMenu, "&View");
  bar->Append(settings, "&Settings");
  SetMenuBar(bar);
  CreateStatusBar();

  toolBar = new XCDrawnToolBar(ToolStrip());
  toolBar->Create(this);
  toolBar->SetButtons(kToolBarButtons, static_cast<int>(std::size(kToolBarButtons)));
  // The view keeps a reference to the document member, not a copy, so both must stay in place
  // together.
  view = new GridView(this, document);
  view->onCellClicked = [this](int column, int row) { OnCellClicked(column, row); };
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Proportion 0 keeps the toolbar at its own height, and the view takes all the rest.
  sizer->Add(toolBar, 0, wxEXPAND);
  sizer->Add(view, 1, wxEXPAND);
  SetSizer(sizer);
  SetSize(1024, 768);
  ShowTitle();
}

void BareFrame::ShowTitle() {
  // "a.grd" gives "a.grd - xcframe"; an empty name gives "Untitled - xcframe".
  SetTitle(wxString::FromUTF8(fileName.Length() ? fileName.c_str() : "Untitled") + " - xcframe");
}

void BareFrame::NewDocument() {
  // Assigned into the existing object, because the view refers to it.
  document = GridDocument();
  view->ResetView();
  ShowTitle();
}

bool BareFrame::ReadDocument(std::istream& in, const CharString&) {
  // A failed read leaves the old document in place, so the view then shows that one again.
  bool read = document.Read(in);
  view->ResetView();
  ShowTitle();
  return read;
}

bool BareFrame::WriteDocument(std::ostream& out) {
  bool written = document.Write(out);
  ShowTitle();
  return written;
}

void BareFrame::GetOpenFileData(XCData& data) {
  data.flags = kOfnHideReadOnly | kOfnPathMustExist | kOfnFileMustExist;
  data.SetFilter("Grid Files (*.grd)|*.grd|");
  data.SetDefaultExtension("grd");
  data.SetFolder(directory.c_str());
}

void BareFrame::GetSaveFileData(XCData& data) {
  // Saving may name a new file, so unlike opening it does not demand an existing one, but it asks
  // before overwriting.
  data.flags = kOfnHideReadOnly | kOfnOverwritePrompt | kOfnNoChangeDir;
  data.SetFilter("Grid Files (*.grd)|*.grd|");
  data.SetDefaultExtension("grd");
  data.SetFolder(directory.c_str());
  data.SetFileName(fileName.c_str());
}

void BareFrame::OnCellClicked(int column, int row) {
  // A cell outside the grid changes nothing, so the document is not marked dirty.
  if (!document.Increment(column, row)) return;
  dirty = true;
  view->DrawCell(column, row);
  SetStatusText(wxString::Format("Cell (%d, %d): %d", column, row, document.Value(column, row)));
}

void BareFrame::OnNote(wxCommandEvent&) {
  NoteDialog dialog(this, note);
  // The note lives in the frame and is not written with the document, so dirty is left alone.
  if (dialog.DoModal() == IDOK) note = dialog.Text();
}

void BareFrame::OnEdgeScroll(wxCommandEvent& event) { view->SetEdgeScroll(event.IsChecked()); }

void BareFrame::OnClearSettings(wxCommandEvent&) {
  if (MessageBoxX(kClearSettingsText, "Clear Settings", MB_YESNO | MB_ICONQUESTION) == IDYES) ClearDialogPreferences();
}

void BareFrame::OnActivate(wxActivateEvent& event) {
  // Skipping lets the default activation handling run too.
  event.Skip();
  // The view is null until the constructor has made it, and an activation may come earlier.
  if (view) view->SetAppInactive(!event.GetActive());
}
