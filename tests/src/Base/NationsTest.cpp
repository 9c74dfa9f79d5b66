/*
 * Checks the nation table, the title table that fills it, and the search for a title's files in
 * folders. Nations and the installed title are shared state: the fixture empties the nations
 * around each test, but the installed title carries over, so the tests that change it end with the
 * program's own title installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "addons/Paths.h"

namespace {

class NationTableTest : public testing::Test {
 protected:
  void SetUp() override { ClearNations(); }
  void TearDown() override { ClearNations(); }
};

TEST_F(NationTableTest, NamesSidesAndColours) {
  ASSERT_TRUE(AddNation(0, "Free Cities of Velt"));
  ASSERT_TRUE(AddNation(1, "Corvenne"));
  SetNationRed(1, 190);
  SetNationGreen(1, 40);
  // Colour parts are held to 255 at most, so 300 is stored as 255.
  SetNationBlue(1, 300);
  EXPECT_EQ(NationCount(), 2);
  EXPECT_EQ(NationName(1), "Corvenne");
  EXPECT_EQ(NationSide(1), 1);
  EXPECT_EQ(NationRed(1), 190);
  EXPECT_EQ(NationBlue(1), 255);
  EXPECT_EQ(NationName(-1), "Unknown");
  EXPECT_EQ(NationSide(-1), -1);
  EXPECT_EQ(NationName(7), "Unknown");
  EXPECT_EQ(NationSide(2), -1);
  // File names have underscores for spaces, and NationIndex finds a nation by either form.
  EXPECT_EQ(NationFileName(0), "Free_Cities_of_Velt");
  EXPECT_EQ(NationIndex("Free_Cities_of_Velt"), 0);
  EXPECT_EQ(NationIndex("Free Cities of Velt"), 0);
  EXPECT_EQ(NationIndex("corvenne"), -1) << "names compare case-sensitively";
  // Both results stay valid side by side (no shared buffer).
  std::string first = NationFileName(0), second = NationFileName(1);
  EXPECT_EQ(first, "Free_Cities_of_Velt");
  EXPECT_EQ(second, "Corvenne");
}

TEST_F(NationTableTest, ATwentyFirstNationIsRefused) {
  for (int i = 0; i < kMaxNations; ++i) ASSERT_TRUE(AddNation(i % 2, "N" + std::to_string(i)));
  EXPECT_FALSE(AddNation(0, "One too many"));
  EXPECT_EQ(NationCount(), kMaxNations);
  EXPECT_EQ(NationIndex("One too many"), -1);
  ClearNations();
  // A full table refuses a nation, but an overlong name is accepted and cut to the limit.
  ASSERT_TRUE(AddNation(0, std::string(300, 'x')));
  EXPECT_EQ(NationName(0).size(), kMaxNationNameLength);
}

TEST_F(NationTableTest, TitleTableAndInstall) {
  ASSERT_EQ(TitleTable().size(), 41u);
  int own = TitleIndexOf(kGameProgramCode);
  ASSERT_GE(own, 0);
  ASSERT_TRUE(InstallTitle(own));
  EXPECT_EQ(InstalledTitleIndex(), own);
  EXPECT_EQ(TitleName(), "Vellmark");
  EXPECT_EQ(TitleType(), 0);
  EXPECT_EQ(TitleVariant(), 0);
  EXPECT_TRUE(TitleHasArcherStakes());
  EXPECT_FALSE(IsSpecialTitle());
  EXPECT_STREQ(InstalledTitleTypeInfo().editorManual, "cvedit.pdf");
  EXPECT_STREQ(SideName(0).c_str(), TitleTable()[own].sideA);
  EXPECT_STREQ(SideName(1).c_str(), TitleTable()[own].sideB);
  EXPECT_EQ(NationCount(), static_cast<int>(TitleTable()[own].nations.size()));
  EXPECT_EQ(NationName(0), TitleTable()[own].nations[0].name);
  EXPECT_EQ(NationRed(0), TitleTable()[own].nations[0].red);
  // With 41 rows the last index is 40, so 41 is the first one refused.
  EXPECT_FALSE(InstallTitle(41));

  // Every title type and the special titles can be selected.
  for (std::size_t i = 0; i < TitleTable().size(); ++i) {
    const TitleRow& row = TitleTable()[i];
    ASSERT_TRUE(InstallTitle(static_cast<int>(i)));
    bool special = row.type == 1 && (row.number == 9 || row.number == 22 || row.number == 24);
    EXPECT_EQ(IsSpecialTitle(), special) << row.code;
    EXPECT_EQ(HeightUnitText(), row.type == 4 ? "ft" : "m") << row.code;
    EXPECT_LE(row.nations.size(), static_cast<std::size_t>(kMaxNations));
  }
  // The loop leaves the last row installed, and TearDown clears only nations, so the title is put
  // back here.
  InstallTitle(own);
}

TEST_F(NationTableTest, DetectTitleProbesFoldersInTableOrder) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("vmk-title-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  int before = InstalledTitleIndex();
  EXPECT_EQ(DetectTitleIn({folder.string()}), -1);
  EXPECT_EQ(InstalledTitleIndex(), before) << "nothing is stored when no title is found";

  const TitleRow& late = TitleTable().back();
  const TitleRow& own = TitleTable()[TitleIndexOf(kGameProgramCode)];
  // The temporary stream closes at the end of the statement, so the file exists before the search.
  // Detection accepts the code with ".exe" or, as below, bare.
  std::ofstream(folder / (std::string(late.code) + ".exe")).put('x');
  EXPECT_EQ(DetectTitleIn({folder.string()}), late.number);
  std::ofstream(folder / own.code).put('x');
  // Both files exist now and the earlier row wins. The result is the title's number, whereas
  // InstalledTitleIndex gives its place in the table.
  EXPECT_EQ(DetectTitleIn({"/nonexistent", folder.string()}), own.number);
  EXPECT_EQ(InstalledTitleIndex(), TitleIndexOf(kGameProgramCode));
  fs::remove_all(folder);
}

}  // namespace
