#pragma once
// The bare frame: the window library's frame with a grid document, its
// scrolled view, a drawn toolbar, a remembered note dialog and the File
// commands New, Open, Save, Save As and Exit. It is the seed of the editors'
// frames and the library's own test bed.

#include <string>

#include "GridDocument.h"
#include "xmfc/CSmartDialog.h"
#include "xmfc/XCDrawnToolBar.h"
#include "xmfc/XCWindow.h"

class GridView;

// Command ids, as the programs number them.
enum BareFrameCommand : int {
  kIdFileNew = 101,
  kIdFileOpen = 102,
  kIdFileSave = 103,
  kIdFileSaveAs = 104,
  kIdFileExit = 108,
  kIdNote = 2001,
  kIdEdgeScroll = 2002,
  kIdClearSettings = 40001,
};

// The dialog templates of the bare frame.
void RegisterBareFrameTemplates();

// A remembered, resizable dialog holding a free text.
class NoteDialog : public CSmartDialog {
 public:
  static constexpr int kIdText = 1002;
  NoteDialog(wxWindow* parent, const std::string& text);
  bool OnInitDialog() override;
  void OnOK() override;
  const std::string& Text() const { return text; }

 private:
  std::string text;
};

class BareFrame : public XCWindow {
 public:
  explicit BareFrame(const wxString& title = "xcframe");

  void NewDocument() override;
  bool ReadDocument(std::istream& in, const CharString& path) override;
  bool WriteDocument(std::ostream& out) override;
  void GetOpenFileData(XCData& data) override;
  void GetSaveFileData(XCData& data) override;

  GridDocument& Document() { return document; }
  GridView& View() { return *view; }
  XCDrawnToolBar& ToolBar() { return *toolBar; }
  const std::string& Note() const { return note; }

  static const char* const kClearSettingsText;

 private:
  void OnNote(wxCommandEvent& event);
  void OnEdgeScroll(wxCommandEvent& event);
  void OnClearSettings(wxCommandEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnCellClicked(int column, int row);
  void ShowTitle();

  GridDocument document;
  GridView* view = nullptr;
  XCDrawnToolBar* toolBar = nullptr;
  std::string note;

  wxDECLARE_EVENT_TABLE();
};
