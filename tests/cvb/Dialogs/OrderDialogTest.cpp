/*
 * Drives the order dialog without a user, through its own methods, on one main order and one
 * sub-order made from the bundled battle. ShowOrders opens it and leaves it pending until OK or
 * Cancel; in between, the tests change the destination or the type and read the fields back. The
 * two callbacks append to one string, so a test can compare which notices came and in what order.
 */
#include "cvb/Dialogs/OrderDialog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "../FrameFixture.h"
#include "GuiTest.h"

namespace {

class OrderDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    game = BundledBattle();
    List<Item*> organisations;
    game->orderOfBattle.CollectOrganisations(organisations);
    // A commanded organisation, and another that is not above it.
    for (auto* node = organisations.first; node && !second; node = node->next) {
      Item* item = node->value;
      if (!first && item->CommandingLeader()) first = item;
      else if (first && !item->Contains(first)) second = item;
    }
    ASSERT_TRUE(first && second);
    OrgSummary* summary = game->orderLists.FindOrCreateSummary(first);
    // These give the health shown: 299 * 100 / 400 is 74.75, which appears as 74%.
    summary->ownStrength = 400;
    summary->ownEffective = 299;

    main = AIOrder(first, kAttack, HexCoor(5, 5), HexBox(), MapUnit(first->CommandingLeader()), HexCoor(4, 4), 0, 0);
    // The sub-order starts with no type, no leader and the destination -1, -1, which the dialog
    // shows as None.
    sub.Append(AIOrder(second, kNoOrder, HexCoor(-1, -1), HexBox(), MapUnit(), HexCoor(-1, -1), 0, 0));

    frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(50, 50), wxSize(600, 400));
    dialog = std::make_unique<OrderDialog>(frame, game.get());
    dialog->onChange = [this] { events += "change;"; };
    dialog->onAccept = [this] { events += "accept;"; };
  }
  void TearDown() override {
    // The frame is the dialog's parent and would delete it as a child, so the unique_ptr has to
    // let go of it first.
    dialog.reset();
    if (frame) frame->Destroy();
    _GameHomeDirectory = savedHome;
  }

  std::string savedHome = _GameHomeDirectory;
  std::unique_ptr<Control> game;
  Item* first = nullptr;
  Item* second = nullptr;
  AIOrder main;
  List<AIOrder> sub;
  wxFrame* frame = nullptr;
  std::unique_ptr<OrderDialog> dialog;
  std::string events;
};

TEST_F(OrderDialogTest, ShowsTheOrderItsOrganisationAndTheLeader) {
  dialog->ShowOrders(main, sub);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(dialog->Pending());
  EXPECT_TRUE(dialog->HasPortraits());
  EXPECT_EQ(dialog->FieldText(OrderDialog::kLeaderNameId), first->CommandingLeader()->name.c_str());
  EXPECT_EQ(dialog->CheckedTypeButton(), 104);
  EXPECT_EQ(dialog->FieldText(OrderDialog::kObjectiveId), "5 5");
  EXPECT_EQ(dialog->FieldText(OrderDialog::kLocationId), "4 4");
  EXPECT_EQ(dialog->FieldText(OrderDialog::kSizeId), "400");
  EXPECT_EQ(dialog->FieldText(OrderDialog::kHealthId), "74%") << "truncated";
  EXPECT_EQ(events, "change;");
}

TEST_F(OrderDialogTest, RightClickMovesTheDestinationExceptUnderNoOrder) {
  dialog->ShowOrders(main, sub);
  events.clear();
  dialog->SetDestination(7, 8);
  EXPECT_EQ(dialog->MainOrder().destination, HexCoor(7, 8));
  EXPECT_EQ(dialog->MainOrder().mode, 1);
  EXPECT_EQ(dialog->FieldText(OrderDialog::kObjectiveId), "7 8");
  EXPECT_EQ(events, "change;");

  // Row 0 is the main order, row 1 the first sub-order. Its organisation has strength 0, and
  // health then reads 0% instead of dividing by zero.
  dialog->SelectRow(1);
  EXPECT_EQ(dialog->CheckedTypeButton(), OrderDialog::kNoOrderButton);
  EXPECT_EQ(dialog->FieldText(OrderDialog::kObjectiveId), "None");
  EXPECT_EQ(dialog->FieldText(OrderDialog::kSizeId), "0");
  EXPECT_EQ(dialog->FieldText(OrderDialog::kHealthId), "0%");
  events.clear();
  // Under no order the call must leave everything as it was and send no change notice.
  dialog->SetDestination(9, 9);
  EXPECT_EQ(dialog->SubOrders().first->value.destination, HexCoor(-1, -1));
  EXPECT_EQ(dialog->FieldText(OrderDialog::kObjectiveId), "None");
  EXPECT_EQ(events, "");
}

TEST_F(OrderDialogTest, TypeButtonsSetTheTypeAndNoOrderKeepsTheMapDrawing) {
  struct Case {
    int button;
    int type;
    std::string events;
  };
  // Choosing no order changes the type but sends no change notice, unlike the two other types.
  const Case cases[] = {{103, kAttackExtreme, "change;"}, {107, kDefendExtreme, "change;"}, {105, kNoOrder, ""}};
  dialog->ShowOrders(main, sub);
  for (const Case& c : cases) {
    events.clear();
    dialog->ClickTypeButton(c.button);
    EXPECT_EQ(dialog->MainOrder().type, c.type);
    EXPECT_EQ(dialog->MainOrder().destination, HexCoor(5, 5)) << "the shown destination stays";
    EXPECT_EQ(events, c.events);
  }
  // Types 0 to 4 run against the buttons, as 107 minus the type: 0 gives 107, 4 gives 103. Values
  // outside that range, here 5 and -1, fall back to 105, the button for no order.
  for (auto [type, button] : {std::pair{0, 107}, {4, 103}, {2, 105}, {5, 105}, {-1, 105}})
    EXPECT_EQ(OrderDialog::ButtonOfType(type), button) << type;
}

TEST_F(OrderDialogTest, OkHandsTheOrdersBackAndCancelDoesNot) {
  dialog->ShowOrders(main, sub);
  events.clear();
  dialog->OnOK();
  // The change notice comes before the accept notice.
  EXPECT_EQ(events, "change;accept;");
  EXPECT_FALSE(dialog->Pending());
  EXPECT_FALSE(dialog->IsShown());

  // The same dialog is shown again, so an answered dialog must be able to take new orders.
  dialog->ShowOrders(main, sub);
  events.clear();
  dialog->OnCancel();
  EXPECT_EQ(events, "change;");
  EXPECT_FALSE(dialog->Pending());
  dialog->OnCancel();
  EXPECT_EQ(events, "change;") << "no answer awaited: nothing more";
}

}  // namespace
