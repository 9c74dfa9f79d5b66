#include <gtest/gtest.h>

#include <string>

#include "OobTestSupport.h"
#include "common/addons/HostileFiles.h"

namespace {

// The bundled orders of battle and the titles whose nations they name.
const std::pair<const char*, const char*> kBundledOobs[] = {
    {"OOBs/MorrowKeep.oob", kGameProgramCode},
    {"OOBs/MorrowKeepOutpost.oob", kGameProgramCode},
    {"OOBs/CorvenneWalls.oob", "scv"},
};

// Each bundled file damaged every way a user might: read as meant, or
// refused with the tree before kept, within a second. Files that carry the
// end mark are refused whenever they are cut short.
TEST_F(OobTest, DamagedFilesReadAsMeantOrAreRefused) {
  for (const auto& [file, title] : kBundledOobs) {
    UseTitle(title);
    const std::string good = ReadWholeFile(HomeFile(file));
    ASSERT_TRUE(Read(good)) << file;
    const std::string before = Written();
    const bool endMarked = oob.version >= kOrderOfBattleVersion;
    std::vector<HostileText> forms = DamagedForms(good);
    for (HostileText& form : ExtremeNumberForms(good, 1)) forms.push_back(std::move(form));
    for (const HostileText& form : forms) {
      SCOPED_TRACE(std::string(file) + ", " + form.what);
      ASSERT_TRUE(Read(good));
      WithinASecond timer(form.what);
      if (Read(form.text)) {
        EXPECT_FALSE(endMarked && form.what.rfind("cut at", 0) == 0 && form.what != "cut at " +
                     std::to_string(good.size() - 1)) << "a file cut short was taken for whole";
        const std::string written = Written();
        ASSERT_TRUE(Read(written));
        EXPECT_EQ(Written(), written);
      } else {
        EXPECT_EQ(Written(), before);
      }
    }
    for (const HostileText& form : LineEndForms(good)) {
      SCOPED_TRACE(std::string(file) + ", " + form.what);
      ASSERT_TRUE(Read(form.text));
      EXPECT_EQ(Written(), before);
    }
  }
}

TEST_F(OobTest, VersionsBelowOneAndFilesCutBeforeTheirEndMarkAreRefused) {
  const std::string whole = "4\nAldermark B Foot\n\tBegin\n\tL 1 3 1 10 Tull\n\tEnd\nEnd\n";
  ASSERT_TRUE(Read(whole));
  EXPECT_EQ(Written(), whole);
  for (const char* text : {"0\nAldermark L 1 3 1 10 Tull\n", "-1\nAldermark L 1 3 1 10 Tull\n",
                           "4\nAldermark B Foot\n\tBegin\n\tL 1 3 1 10 Tull\n\tEnd\n",
                           "4\nAldermark B Foot\n\tBegin\n\tL 1 3 1 10 Tull\nEnd\n",
                           "4\nAldermark L 1 3 1 10 Tull\nEnd\nAldermark L 1 3 1 10 Hakon\n"}) {
    EXPECT_FALSE(Read(text)) << text;
    EXPECT_EQ(Written(), whole);
  }
  // A new tree is written in the newest form.
  OrderOfBattle fresh(HomeFile("Data"));
  std::ostringstream out;
  fresh.WriteTree(out);
  EXPECT_EQ(out.str(), "4\nEnd\n");
}

}  // namespace
