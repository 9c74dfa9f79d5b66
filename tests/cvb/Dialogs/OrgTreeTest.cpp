/*
 * Checks the organisation tree in a real frame: which nations and items appear, which tree items
 * carry an order-of-battle item, how an item is found again and what a deletion removes. Most
 * tests set the tree's public switches and call Rebuild, which applies them. The helpers then read
 * the tree back by text or by walking it. The last test builds a small tree by hand instead, so
 * the effect of each deletion can be followed.
 */
#include "cvb/Dialogs/OrgTree.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "../FrameFixture.h"
#include "GuiTest.h"
#include "cvb/Dialogs/OrgDialog.h"

namespace {

class OrgTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    game = BundledBattle();
    frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(40, 40), wxSize(500, 600));
    tree = new OrgTree("Organizations", game.get());
    // The frame is the parent and deletes the tree with itself, which is why the fixture keeps a
    // plain pointer to it.
    tree->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(480, 560));
  }
  void TearDown() override {
    if (frame) frame->Destroy();
    _GameHomeDirectory = savedHome;
  }

  // Returns the texts of the direct children in display order. The same cookie has to go through
  // the whole loop, as it holds the position for GetNextChild.
  std::vector<std::string> Children(const wxTreeItemId& parent) const {
    std::vector<std::string> names;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
      names.push_back(tree->GetItemText(child).utf8_string());
    return names;
  }

  // Every tree item below the parent, depth first.
  void Walk(const wxTreeItemId& parent, std::vector<wxTreeItemId>& out) const {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie)) {
      // An item is added before its own children, so a parent stands ahead of its subtree.
      out.push_back(child);
      Walk(child, out);
    }
  }

  // Returns the first match in depth-first order, the root left out, or an invalid id if no text
  // matches. With repeated names, later ones are not reached.
  wxTreeItemId FindText(const std::string& text) const {
    std::vector<wxTreeItemId> all;
    Walk(tree->GetRootItem(), all);
    for (const wxTreeItemId& id : all)
      if (tree->GetItemText(id).utf8_string() == text) return id;
    return {};
  }

  std::string savedHome;
  std::unique_ptr<Control> game;
  wxFrame* frame = nullptr;
  OrgTree* tree = nullptr;
};

TEST_F(OrgTreeTest, NationNodesOnlyForNationsWithShownItemsAndNoneForHiddenSides) {
  struct Case {
    bool allItems;
    bool hideSide1;
    std::vector<std::string> nations;
  };
  const Case cases[] = {
      // Velt has only its supply carts at the top: no node while only organisations show.
      {false, false, {"Aldermark", "Corvenne"}},
      {true, false, {"Aldermark", "Free Cities of Velt", "Corvenne"}},
      {false, true, {"Aldermark"}},
  };
  for (const Case& c : cases) {
    // All the switches are set in every case, since the tree is reused and would keep the values
    // of the case before.
    tree->grouping = true;
    tree->allItems = c.allItems;
    tree->hiddenSides[1] = c.hideSide1;
    tree->Rebuild();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Organizations");
    EXPECT_EQ(Children(tree->GetRootItem()), c.nations) << c.allItems << c.hideSide1;
  }
}

TEST_F(OrgTreeTest, ItemSwitchesDecideWhichKindsShowAndWhichCarryTheirItem) {
  tree->Rebuild();
  const wxTreeItemId army = FindText("Army of Aldermark");
  ASSERT_TRUE(army.IsOk());
  // A nation's picture is kFirstNationImage plus the nation's number, so this equality also says
  // that the army's nation is number 0.
  EXPECT_EQ(tree->GetImageIndex(tree->ItemOf(army)), OrgTree::kFirstNationImage);  // at the top, ungrouped
  EXPECT_FALSE(FindText("Marshal Edric Vane").IsOk());

  tree->unitsSelectable = true;
  tree->Rebuild();
  // Rebuild makes new tree items, so ids from before it, such as army, must not be used again; the
  // texts are looked up afresh.
  const wxTreeItemId leader = FindText("Marshal Edric Vane");
  ASSERT_TRUE(leader.IsOk());
  // With units selectable the army is still shown as a branch, but it no longer carries its item
  // and so cannot be taken as a choice.
  EXPECT_EQ(tree->ItemOf(FindText("Army of Aldermark")), nullptr);
  EXPECT_EQ(tree->ItemOf(leader)->name, CharString("Marshal Edric Vane"));
  // A unit of another nation than its brigade shows its nation's picture.
  const Item* velt = tree->ItemOf(FindText("Velt Arquebusiers"));
  ASSERT_NE(velt, nullptr);
  EXPECT_EQ(tree->GetImageIndex(velt), OrgTree::kFirstNationImage + velt->nation);
  EXPECT_EQ(tree->GetImageIndex(tree->ItemOf(leader)), 5);

  tree->SelectItem(leader);
  EXPECT_EQ(tree->GetSelectedItem(), tree->ItemOf(leader));
  // The root stands for no item, so selecting it answers null although something is selected.
  tree->SelectItem(tree->GetRootItem());
  EXPECT_EQ(tree->GetSelectedItem(), nullptr);
}

TEST_F(OrgTreeTest, FindItemWalksDepthFirstOrAsksTheLookup) {
  tree->allItems = true;
  tree->Rebuild();
  std::vector<wxTreeItemId> all;
  Walk(tree->GetRootItem(), all);
  // Keeps the loops below from passing on an empty or nearly empty tree.
  ASSERT_GT(all.size(), 30u);
  // Goes from tree item to order-of-battle item and back, and must end at the same id.
  for (const wxTreeItemId& id : all) EXPECT_EQ(tree->FindItem(tree->ItemOf(id)), id);

  tree->CreateLookup();
  tree->Rebuild();
  // The ids collected before the rebuild are out of date, so the walk is repeated before the
  // lookup is tested.
  all.clear();
  Walk(tree->GetRootItem(), all);
  for (const wxTreeItemId& id : all) EXPECT_EQ(tree->FindItem(tree->ItemOf(id)), id);
  // A deleted item, and every item of its subtree, has no tree item any more.
  const wxTreeItemId brigade = FindText("Tull's Foot");
  // Both pointers are taken before the deletion, because afterwards the tree items can no longer
  // be asked for them.
  Item* brigadeItem = tree->ItemOf(brigade);
  Item* colonel = tree->ItemOf(FindText("Colonel Amund Reyes"));
  tree->DeleteItem(brigade);
  EXPECT_FALSE(tree->FindItem(brigadeItem).IsOk());
  EXPECT_FALSE(tree->FindItem(colonel).IsOk());
}

// The answer is the next sibling of the topmost item removed, or its parent if there is none.
// Deleting a also empties A1 and then A, so the answer is A's next sibling B; deleting b1 answers
// b2.
TEST_F(OrgTreeTest, DeletingALastChildTakesEveryEmptiedAncestorAndAnswersWhatToSelect) {
  struct Case {
    const char* deleted;
    const char* answer;
    std::vector<std::string> rootChildren;
  };
  // Root -> A -> A1 -> a; root -> B -> b1, b2.
  const Case cases[] = {
      {"b1", "b2", {"A", "B"}},
      {"a", "B", {"B"}},  // A1 and A go with their last child
      {"b2", "B", {"A", "B"}},  // no sibling after it: the walk stops at its parent
  };
  for (const Case& c : cases) {
    // Each deletion changes the tree, so every case starts again from the same full one.
    tree->DeleteAllItems();
    const wxTreeItemId root = tree->AddRoot("Organizations");
    const wxTreeItemId a = tree->AppendItem(root, "A");
    // The inner call creates A1 and returns its id, under which the outer call hangs a.
    tree->AppendItem(tree->AppendItem(a, "A1"), "a");
    const wxTreeItemId b = tree->AppendItem(root, "B");
    tree->AppendItem(b, "b1");
    tree->AppendItem(b, "b2");
    tree->SelectItem(FindText(c.deleted));
    // Without an argument, DeleteItem works on the selected item, so the selection above has to
    // come first.
    const wxTreeItemId next = tree->DeleteItem();
    ASSERT_TRUE(next.IsOk()) << c.deleted;
    EXPECT_EQ(tree->GetItemText(next).utf8_string(), c.answer) << c.deleted;
    EXPECT_EQ(Children(root), c.rootChildren) << c.deleted;
  }
  // With nothing selected there is nothing to delete, and the answer is an invalid id.
  tree->UnselectAll();
  EXPECT_FALSE(tree->DeleteItem().IsOk());
}

}  // namespace
