/*
 * Runs the leader dialog modally on the bundled battle and checks its rows, the leaders it hands
 * over and the greying of leaders who stand nowhere on the map. The fixture gathers side A's
 * leaders from the order of battle, and the tests use an index in that list as the dialog's row
 * number. A scripted answer works on the open dialog, and the closed dialog is handed back so its
 * results can still be read.
 */
#include "cvb/Dialogs/LeaderDialog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "../FrameFixture.h"
#include "Base/Nations.h"
#include "DialogScript.h"
#include "GuiTest.h"
#include "Units/OrderOfBattle/LeafItems.h"

namespace {

class LeaderDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    game = BundledBattle();
    List<Item*> leaves;
    game->orderOfBattle.CollectUnits(leaves);
    for (auto* node = leaves.first; node; node = node->next) {
      if (node->value->Kind() == kLeaderKind && NationSide(node->value->nation) == 0) leaders.push_back(node->value);
    }
    // The selection test picks rows 0 and 2, so fewer than three leaders would leave it without a
    // row.
    ASSERT_GE(leaders.size(), 3u);
  }
  void TearDown() override { _GameHomeDirectory = savedHome; }

  // Runs the dialog for side A; `answer` handles it while it is open.
  std::unique_ptr<LeaderDialog> Run(std::function<int(LeaderDialog&)> answer) {
    auto dialog = std::make_unique<LeaderDialog>(nullptr, 0, *game);
    DialogScript script;
    // The answer must be queued before DoModal, which blocks until the dialog closes. What the
    // answer returns is the button id, such as wxID_OK.
    script.Then([&](wxDialog* shown) { return answer(static_cast<LeaderDialog&>(*shown)); });
    dialog->DoModal();
    EXPECT_TRUE(script.Done());
    return dialog;
  }

  std::string savedHome = _GameHomeDirectory;
  std::unique_ptr<Control> game;
  std::vector<Item*> leaders;
};

TEST_F(LeaderDialogTest, ListsTheSidesLeadersIndentedWithTheirOrganisation) {
  std::vector<std::string> texts;
  auto dialog = Run([&](LeaderDialog& shown) {
    for (size_t row = 0; row < shown.List()->RowCount(); ++row) texts.push_back(shown.List()->RowText(row));
    return wxID_OK;
  });
  ASSERT_EQ(texts.size(), leaders.size());
  for (size_t i = 0; i < leaders.size(); ++i) {
    const Item* parent = leaders[i]->parent;
    int depth = 0;
    // Counting starts above the leader's organisation: an organisation at the top gives depth 0
    // and no indent, one directly below it gives depth 1 and two spaces.
    for (const Item* up = parent->parent; up; up = up->parent) ++depth;
    EXPECT_EQ(texts[i], std::string(2 * depth, ' ') + leaders[i]->name.c_str() + ", " + parent->name.c_str());
    const bool mounted = dialog->List()->UnitForRow(i)->flags & static_cast<uint32_t>(UnitFlags::TravelFormation);
    EXPECT_EQ(mounted, parent->Kind() < 4) << texts[i];
  }
}

TEST_F(LeaderDialogTest, HandsOverTheSelectedLeadersInRowOrderAndNoneWithoutAChoice) {
  auto none = Run([](LeaderDialog&) { return wxID_CANCEL; });
  EXPECT_EQ(none->chosen.Count(), 0);

  auto two = Run([](LeaderDialog& shown) {
    // Selected in reverse, so the order of the result shows that rows count and not clicks.
    shown.List()->Select(2);
    shown.List()->Select(0);
    return wxID_OK;
  });
  ASSERT_EQ(two->chosen.Count(), 2);
  EXPECT_EQ(two->chosen.first->value, leaders[0]);
  EXPECT_EQ(two->chosen.first->next->value, leaders[2]);
}

TEST_F(LeaderDialogTest, LeadersNowhereInTheBattleAreEmphasised) {
  // The first leader found on the map is taken off it.
  int row = -1;
  HexCoor hex(-1, -1);
  // Every loop also tests row, so the search ends at the first hit and hex keeps that leader's
  // place.
  for (int c = 0; c < game->columns && row < 0; ++c) {
    for (int r = 0; r < game->rows && row < 0; ++r) {
      for (auto* node = game->UnitsAt(c, r).first; node && row < 0; node = node->next) {
        for (size_t i = 0; i < leaders.size(); ++i) {
          if (node->value.item == leaders[i]) row = static_cast<int>(i), hex = HexCoor(c, r);
        }
      }
    }
  }
  ASSERT_GE(row, 0);
  Run([&](LeaderDialog& shown) {
    EXPECT_FALSE(shown.List()->IsRowGreyed(row));
    return wxID_OK;
  });
  // Clears the whole hex, other units included. The next Run builds a new dialog, which sees the
  // changed map.
  game->UnitsAt(hex.column, hex.row).Clear();
  Run([&](LeaderDialog& shown) {
    EXPECT_TRUE(shown.List()->IsRowGreyed(row));
    return wxID_OK;
  });
}

TEST(LeaderList, ALeaderAtTheTopOfTheTreeShowsItsNameAlone) {
  REQUIRE_DISPLAY();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "frame");
  auto* list = new LeaderList;
  list->Create(frame, wxID_ANY);
  Leader top(0, nullptr);
  top.name = "Lone Captain";
  list->AddLeader(&top);
  EXPECT_EQ(list->RowText(0), "Lone Captain");
  EXPECT_EQ(list->LeaderOfRow(0), &top);
  frame->Destroy();
}

}  // namespace
