// The order of battle written back by the scenario editor: every nation of
// the title leaves with a supply item, and the file on disk is replaced only
// by a whole new one, the old one kept beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "OobTestSupport.h"
#include "addons/Startup.h"

namespace {

namespace fs = std::filesystem;

// The exact line a nation gets when it has no supply item of its own, in nation order. The tests
// join the entries of the unsupplied nations, so both the order and the text must match the
// writer's output.
const char* const kWagonOf[] = {"Aldermark S 500 0 0 0 Supply Wagon\n",
                                "Free_Cities_of_Velt S 500 0 0 0 Supply Wagon\n",
                                "Corvenne S 500 0 0 0 Supply Wagon\n",
                                "Ostrava_League S 500 0 0 0 Supply Wagon\n"};

class OrderOfBattleWriterTest : public OobTest {
 protected:
  // Goes through oob.Write, which adds the wagons, while Written() shows the tree as it stands. A
  // failed write is recorded as a test failure, but the text so far is still returned.
  std::string Framed() const {
    std::ostringstream out;
    EXPECT_TRUE(oob.Write(out));
    return out.str();
  }
};

TEST_F(OrderOfBattleWriterTest, NationsWithoutATopLevelSupplyItemGetTheDefaultWagon) {
  struct Case {
    const char* name;
    std::string file;
    std::string wagons;
  };
  // The Carts stand between Begin and End, so they belong to the brigade and leave Aldermark
  // without a supply item at the top level.
  const std::string brigade = "Aldermark B Foot\n\tBegin\n\tL 1 3 1 10 Tull\n\tS 10 0 8 5 Carts\n\tEnd\n";
  const Case cases[] = {
      {"a supply item below the top level does not count", "4\n" + brigade + "End\n",
       std::string(kWagonOf[0]) + kWagonOf[1] + kWagonOf[2] + kWagonOf[3]},
      {"every nation supplied",
       "4\nAldermark S 10 0 8 5 A\nFree_Cities_of_Velt S 10 0 8 5 B\nCorvenne S 10 0 8 5 C\n"
       "Ostrava_League S 10 0 8 5 D\nEnd\n",
       ""},
      {"one nation supplied", "4\nCorvenne S 10 0 8 5 C\nEnd\n",
       std::string(kWagonOf[0]) + kWagonOf[1] + kWagonOf[3]},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Read(c.file)) << c.name;
    const std::string body = c.file.substr(0, c.file.size() - 4);  // without "End\n"
    // Wagons belong after the last item and before the end mark. With only Corvenne supplied, the
    // text is its own line, then the wagons of entries 0, 1 and 3, then End.
    EXPECT_EQ(Framed(), body + c.wagons + "End\n") << c.name;
    // The tree itself is not changed by writing.
    EXPECT_EQ(Written(), c.file) << c.name;
  }
}

TEST_F(OrderOfBattleWriterTest, TheWrittenFileReadsBackWithTheSameItemsPlusTheWagons) {
  ASSERT_TRUE(Read(ReadWholeFile(HomeFile("OOBs/MorrowKeep.oob"))));
  const std::string before = Written();
  // Both counts must be taken before the framed text is read, because Read replaces the tree they
  // describe.
  const int items = oob.items.Count();
  int unsupplied = 0;
  for (int nation = 0; nation < NationCount(); ++nation) unsupplied += oob.supplyItems[nation] ? 0 : 1;

  const std::string framed = Framed();
  ASSERT_TRUE(Read(framed));
  EXPECT_EQ(oob.items.Count(), items + unsupplied);
  // The items come first, in their order, the wagons after them.
  EXPECT_EQ(Written().substr(0, before.size() - 4), before.substr(0, before.size() - 4));
  for (int nation = 0; nation < NationCount(); ++nation) EXPECT_NE(oob.supplyItems[nation], nullptr);
  // The wagons are ordinary top-level items after reading, so a second write finds each nation
  // supplied and adds none.
  EXPECT_EQ(Framed(), framed);
}

// Points the global home directory at a folder of its own under the temp directory, so write-backs
// never touch the bundled files. The process id keeps parallel runs apart.
class WriteBackTest : public OrderOfBattleWriterTest {
 protected:
  WriteBackTest() {
    savedHome = _GameHomeDirectory;
    home = fs::temp_directory_path() / ("oob-write-back-" + std::to_string(::getpid()));
    fs::create_directories(home / "OOBs");
    _GameHomeDirectory = home.string();
  }
  ~WriteBackTest() override {
    _GameHomeDirectory = savedHome;
    // One test takes away the write permission of this folder. Without giving it back, remove_all
    // could not delete the entries and would throw out of a destructor, which ends the process.
    fs::permissions(home / "OOBs", fs::perms::owner_all);
    fs::remove_all(home);
  }

  void Plant(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // code under test opens the file. An existing file is truncated.
    std::ofstream(home / "OOBs" / name) << text;
  }
  std::string Content(const std::string& name) const { return ReadWholeFile((home / "OOBs" / name).string()); }

  std::string savedHome;
  fs::path home;
};

TEST_F(WriteBackTest, APlainNameIsReplacedWholeWithTheOldFileKeptAsBak) {
  const std::string old = "4\nCorvenne S 10 0 8 5 C\nEnd\n";
  Plant("army.oob", old);
  ASSERT_TRUE(Read("4\nAldermark S 10 0 8 5 A\nEnd\n"));
  // Both spellings lead to the same file. The first pass backs up the old text, and the second
  // backs up what the first wrote.
  for (const char* name : {"army.oob", "OOBs/army.oob"}) {
    EXPECT_EQ(WriteOrderOfBattleBack(oob, name), WriteBackResult::Written) << name;
    EXPECT_EQ(Content("army.oob"), Framed());
  }
  EXPECT_EQ(Content("army.oob.bak"), Framed());  // the second write kept the first
  // Starts again without a backup, so that a single write shows the planted text moving into the
  // .bak file.
  fs::remove(home / "OOBs" / "army.oob.bak");
  Plant("army.oob", old);
  ASSERT_EQ(WriteOrderOfBattleBack(oob, "army.oob"), WriteBackResult::Written);
  EXPECT_EQ(Content("army.oob.bak"), old);
}

TEST_F(WriteBackTest, NamesOutsideTheFolderAreRefusedAndWithoutABackupNothingIsWritten) {
  for (const char* name : {"", "..", "../army.oob", "/tmp/army.oob", "Maps/army.oob", "sub\\army.oob"}) {
    EXPECT_EQ(WriteOrderOfBattleBack(oob, name), WriteBackResult::OpenFailed) << name;
  }
  EXPECT_STREQ(WriteBackErrorText(WriteBackResult::OpenFailed), "Error opening output file");

  const std::string old = "4\nCorvenne S 10 0 8 5 C\nEnd\n";
  Plant("army.oob", old);
  ASSERT_TRUE(Read("4\nAldermark S 10 0 8 5 A\nEnd\n"));
  // No backup, no write: the old file is never replaced without one.
  fs::create_directory(home / "OOBs" / "army.oob.bak");
  // A directory now holds the backup's name, so no backup file can be made there.
  EXPECT_EQ(WriteOrderOfBattleBack(oob, "army.oob"), WriteBackResult::OpenFailed);
  EXPECT_EQ(Content("army.oob"), old);
}

TEST_F(WriteBackTest, AWriteThatCannotCompleteKeepsTheOldFileAndItsBackup) {
  const std::string old = "4\nCorvenne S 10 0 8 5 C\nEnd\n";
  Plant("army.oob", old);
  ASSERT_TRUE(Read("4\nAldermark S 10 0 8 5 A\nEnd\n"));
  // A text unlike the current file, so the last check can tell a refreshed backup from an
  // untouched one.
  Plant("army.oob.bak", "stale");
  // A folder that takes no new file: the backup is refreshed in place, but
  // the temporary file cannot be made.
  if (::geteuid() == 0) GTEST_SKIP() << "a folder's permissions do not bind root";
  // Read and execute still let existing files be opened and overwritten under their own
  // permissions, but no entry can be created or renamed in the folder.
  fs::permissions(home / "OOBs", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(WriteOrderOfBattleBack(oob, "army.oob"), WriteBackResult::OpenFailed);
  EXPECT_EQ(Content("army.oob"), old);
  EXPECT_EQ(Content("army.oob.bak"), old);
}

}  // namespace
