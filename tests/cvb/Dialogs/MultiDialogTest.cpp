// The multi-player window on the bundled battle: each side's players and
// organisations, the marks of the players holding them, the choices and
// their callbacks, Assign's refusals, and how a player's row is drawn (the
// Commander bold, a done player red).

#include "cvb/Dialogs/MultiDialog.h"

#include <wx/dcmemory.h>

#include <vector>

#include "PlayModeDialogFixture.h"
#include "Units/OrderOfBattle/Item.h"
#include "view/ArtLayoutUnits.h"

namespace {

// Gives the tests a roster whose marks can be worked out by hand: Anna and Bert on side A, Cleo on
// side B, and one side A formation that is left without a holder.
class MultiDialogTest : public PlayModeDialogTest {
 protected:
  void SetUp() override {
    PlayModeDialogTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to stop by itself
    // before it touches the game.
    if (IsSkipped()) return;
    for (auto* node = game->orderOfBattle.items.first; node; node = node->next) {
      Item* item = node->value;
      const int side = NationSide(item->nation);
      // The array has two entries, so items of any other side are left out instead of being used
      // as an index.
      if (side == 0 || side == 1) topLevel[side].push_back(item);
      // The kind is tested before the cast because static_cast checks nothing; children are read
      // from items of kind 4 or lower.
      if (side == 0 && item->Kind() <= 4) {
        for (auto* child = static_cast<CompoundItem*>(item)->children.first; child; child = child->next)
          if (child->value->Kind() <= 4) sideAFormations.push_back(child->value);
      }
    }
    ASSERT_FALSE(topLevel[0].empty());
    ASSERT_FALSE(topLevel[1].empty());
    // Bert holds the first formation; the second starts free and goes to Dora when she joins.
    ASSERT_GE(sideAFormations.size(), 2u);
    roster[0] = {{"Anna", 0, Held(topLevel[0])}, {"Bert", 0, {sideAFormations[0]}}};
    roster[1] = {{"Cleo", 0, Held(topLevel[1])}};
  }
  void TearDown() override {
    // The pointer is null if SetUp was skipped or a test has already deleted the dialog.
    if (dialog) dialog->Destroy();
    PlayModeDialogTest::TearDown();
  }

  // A vector of Item* does not convert to a vector of const Item*, so the pointers are copied
  // through the iterator range.
  static std::vector<const Item*> Held(const std::vector<Item*>& items) { return {items.begin(), items.end()}; }

  MultiDialog* Open() {
    // The first callback records each reported organisation, null included; the other four stay
    // empty.
    dialog = new MultiDialog(game.get(), {[this](Item* item) { chosen.push_back(item); }, {}, {}, {}, {}});
    // The players are set before the window is created, so the dialog has to keep them until its
    // lists and trees exist.
    dialog->SetPlayers(roster);
    EXPECT_TRUE(dialog->Create(frame));
    return dialog;
  }

  // The image a shown organisation carries, chosen or not.
  int ImageOf(int side, const Item* item) const {
    PlayerTree* tree = dialog->Tree(side);
    const wxTreeItemId id = tree->FindItem(item);
    // An item the tree does not show gives -99, which makes the caller's comparison fail without
    // asking the tree about an invalid id.
    if (!id.IsOk()) return -99;
    EXPECT_EQ(tree->GetItemImage(id, wxTreeItemIcon_Selected), tree->GetItemImage(id)) << item->name.c_str();
    return tree->GetItemImage(id);
  }
  bool Shows(int side, const Item* item) const { return dialog->Tree(side)->FindItem(item).IsOk(); }

  std::vector<Item*> topLevel[2];
  std::vector<Item*> sideAFormations;
  PlayerRoster roster;
  MultiDialog* dialog = nullptr;
  std::vector<Item*> chosen;
};

TEST_F(MultiDialogTest, OpensWithEachSidesPlayersAndOrganisationsMarkedByTheirHoldersPosition) {
  Open();
  EXPECT_EQ(dialog->GetTitle(), "Multi-Player Dialog");
  EXPECT_EQ(dialog->GetName(), "MultiDialog");
  const std::string sideA = SideName(0).c_str(), sideB = SideName(1).c_str();
  EXPECT_EQ(Text(dialog, MultiDialog::kSideAPlayersLabel), sideA + " Players");
  EXPECT_EQ(Text(dialog, MultiDialog::kSideAAssignmentsLabel), sideA + " Assignments");
  EXPECT_EQ(Text(dialog, MultiDialog::kSideBPlayersLabel), sideB + " Players");
  EXPECT_EQ(Text(dialog, MultiDialog::kSideBAssignmentsLabel), sideB + " Assignments");
  EXPECT_EQ(dialog->List(0)->Name(1), "Bert");
  EXPECT_EQ(dialog->List(1)->EntryCount(), 1u);
  EXPECT_EQ(dialog->Tree(0)->GetItemText(dialog->Tree(0)->GetRootItem()), "Available Organizations");

  // Each tree shows its own side only.
  EXPECT_TRUE(Shows(0, topLevel[0][0]));
  EXPECT_FALSE(Shows(0, topLevel[1][0]));
  EXPECT_TRUE(Shows(1, topLevel[1][0]));
  EXPECT_FALSE(Shows(1, topLevel[0][0]));
  // A mark is the holder's row plus one: Anna in row 0 gives 1, Bert in row 1 gives 2.
  EXPECT_EQ(ImageOf(0, topLevel[0][0]), 1);
  EXPECT_EQ(ImageOf(0, sideAFormations[0]), 2);
  // Anna holds the organisation directly above this formation, yet it counts as unheld: a mark
  // does not pass down to children.
  EXPECT_EQ(ImageOf(0, sideAFormations[1]), PlayerTree::kNoPlayer);
  EXPECT_EQ(ImageOf(1, topLevel[1][0]), 1);

  // The buttons follow the host's and the Commander's states.
  const int buttons[] = {MultiDialog::kAssignButton, MultiDialog::kDeassignButton, MultiDialog::kPromoteButton,
                         MultiDialog::kSwitchButton};
  // The enabled flags stand in the order of the buttons array. The host's state drives Promote and
  // Switch, the Commander's drives Assign and Deassign.
  const struct {
    bool host, commander;
    bool enabled[4];
  } states[] = {{false, false, {false, false, false, false}},
                {true, false, {false, false, true, true}},
                {false, true, {true, true, false, false}}};
  for (const auto& s : states) {
    // Both states are set on every pass because the dialog is shared by the cases; the last one
    // has to take the host state back.
    dialog->SetHostState(s.host);
    dialog->SetCommanderState(s.commander);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(dialog->FindWindow(WxIdOf(buttons[i]))->IsEnabled(), s.enabled[i]) << s.host << s.commander << i;
  }
}

TEST_F(MultiDialogTest, PlayersComingAndGoingRenumberTheMarksAndTheChoiceStaysWithItsPlayer) {
  Open();
  // Dora is appended as row 2, so her formation gets mark 3, and her row is the selected one in
  // the list.
  dialog->AddPlayer(0, {"Dora", 0, {sideAFormations[1]}});
  EXPECT_EQ(dialog->List(0)->GetSelection(), 2);
  EXPECT_EQ(ImageOf(0, sideAFormations[1]), 3);

  // The player chooses Dora, then Bert leaves.
  dialog->List(0)->SetSelection(2);
  // SetSelection sends no event in wxWidgets, so the dialog learns of the choice from this
  // hand-made one, which carries the row as its int.
  wxCommandEvent choose(wxEVT_LISTBOX, dialog->List(0)->GetId());
  choose.SetEventObject(dialog->List(0));
  choose.SetInt(2);
  dialog->List(0)->ProcessWindowEvent(choose);
  EXPECT_EQ(dialog->Selection().index, 2);
  EXPECT_EQ(dialog->Selection().side, 0);
  // Bert's row 1 lies before Dora's row 2, so her index drops to 1 and her mark from 3 to 2, while
  // Bert's formation loses its mark.
  dialog->RemovePlayer(0, 1);
  EXPECT_EQ(ImageOf(0, sideAFormations[1]), 2);
  EXPECT_EQ(ImageOf(0, sideAFormations[0]), PlayerTree::kNoPlayer);
  EXPECT_EQ(dialog->Selection().index, 1);
  EXPECT_EQ(dialog->List(0)->Name(1), "Dora");

  // Dora leaves too: nobody is chosen.
  dialog->RemovePlayer(0, 1);
  EXPECT_EQ(dialog->Selection().index, -1);
  EXPECT_EQ(dialog->Selection().side, -1);

  // A side under fog of war shows no organisations.
  dialog->RefreshTrees(true, false);
  EXPECT_FALSE(Shows(0, topLevel[0][0]));
  EXPECT_TRUE(Shows(1, topLevel[1][0]));
  // The refill has to bring back the marks too, not just the organisations.
  dialog->RefreshTrees(false, false);
  EXPECT_EQ(ImageOf(0, topLevel[0][0]), 1);
}

TEST_F(MultiDialogTest, ChoosingOrFocusingATreeReportsEachNewOrganisationOnceAndClosingLetsItGo) {
  Open();
  PlayerTree* treeB = dialog->Tree(1);
  treeB->SelectItem(treeB->FindItem(topLevel[1][0]));
  // Selecting the same item again must add nothing to chosen, which is compared in full below.
  treeB->SelectItem(treeB->FindItem(topLevel[1][0]));
  EXPECT_EQ(dialog->Selection().organisation, topLevel[1][0]);

  // Focusing the other tree chooses its selected item.
  PlayerTree* treeA = dialog->Tree(0);
  treeA->SelectItem(treeA->FindItem(sideAFormations[0]));
  // The focus event is sent by hand, so the test does not depend on the desktop giving the window
  // real focus. Tree B still has its item selected, and that item becomes the choice again.
  wxFocusEvent focus(wxEVT_SET_FOCUS, treeB->GetId());
  focus.SetEventObject(treeB);
  treeB->ProcessWindowEvent(focus);
  // A refill keeps the choice where it still shows.
  dialog->RefreshTrees(false, false);
  EXPECT_EQ(dialog->Selection().organisation, topLevel[1][0]);
  // The three reports are tree B's item, tree A's formation, then tree B's item through the focus.
  // Neither the repeated selection nor the refill adds one.
  EXPECT_EQ(chosen, (std::vector<Item*>{topLevel[1][0], sideAFormations[0], topLevel[1][0]}));

  // Deleted directly so that the destructor has run before the checks; the pointer is then cleared
  // to keep TearDown from destroying the dialog a second time. The closing report is the fourth
  // entry, a null.
  delete dialog;
  dialog = nullptr;
  EXPECT_EQ(chosen.back(), nullptr);
  EXPECT_EQ(chosen.size(), 4u);
}

TEST_F(MultiDialogTest, AssignIsRefusedWithoutAChoiceForTheOtherSideAndAcrossSides) {
  Item* sideAOrg = topLevel[0][0];
  Item* sideBOrg = topLevel[1][0];
  // A selection lists player index, player side and organisation. A missing player or organisation
  // is refused first, then a player of the other side, then an organisation that is not on the
  // player's side. A null refusal means the assignment may go ahead.
  const struct {
    MultiSelection chosen;
    int localSide;
    const char* refusal;
  } cases[] = {
      {{-1, -1, sideAOrg}, 0, "No selections have been made for assignment"},
      {{1, 0, nullptr}, 0, "No selections have been made for assignment"},
      {{0, 1, sideBOrg}, 0, "Cannot make assignments for other side"},
      {{1, 0, sideBOrg}, 0, "Cannot make assignments across sides"},
      {{1, 0, sideAOrg}, 0, nullptr},
      {{0, 1, sideBOrg}, 1, nullptr},
  };
  for (const auto& c : cases) {
    const char* refusal = MultiDialog::AssignRefusal(c.chosen, c.localSide);
    // Null becomes an empty string on both sides, since a std::string must not be built from a
    // null pointer.
    EXPECT_EQ(std::string(refusal ? refusal : ""), std::string(c.refusal ? c.refusal : ""))
        << c.chosen.index << "/" << c.chosen.side << " local " << c.localSide;
  }
}

// What a drawn row holds: dark ink, red ink, and ink in the mark's cell.
struct RowInk {
  int dark = 0, red = 0, mark = 0;
};

RowInk DrawRow(const PlayerList& list, size_t index) {
  wxBitmap bitmap(240, PlayerList::kItemHeight);
  {
    // The inner scope ends the DC and so releases the bitmap before it is converted to an image.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    list.DrawEntry(dc, wxRect(0, 0, 240, PlayerList::kItemHeight), index, false);
  }
  const wxImage image = bitmap.ConvertToImage();
  RowInk ink;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      // Pixels of the mark's cell are counted apart, so a coloured mark cannot pass for dark or
      // red text. White sums to 765, and a sum below 600 counts as ink.
      if (x < kPlayerMarkWidth) {
        ink.mark += r + g + b < 600;
        continue;
      }
      ink.dark += r < 100 && g < 100 && b < 100;
      ink.red += r > 180 && g < 90 && b < 90;
    }
  }
  return ink;
}

TEST_F(MultiDialogTest, TheCommanderIsDrawnBoldADonePlayerRedEachWithHisMark) {
  PlayerList list(0);
  ASSERT_TRUE(list.Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(240, 80)));
  // All three rows carry the same name, so differences in ink come from how a row is drawn and not
  // from its letters.
  list.SetEntries({{"Marshal Wide", 0, {}}, {"Marshal Wide", 0, {}}, {"Marshal Wide", PlayerEntry::kDone, {}}});
  const RowInk commander = DrawRow(list, 0), second = DrawRow(list, 1), done = DrawRow(list, 2);
  // Bold needs over a fifth more dark pixels: with 100 in the second row, the Commander's must
  // have at least 121.
  EXPECT_GT(commander.dark, second.dark * 6 / 5) << "bold";
  EXPECT_EQ(second.red, 0);
  EXPECT_GT(done.red, second.dark / 2);
  EXPECT_LT(done.dark, second.dark / 4);
  for (const RowInk& row : {commander, second, done}) EXPECT_GT(row.mark, 40);

  // The done mark goes as the phase advances.
  list.SetFlags(2, 0);
  EXPECT_EQ(DrawRow(list, 2).red, 0);
}

}  // namespace
