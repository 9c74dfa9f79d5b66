/*
 * Builds the campaign editor's window and connects commands and files to one shared campaign and
 * its tree. Menu commands pass through OnMenuCommand to RunCommand, which calls the handler for
 * each id. New and reading a file replace the campaign and then rebuild the tree through
 * RefreshAll, since the records in the tree point into the campaign. At start-up a file named on
 * the command line is read directly; otherwise the Open dialog comes up.
 */
#include "MainWindow.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include <sstream>

#include "CampaignArt.h"
#include "CampaignCommands.h"
#include "CampaignDialogs.h"
#include "addons/MessageBoxX.h"
#include "addons/UiServices.h"
#include "addons/Paths.h"
#include "addons/RegularFile.h"
#include "model/CampaignFile.h"

namespace {

constexpr const char* kDefaultSaveName = "campaign.cpd";
constexpr const char* kCampaignPattern = "*.cpd";

wxString Text(const std::string& text) { return wxString::FromUTF8(text); }

// Builds a menu from command ids, with 0 standing for a separator. Every other id needs an entry
// that FindCommandText can find, as its text is used directly. The caller owns the menu until it
// hands it to a menu bar.
wxMenu* CommandMenu(const std::vector<int>& ids) {
  auto* menu = new wxMenu;
  for (int id : ids) {
    if (id == 0) {
      menu->AppendSeparator();
      continue;
    }
    const CommandText* text = FindCommandText(id);
    menu->Append(id, text->menuText, Text(CommandPrompt(*text)));
  }
  return menu;
}

}  // namespace

MainWindow::MainWindow(const CharString& startupFile)
    : XCWindow(nullptr, kProgramCaption), startupFile(startupFile) {
  SetDirectory(kScenariosFolder);
  RegisterCampaignTemplates();
  SetIcons(ProgramIcons());
  CreateStatusBar(1);
  BuildToolBar();
  tree = new wxTreeCtrl(this, kIdTree, wxDefaultPosition, wxDefaultSize,
                        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN);
  // AssignImageList hands the list to the tree, which deletes it. It is set before the root is
  // added with an image from it.
  tree->AssignImageList(NewTreeImageList());
  // CampaignTree keeps references to the control and the campaign, so the control must exist by
  // now.
  items = std::make_unique<CampaignTree>(*tree, campaign);
  wxTreeItemId root = tree->AddRoot(kRootText, kImageRoot);
  tree->SetItemBold(root);
  tree->SelectItem(root);
  BuildMenus();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(toolBar, 0, wxEXPAND);
  sizer->Add(tree, 1, wxEXPAND);
  SetSizer(sizer);
  branching = new ViewBranchingDialog(this);

  Bind(wxEVT_MENU, &MainWindow::OnMenuCommand, this);
  // The binding covers the id range from kIdDataAdd to kIdDataCheck, so a Data command needs an id
  // within it to be enabled and disabled with the selection.
  Bind(wxEVT_UPDATE_UI, &MainWindow::OnUpdateCommand, this, kIdDataAdd, kIdDataCheck);
  Bind(wxEVT_SIZE, &MainWindow::OnSize, this);
  Bind(wxEVT_CONTEXT_MENU, &MainWindow::OnContextMenu, this);
  tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &MainWindow::OnItemRightClick, this);
  // Labels are never edited in place.
  tree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [](wxTreeEvent& event) { event.Veto(); });
  UpdateTitle();
}

// The tree's records go with the tree. A branching window that was shown
// is a child window and goes with the frame; one never shown is ours.
MainWindow::~MainWindow() {
  // The items go before the campaign is cleared, so no record outlives the object it points to.
  if (tree) tree->DeleteAllItems();
  if (!branching->IsCreated()) delete branching;
  campaign.Clear();
}

void MainWindow::BuildMenus() {
  auto* bar = new wxMenuBar;
  bar->Append(CommandMenu({kIdFileNew, kIdFileOpen, kIdFileSave, kIdFileSaveAs, 0, kIdFileExit}), "&File");
  bar->Append(CommandMenu(DataCommands()), "&Data");
  bar->Append(CommandMenu({kIdHelpContents, kIdHelpAbout}), "&Help");
  SetMenuBar(bar);
}

void MainWindow::BuildToolBar() {
  toolBar = new XCDrawnToolBar(ToolButtonStrip(),
                               std::array<wxColour, 3>{*wxWHITE, wxColour(254, 254, 254), wxColour(128, 128, 128)});
  toolBar->Create(this);
  const std::vector<unsigned>& buttons = ToolBarButtons();
  toolBar->SetButtons(buttons.data(), static_cast<int>(buttons.size()));
  for (unsigned id : buttons) {
    // An id of 0 has no command behind it and gets no help text.
    if (const CommandText* text = id ? FindCommandText(static_cast<int>(id)) : nullptr)
      toolBar->SetButtonHelp(id, Text(CommandToolTip(*text)), Text(CommandPrompt(*text)));
  }
}

void MainWindow::OnSize(wxSizeEvent& event) {
  // The toolbar is wrapped to the new width before Skip lets the default handling lay out the
  // sizer, so the tree gets the height that the wrapped rows leave.
  if (toolBar) toolBar->WrapToWidth(GetClientSize().x);
  event.Skip();
}

void MainWindow::OnContextMenu(wxContextMenuEvent& event) {
  std::vector<int> ids = DataCommands();
  wxMenu* menu = CommandMenu(ids);
  // A menu opened from the keyboard carries no position. wxDefaultPosition is then passed on as it
  // is, because converting it would give a meaningless point; a real position is in screen
  // coordinates and PopupMenu wants client ones.
  wxPoint where = event.GetPosition() == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(event.GetPosition());
  PopupMenu(menu, where);
  // A popup menu belongs to no menu bar, so it is deleted here once PopupMenu returns.
  delete menu;
}

// A right click acts on the item under the pointer, as users expect.
void MainWindow::OnItemRightClick(wxTreeEvent& event) {
  // The item is selected before the event goes on, so the context menu's commands are judged and
  // run on it.
  if (event.GetItem().IsOk()) tree->SelectItem(event.GetItem());
  event.Skip();
}

void MainWindow::OnMenuCommand(wxCommandEvent& event) {
  int id = event.GetId();
  // The handler is bound without an id and so sees every menu event. Those that are not commands
  // of this editor are passed on.
  if (!FindCommandText(id)) {
    event.Skip();
    return;
  }
  RunCommand(id);
}

void MainWindow::OnUpdateCommand(wxUpdateUIEvent& event) { event.Enable(IsCommandEnabled(event.GetId())); }

void MainWindow::RunCommand(int id) {
  switch (id) {
    case kIdFileNew: OnFileNew(); break;
    case kIdFileOpen: OnFileOpen(); break;
    case kIdFileSave: OnFileSave(); break;
    case kIdFileSaveAs: OnFileSaveAs(); break;
    case kIdFileExit: OnFileExit(); break;
    case kIdHelpContents: OpenCampaignManual(); break;
    case kIdHelpAbout:
      // The version shown is the date on which this source file was compiled.
      MessageBoxX(std::string(kProgramCaption) + ", Version " + __DATE__, "About Corvane Campaign Editor", MB_OK);
      break;
    case kIdDataAdd: OnAdd(); break;
    case kIdDataEdit: OnEdit(); break;
    case kIdDataDelete: OnDelete(); break;
    case kIdDataRaise: OnRaise(); break;
    case kIdDataLower: OnLower(); break;
    case kIdDataGoto: OnGoto(); break;
    case kIdDataBranching: OnViewBranching(); break;
    case kIdDataCheck: OnCheckExpectedValues(); break;
    default: break;
  }
}

void MainWindow::NewDocument() {
  campaign.Clear();
  RefreshAll();
}

bool MainWindow::ReadDocument(std::istream& in, const CharString&) {
  campaign.Read(in);
  // fail() stays false when only the end of the file was reached, so a file that stops right after
  // its last value still counts as read.
  bool read = !in.fail();
  // The reader keeps the old campaign on failure; the window shows none.
  if (read) CheckCampaign(campaign, false);
  else campaign.Clear();
  RefreshAll();
  return read;
}

bool MainWindow::WriteDocument(std::ostream& out) {
  UpdateTitle();
  campaign.Write(out);
  return !out.fail();
}

void MainWindow::GetOpenFileData(XCData& data) {
  data.flags = kOfnHideReadOnly | kOfnFileMustExist;
  data.SetFilter(kCampaignFilter);
  data.SetDefaultExtension(kCampaignExtension);
  data.SetFileName(kCampaignPattern);
  data.SetFolder(kScenariosFolder);
}

void MainWindow::GetSaveFileData(XCData& data) {
  data.flags = kOfnHideReadOnly | kOfnOverwritePrompt;
  data.SetFilter(kCampaignFilter);
  data.SetDefaultExtension(kCampaignExtension);
  // The proposed name includes the folder, for example "Scenarios/campaign.cpd".
  data.SetFileName(std::string(kScenariosFolder) + "/" + kDefaultSaveName);
  data.SetFolder(kScenariosFolder);
}

void MainWindow::RefreshAll() {
  items->BuildTree();
  UpdateTitle();
  // The former selection went with the old items, so the root is selected and the Data commands
  // have an item to act on.
  tree->SelectItem(tree->GetRootItem());
}

void MainWindow::UpdateTitle() { ShowCaptionAndPath(kProgramCaption); }

void MainWindow::StartUp() {
  if (startupFile.Length() != 0) {
    OpenStartupFile();
    return;
  }
  SetDirectory(kScenariosFolder);
  OnFileOpen();
}

void MainWindow::OpenStartupFile() {
  _filename = startupFile;
  // Only a regular file: a FIFO named on the command line would stall the start.
  std::string text;
  if (ReadRegularFile(startupFile.c_str(), text) != FileReadResult::Read) {
    MessageBoxX("Error opening file", "File Open Error", MB_OK | MB_ICONWARNING);
    return;
  }
  // The text is already in memory, so the same ReadDocument that serves the Open command can parse
  // it from a string stream.
  std::istringstream file(std::move(text));
  if (!ReadDocument(file, startupFile)) {
    // The half-read file keeps no name that a later Save would write over.
    _filename = "";
    UpdateTitle();
    MessageBoxX("Error reading file", "File Read Error", MB_OK | MB_ICONWARNING);
    return;
  }
  // Reached only after a good read: the campaign now matches the file, so there is nothing to
  // save.
  dirty = false;
  UpdateTitle();
}
