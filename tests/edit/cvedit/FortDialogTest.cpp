// The fort structure dialogs run on their own: what they show for a record,
// what they store after OK, the strength they hold for each other, and the
// refusal of a strength that is no number.

#include <gtest/gtest.h>

#include "FortDialogs.h"
#include "HexDialogSteps.h"
#include "addons/UiServices.h"
#include "common/xmfc/GuiTest.h"

using namespace cvedit;

namespace {

class FortDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    TheHeldFortStrength() = {};
  }
  void TearDown() override { TheHeldFortStrength() = {}; }

  // Runs a kind's dialog on a record with a script step; the record after
  // OK, or the record as given after Cancel (as the command does).
  FortRecord Run(FortKind kind, const FortRecord& record, std::function<void(FortDialog&)> act, bool ok = true) {
    dialogs.Then(Answer<FortDialog>(act, ok));
    FortDialog dialog(FortShapesOf(kind), nullptr, record);
    if (dialog.Run() != 1) return record;
    dialog.KeepHeldStrength();
    return dialog.record;
  }

  static void ExpectRecord(const FortRecord& record, uint32_t direction, uint32_t inside, int32_t strength) {
    EXPECT_EQ(record.sides.value, direction);
    EXPECT_EQ(record.facing.value, inside);
    EXPECT_EQ(record.strength, strength);
  }

  DialogScript dialogs;
  ScriptedUi ui;
  ScopedUi scopedUi{ui};
};

const FortRecord kNoFort{DirectionSet(DirectionSet::None), DirectionSet(0), 0};

TEST_F(FortDialogTest, AShapeAndItsInsideAreStoredAndShownAgain) {
  // Wall "Left Point Junction" with "Left is Inside".
  FortRecord wall = Run(FortKind::Wall, kNoFort, [](FortDialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(1013));
    EXPECT_TRUE(dialog.IsChecked(kNoInsideId));
    EXPECT_FALSE(IsShownControl(dialog, kFirstInsideId));
    EXPECT_FALSE(IsShownControl(dialog, kSecondInsideId));
    Click(dialog, 1005);
    Click(dialog, kSecondInsideId);
    dialog.SetText(1014, "250");
  });
  ExpectRecord(wall, 1, 57, 250);

  Run(FortKind::Wall, wall, [](FortDialog& dialog) {
    EXPECT_EQ(dialog.Text(1014), "250");
    EXPECT_TRUE(dialog.IsChecked(1005));
    EXPECT_TRUE(dialog.IsChecked(kSecondInsideId));
    EXPECT_EQ(LabelOf(dialog, kSecondInsideId), "Left is Inside");
    EXPECT_FALSE(IsShownControl(dialog, kFirstInsideId));
  }, false);

  // The gate's first choice reads without "is".
  Run(FortKind::Gate, kNoFort, [](FortDialog& dialog) {
    Click(dialog, 1027);
    EXPECT_EQ(LabelOf(dialog, kFirstInsideId), "Down Inside");
    EXPECT_EQ(LabelOf(dialog, kSecondInsideId), "Up is Inside");
    EXPECT_TRUE(IsShownControl(dialog, kFirstInsideId));
  }, false);
}

TEST_F(FortDialogTest, ASwitchedShapeStoresItsOwnInsideSides) {
  const FortRecord upRightDown{DirectionSet(4), DirectionSet(12), 90};
  // "Up Right" with "Down is Inside" becomes "Right Point Junction": 1052 there is 15.
  ExpectRecord(Run(FortKind::Wall, upRightDown, [](FortDialog& dialog) {
                 EXPECT_TRUE(dialog.IsChecked(kFirstInsideId));
                 Click(dialog, 1011);
               }),
               16, 15, 90);
  // To "Left Point Junction": the checked 1052 is hidden there and gives 0.
  ExpectRecord(Run(FortKind::Wall, upRightDown, [](FortDialog& dialog) {
                 Click(dialog, 1005);
                 EXPECT_FALSE(IsShownControl(dialog, kFirstInsideId));
               }),
               1, 0, 90);
  // A record read from a file with inside sides outside its row: the wall's
  // top point junction opens on 1053 and stores its value.
  ExpectRecord(Run(FortKind::Wall, {DirectionSet(8), DirectionSet(63), 70},
                   [](FortDialog& dialog) { EXPECT_TRUE(dialog.IsChecked(kSecondInsideId)); }),
               8, 35, 70);
  // A direction of no row checks no shape; OK stores no structure.
  ExpectRecord(Run(FortKind::Tower, {DirectionSet(56), DirectionSet(56), 70},
                   [](FortDialog& dialog) { EXPECT_EQ(dialog.CheckedRow(), -1); }),
               64, 0, 0);
}

TEST_F(FortDialogTest, NoneStoresNoStructureAndAHeldStrengthOpensTheNextDialogs) {
  // "None" with a strength typed and held.
  ExpectRecord(Run(FortKind::Wall, {DirectionSet(4), DirectionSet(12), 90},
                   [](FortDialog& dialog) {
                     Click(dialog, 1013);
                     dialog.SetText(1014, "300");
                     dialog.SetChecked(1016, true);
                   }),
               64, 0, 0);
  EXPECT_TRUE(TheHeldFortStrength().hold);
  EXPECT_EQ(TheHeldFortStrength().strength, 300);

  // The next gate and tower dialogs open on 300 with their hold box checked,
  // whatever their hex had.
  for (FortKind kind : {FortKind::Gate, FortKind::Tower2}) {
    Run(kind, {DirectionSet(2), DirectionSet(24), 55}, [](FortDialog& dialog) {
      EXPECT_EQ(dialog.Text(dialog.table.strengthId), "300");
      EXPECT_TRUE(dialog.IsChecked(1015));
    }, false);
  }
  // Cancel changes nothing held; OK with the box cleared lets go.
  Run(FortKind::Gate, kNoFort, [](FortDialog& dialog) { dialog.SetChecked(1015, false); }, false);
  EXPECT_TRUE(TheHeldFortStrength().hold);
  ExpectRecord(Run(FortKind::Gate, kNoFort,
                   [](FortDialog& dialog) {
                     Click(dialog, 1030);
                     Click(dialog, kFirstInsideId);
                     dialog.SetChecked(1015, false);
                   }),
               2, 24, 300);
  EXPECT_FALSE(TheHeldFortStrength().hold);
  Run(FortKind::Tower, {DirectionSet(2), DirectionSet(28), 55},
      [](FortDialog& dialog) { EXPECT_EQ(dialog.Text(1043), "55"); }, false);
}

TEST_F(FortDialogTest, AStrengthThatIsNoNumberIsRefusedAndTheDialogStaysOpen) {
  ExpectRecord(Run(FortKind::Tower, {DirectionSet(32), DirectionSet(24), 400},
                   [this](FortDialog& dialog) {
                     dialog.SetText(1043, "strong");
                     EXPECT_EQ(PressOk(dialog), wxID_CANCEL);
                     ASSERT_EQ(ui.shown.size(), 1u);
                     EXPECT_EQ(ui.shown[0].caption, "Invalid input");
                     // The field is back at what it showed; the user goes on.
                     EXPECT_EQ(dialog.Text(1043), "400");
                     dialog.SetText(1043, " 450x");
                   }),
               32, 24, 450);
}

}  // namespace
