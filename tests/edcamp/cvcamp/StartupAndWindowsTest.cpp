/*
 * Runs the campaign editor's start-up, file opening and branching window against scripted boxes
 * and dialogs, and paints the situation list into bitmaps. The start-up tests write their files,
 * call Open, queue a dialog answer where one is needed, call StartUp, and then compare the
 * recorded boxes, the tree and the file name. Boxes and window belong to the fixture, so a test
 * that starts a second editor first destroys the old window, drops its pointer and clears boxes
 * already counted. The drawing test builds a frame of its own and needs a display.
 */
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include "BranchingPaths.h"
#include "CampaignArt.h"
#include "CampaignBuilder.h"
#include "CampaignCommands.h"
#include "EditorFixture.h"
#include "SituationList.h"
#include "Base/Title.h"
#include "addons/Registry.h"
#include "addons/Startup.h"
#include "common/xmfc/PixelTools.h"

namespace {

// A branch whose 2 by 2 matrix [[1, 2], [3, 4]] has a saddle point at row 2, column 1.
const char* const kSaddleCampaign =
    "CampaignData: Saddle\n    m\n    d\n\n"
    "Branch: FIRST First\n    m\n    t\n\n"
    "SideA: a1\n    m\n    \n\nSideA: a2\n    m\n    \n\n"
    "SideB: b1\n    m\n    \n\nSideB: b2\n    m\n    \n\n"
    "Outcome:\n"
    "s.scn/ 1 FIRST FIRST FIRST FIRST FIRST\n    \n\n    \n\n"
    "s.scn/ 2 FIRST FIRST FIRST FIRST FIRST\n    \n\n    \n\n"
    "s.scn/ 3 FIRST FIRST FIRST FIRST FIRST\n    \n\n    \n\n"
    "s.scn/ 4 FIRST FIRST FIRST FIRST FIRST\n    \n\n    \n\n";

using StartupEditor = EditorFixture;

TEST_F(StartupEditor, SaddlePointWarningComesBeforeTheTree) {
  WriteAll(PathOf("Scenarios/saddle.cpd"), kSaddleCampaign);
  Open("Scenarios/saddle.cpd");
  // Starting from 0, a final value of 1 also proves that the hook ran.
  size_t itemsDuringBox = 0;
  ui.onBox = [&] { itemsDuringBox = window->Tree().GetCount(); };
  window->StartUp();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Campaign Data Warning");
  EXPECT_EQ(ui.shown[0].text, "Situation has saddle point: FIRST");
  EXPECT_EQ(itemsDuringBox, 1u);  // only the root stood while the box was up
  EXPECT_GT(window->Tree().GetCount(), 20u);
  EXPECT_EQ(TextAt({0, 1, 1}), "B2 (100%) b2");
  EXPECT_EQ(TextAt({0, 1, 0}), "B1 ( 0%) b1");
  EXPECT_EQ(window->GetTitle().utf8_string(), "Corvane Campaign Editor - Scenarios/saddle.cpd");
}

TEST_F(StartupEditor, WithoutACommandLineFileOpenStartsInScenarios) {
  Open();
  std::string folder;
  // StartUp opens the dialog by itself when no file was given, so the answer must be waiting
  // before the call; folder receives the place where the dialog began.
  dialogs.Then(ChooseFile("", &folder));
  window->StartUp();
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(folder, (home / "Scenarios").string());
  EXPECT_EQ(Outline(), std::vector<std::string>{"Full Campaign #0"});
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(StartupEditor, CommandLineOpensItsFileOrSaysWhy) {
  WriteAll(PathOf("Scenarios/good.cpd"), "CampaignData: Good\n    m\n    d\n\nTerminal: END The End\n    m\n    t\n\n");
  // One target of this outcome is NOWHERE, a name no situation in the file has. The terminal
  // before it is well formed, so an empty campaign afterwards shows that nothing read earlier was
  // kept.
  WriteAll(PathOf("Scenarios/bad.cpd"), "CampaignData: Bad\n    m\n    d\n\nTerminal: END The End\n    m\n    t\n\n"
                                        "Branch: B x\n    m\n    t\n\nSideA: a\n    m\n    \n\nSideB: b\n    m\n    \n\n"
                                        "Outcome:\ns.scn/ 0 NOWHERE B B B B\n    \n\n    \n\n");
  // Empty arguments are dropped, the rest are joined by a space, and quotation marks stay in the
  // name.
  EXPECT_EQ(CommandLineFile({}), "");
  EXPECT_EQ(CommandLineFile({"", "", "Scenarios/good.cpd"}), "Scenarios/good.cpd");
  EXPECT_EQ(CommandLineFile({"\"Scenarios/good.cpd\""}), "\"Scenarios/good.cpd\"");
  EXPECT_EQ(CommandLineFile({"My", "Campaign.cpd"}), "My Campaign.cpd");

  Open(CommandLineFile({"", "Scenarios/good.cpd"}).c_str());
  window->StartUp();
  EXPECT_EQ(TextAt({0}), "The End (END)");
  EXPECT_TRUE(ui.shown.empty());

  // A good campaign, then a quoted name: the box, the name kept, nothing read.
  window->Destroy();
  // Destroy only schedules the deletion of a top-level window, so the pointer is dropped here
  // before Open makes the next one.
  window = nullptr;
  Open(CommandLineFile({"\"Scenarios/good.cpd\""}).c_str());
  window->StartUp();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Error opening file");
  EXPECT_EQ(ui.shown[0].caption, "File Open Error");
  EXPECT_EQ(window->GetFilename(), "\"Scenarios/good.cpd\"");

  // A file that fails to read leaves an empty campaign and no name to save over.
  window->Destroy();
  window = nullptr;
  ui.shown.clear();
  Open("Scenarios/bad.cpd");
  window->StartUp();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Error reading file");
  EXPECT_EQ(ui.shown[0].caption, "File Read Error");
  EXPECT_EQ(Outline(), std::vector<std::string>{"Full Campaign #0"});
  EXPECT_EQ(window->GetFilename(), "");
  EXPECT_EQ(window->Campaign().situations.Count(), 0);

  // The same through File Open after a good campaign was shown.
  dialogs.Then(ChooseFile(PathOf("Scenarios/good.cpd")));
  // The good file is shown first so that the failed read has a campaign, a tree and a name to
  // clear.
  window->OnFileOpen();
  EXPECT_EQ(TextAt({0}), "The End (END)");
  ui.shown.clear();
  dialogs.Then(ChooseFile(PathOf("Scenarios/bad.cpd")));
  window->OnFileOpen();
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(Outline(), std::vector<std::string>{"Full Campaign #0"});
  EXPECT_EQ(window->GetFilename(), "");
  EXPECT_EQ(ReadAll(PathOf("Scenarios/bad.cpd")).substr(0, 17), "CampaignData: Bad");
}

TEST_F(StartupEditor, NeedsTheGameProgramInItsHomeFolder) {
  EXPECT_FALSE(FindInstalledTitle());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot determine main program in this directory");
  EXPECT_EQ(ui.shown[0].caption, "Configuration Error");
  // An empty file called vmk is enough for the second call: its presence counts, not its content.
  // The box count staying at one shows that success puts up no message.
  WriteAll(PathOf("vmk"), "");
  EXPECT_TRUE(FindInstalledTitle());
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(StartupEditor, BranchingWindowShowsPathsAndKeepsItsPlace) {
  Open();
  CampaignData& campaign = window->Campaign();
  campaign.title = "Paths";
  std::vector<BranchSituation*> branches;
  for (int k = 0; k < 30; ++k) branches.push_back(AddBranch(campaign, "B" + std::to_string(k)));
  TerminalSituation* end = AddTerminal(campaign, "END");
  // Each branch leads one and two places on, so the ways to the end add up like Fibonacci numbers:
  // 2 from B29, 3 from B28, 5 from B27, and over two million from B0. That runs far past the cap
  // on tree items. The casts give both arms of each conditional a common pointer type.
  for (int k = 0; k < 30; ++k)
    LeadTo(*branches[k], {k + 1 < 30 ? branches[k + 1] : static_cast<Situation*>(end),
                          k + 2 < 30 ? branches[k + 2] : static_cast<Situation*>(end)});
  window->RefreshAll();
  Select({});
  window->RunCommand(kIdDataBranching);
  ViewBranchingDialog& paths = window->Branching();
  EXPECT_TRUE(paths.IsShown());
  EXPECT_EQ(paths.GetTitle(), "Situation Window");
  wxTreeCtrl& tree = *paths.Tree();
  EXPECT_EQ(tree.GetCount(), kBranchingItemCap + 1);
  EXPECT_EQ(tree.GetItemText(tree.GetLastChild(tree.GetRootItem())), "*** TRUNCATED ***");
  EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Paths");

  // Closing keeps the place; the owner moving does not bring it back.
  paths.Move(30, 40);
  wxCloseEvent close(wxEVT_CLOSE_WINDOW);
  // Closing hides the window and keeps the object, which is why paths can still be used below.
  paths.ProcessWindowEvent(close);
  EXPECT_FALSE(paths.IsShown());
  EXPECT_EQ(ReadRegistryInt("DialogPreferences", "VIEWBRANCHINGDIALOG_POS_SAVED", 0), 1);
  int savedX = ReadRegistryInt("DialogPreferences", "VIEWBRANCHINGDIALOG_POS_X", -1);
  // The saved place is compared with where the window really is, not with 30, since a window
  // manager may put it elsewhere.
  EXPECT_EQ(savedX, paths.GetPosition().x);
  window->Move(150, 120);
  PumpFor(30);
  EXPECT_FALSE(paths.IsShown());
  window->RunCommand(kIdDataBranching);
  EXPECT_TRUE(paths.IsShown());
  EXPECT_EQ(paths.GetPosition().x, savedX);
}

// Paints one item of a situation list into a bitmap.
wxImage PaintedItem(SituationList& list, size_t index, bool focused, bool selected) {
  wxBitmap bitmap(200, list.ItemHeight(), 24);
  wxMemoryDC dc(bitmap);
  // The ground is pure white because HasInkIn counts every other colour as ink.
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  list.PaintItem(dc, wxRect(0, 0, 200, list.ItemHeight()), index, focused, selected);
  // The bitmap has to leave the memory DC before its pixels are read.
  dc.SelectObject(wxNullBitmap);
  return bitmap.ConvertToImage();
}

// Tells whether the columns from left up to but not including right hold a pixel, at any height,
// that is not pure white.
bool HasInkIn(const wxImage& image, int left, int right) {
  for (int x = left; x < right; ++x)
    for (int y = 0; y < image.GetHeight(); ++y)
      if (RgbAt(image, x, y) != 0xFFFFFF) return true;
  return false;
}

TEST(SituationListDrawing, IconIndentFocusAndSelection) {
  REQUIRE_DISPLAY();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "list");
  auto* list = new SituationList;
  list->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
  list->SetBackgroundColour(*wxWHITE);
  list->SetForegroundColour(*wxBLACK);
  CampaignData campaign;
  BranchSituation* branch = AddBranch(campaign, "B");
  TerminalSituation* terminal = AddTerminal(campaign, "T");
  list->AppendSituation(branch);
  list->AppendSituation(terminal);
  list->Append("No situation", nullptr);

  wxImage strip = TreeImageStrip().ConvertToImage();
  // The desktop's dialog font at its own size, not the classic 11 pixels.
  EXPECT_GT(list->ItemHeight(), SituationList::kItemHeight);
  EXPECT_EQ(list->ItemFont().GetPointSize(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
  wxImage plain = PaintedItem(*list, 0, false, false);
  // The branch image (4) at x 2, centred in the item.
  const int top = list->ItemHeight() / 2 - kTreeImageHeight / 2;
  for (int x = 0; x < kTreeImageWidth; ++x)
    for (int y = 0; y < kTreeImageHeight; ++y)
      ASSERT_EQ(RgbAt(plain, 2 + x, top + y), RgbAt(strip, kImageBranch * kTreeImageWidth + x, y)) << x << "," << y;
  EXPECT_FALSE(HasInkIn(plain, 17, 22));  // the gap before the text
  EXPECT_TRUE(HasInkIn(plain, 22, 200));  // the text
  wxImage end = PaintedItem(*list, 1, false, false);
  EXPECT_EQ(RgbAt(end, 2 + 7, top + 6), RgbAt(strip, kImageTerminal * kTreeImageWidth + 7, 6));
  // No situation: no icon and no indent, the text starts at the left edge.
  wxImage bare = PaintedItem(*list, 2, false, false);
  EXPECT_TRUE(HasInkIn(bare, 0, 8));

  // Focus dots and the selection cover only what lies right of the icon; the
  // selection takes the desktop's colour, not an inversion to near-black.
  wxImage focused = PaintedItem(*list, 0, true, false);
  // Neighbouring pixels on the top edge are black and white, which tells a dotted frame from a
  // solid one; column 20, in the gap, must look as it does without focus.
  EXPECT_EQ(RgbAt(focused, 22, 0), 0x000000u);
  EXPECT_EQ(RgbAt(focused, 23, 0), 0xFFFFFFu);
  EXPECT_EQ(RgbAt(focused, 20, 0), RgbAt(plain, 20, 0));
  wxImage selected = PaintedItem(*list, 0, false, true);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  // Packed with red in the high byte, then green, then blue, to match the values RgbAt returns.
  const uint32_t highlightRgb = (uint32_t(highlight.Red()) << 16) | (uint32_t(highlight.Green()) << 8) | highlight.Blue();
  EXPECT_EQ(RgbAt(selected, 20, 1), 0xFFFFFFu);  // the gap left of the text stays white
  // Column 199 is the last one, beyond the short text, so it shows the plain selection colour.
  EXPECT_EQ(RgbAt(selected, 199, 1), highlightRgb);
  EXPECT_NE(highlightRgb, 0x000000u);
  EXPECT_EQ(RgbAt(selected, 2 + 7, top + 6), RgbAt(plain, 2 + 7, top + 6));
  frame->Destroy();
  // The frame, and the list as its child, are deleted from the event loop, so it gets a moment to
  // do that inside the test.
  PumpFor(10);
}

}  // namespace
