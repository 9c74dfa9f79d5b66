// The network save: the side and battle scrambled with the session key, and
// a file scrambled with another key refused without touching anything.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "PlayFileFixtures.h"
#include "cvb/PlayModes/BtxFile.h"

namespace {

// Writes network saves into strings and reads them back, so the side line, the battle and the key
// are checked without a file on disk. Saved and Read wrap the writer and the reader in string
// streams; the tests compare the bytes, or hand altered text to the reader. The game home is set
// before each test, and one shared battle text serves as both the input and the expected result.
class BtxFileTest : public ::testing::Test {
 protected:
  void SetUp() override { UseGameHome(); }

  static std::string Saved(int side, const std::string& battle, const std::string& key) {
    std::ostringstream out;
    EXPECT_TRUE(WriteNetworkSave(out, side, battle, key));
    return out.str();
  }

  static bool Read(const std::string& text, const std::string& key, NetworkSave& save, std::string& error) {
    std::istringstream in(text);
    return ReadNetworkSave(in, key, save, error);
  }
};

TEST_F(BtxFileTest, TheSaveReadsBackUnderItsKey) {
  for (const std::string key : {"", "Gustavus", "k"}) {
    const std::string file = Saved(1, BundledBattleText(), key);
    // Scrambling adds no bytes: the side digit and its newline make the 2, and the battle text
    // follows at its own length.
    EXPECT_EQ(file.size(), 2 + BundledBattleText().size());
    EXPECT_EQ(file == "1\n" + BundledBattleText(), key.empty()) << "only an empty key leaves it plain";
    NetworkSave save;
    std::string error;
    ASSERT_TRUE(Read(file, key, save, error)) << key << ": " << error;
    EXPECT_EQ(save.side, 1);
    ASSERT_TRUE(save.battle);
    EXPECT_EQ(SavedBattleText(*save.battle), BundledBattleText());
  }
}

TEST_F(BtxFileTest, EachByteIsCombinedWithTheKeyByteAtItsPlace) {
  // The two-letter key starts over at offset 2, and the newline after the side is scrambled like
  // the rest. Applying the same key again restores the text, because XOR undoes itself.
  std::string data = "0\nAB";
  XorWithSessionKey(data.data(), data.size(), "ab");
  EXPECT_EQ(data, std::string({'0' ^ 'a', '\n' ^ 'b', 'A' ^ 'a', 'B' ^ 'b'}));
  XorWithSessionKey(data.data(), data.size(), "ab");
  EXPECT_EQ(data, "0\nAB");
}

TEST_F(BtxFileTest, OnlyPrintableTextAndWhiteSpacePass) {
  struct Case {
    std::string text;
    bool printable;
  };
  // The explicit length 4 keeps the zero byte in the second text; built from the bare literal, the
  // string would end before it.
  const Case cases[] = {
      {"0\n16\tTitle\r\n~ \v\f", true},
      {std::string("0\n1\0", 4), false},
      {"0\n\x7f", false},
      {"0\n\xe9", false},
      {"0\n\x1b", false},
  };
  for (const Case& c : cases) {
    std::string data = c.text;
    EXPECT_EQ(IsPrintableBattle(data.data(), data.size(), ""), c.printable) << c.text;
  }
}

TEST_F(BtxFileTest, AWrongKeyOrABrokenFileIsRefusedAndChangesNothing) {
  const std::string file = Saved(0, BundledBattleText(), "Gustavus");
  struct Case {
    const char* what;
    std::string text;
    std::string key;
    const char* error;
  };
  const Case cases[] = {
      {"another key", file, "Wallenstein", "not a battle of this session"},
      {"the key in another letter case", file, "gustavus", "not a battle of this session"},
      {"no key for a scrambled file", file, "", "not a battle of this session"},
      {"a side out of range", Saved(2, BundledBattleText(), "k"), "k", "side"},
      {"no side line", Saved(0, "", "k").substr(0, 1), "k", "side"},
      {"a cut battle", file.substr(0, file.size() / 2), "Gustavus", "battle in the file"},
  };
  NetworkSave save;
  std::string error;
  // A good read comes first, so that save holds side 1 and a battle which the refused reads could
  // disturb.
  ASSERT_TRUE(Read(Saved(1, BundledBattleText(), "k"), "k", save, error)) << error;
  const Control* held = save.battle.get();
  for (const Case& c : cases) {
    // Cleared so that a message left by the case before cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(Read(c.text, c.key, save, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(save.battle.get(), held) << c.what;
    EXPECT_EQ(save.side, 1) << c.what;
  }
}

}  // namespace
