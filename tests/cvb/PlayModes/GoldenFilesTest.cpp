// Files of every kind as this game wrote them once, kept in data/: each must
// still read, and our writer must still write the same bytes from what was
// read. A format change shows here first. To write them again on purpose,
// run these tests with VMK_WRITE_GOLDEN set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayFileFixtures.h"
#include "cvb/PlayModes/BtxFile.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "cvb/PlayModes/ReplayReader.h"

namespace {

// Every test reads a stored file, compares its battle with the one in pem.bte, and where a writer
// is tested writes the content again and compares the bytes. SetUp loads that reference before
// each test and, when the environment variable is set, first rewrites all the files from the
// bundled battle. Comparing with the stored battle keeps the tests independent of later changes to
// the bundled one.
const std::string kMailText = "From: Tilly\nSubject: Morrow, turn 1\n\nMy move is in the file below.\n\n";
const std::string kSessionKey = "Gustavus";

struct ExchangeGolden {
  const char* name;
  ExchangeKind kind;
  bool mailText;
};
// The first two rows hold the same plain exchange; email.bte just has the mail text in front.
const ExchangeGolden kExchangeGoldens[] = {
    {"pem.bte", ExchangeKind::Plain, false},
    {"email.bte", ExchangeKind::Plain, true},
    {"pemx.bte", ExchangeKind::Enciphered, false},
    {"pemy.btt", ExchangeKind::EncipheredNoSave, false},
};

// The log embeds the whole battle as its first command, so the expected log can be rebuilt from
// the battle text a file holds.
std::string TurnLog(const std::string& battle) {
  std::string log;
  AppendLogCommand(log, BattleStateCommand(0, battle));
  AppendLogCommand(log, "c01Your move, sir");
  AppendLogCommand(log, "C2");
  AppendLogCommand(log, "p");
  return log;
}

std::string WrittenExchange(const ExchangeFile& file) {
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(WriteExchangeFile(out, file, error)) << error;
  return out.str();
}

// Binary mode keeps line breaks as they are on every platform, which a comparison byte for byte
// depends on.
void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream(TestDataPath(name), std::ios::binary) << text;
}

void WriteGoldenFiles() {
  const std::string battle = BundledBattleText();
  for (const ExchangeGolden& golden : kExchangeGoldens) {
    ExchangeFile file;
    file.kind = golden.kind;
    if (golden.kind != ExchangeKind::Plain) file.sideKeys = {"Tercio", ""};
    file.status = WriterStatus(false, 0, 3, kNoBid);
    file.battleText = battle;
    file.actionLog = TurnLog(battle);
    // The writer's output starts at the header, so mail text has to be put in front by hand, here
    // and in the comparison after reading.
    WriteFile(golden.name, (golden.mailText ? kMailText : "") + WrittenExchange(file));
  }
  WriteFile("battle.btr", TurnLog(battle));
  // An empty key produces the save without a key; the reading test below must use the same pairs.
  for (const auto& [name, key] : {std::pair{"keyed.btx", kSessionKey}, std::pair{"plain.btx", std::string()}}) {
    std::ostringstream out;
    EXPECT_TRUE(WriteNetworkSave(out, 1, battle, key));
    WriteFile(name, out.str());
  }
}

class GoldenFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseGameHome();
    // Rewriting comes before the read, so that the reference is taken from the new pem.bte.
    if (std::getenv("VMK_WRITE_GOLDEN")) WriteGoldenFiles();
    std::istringstream in(FileText(TestDataPath("pem.bte")));
    std::string error;
    ASSERT_TRUE(ReadExchangeFile(in, reference, error)) << error;
  }
  // The battle of the plain file, which every other golden file holds too.
  ExchangeRead reference;
};

TEST_F(GoldenFilesTest, ExchangeFilesReadAndWriteBackByteForByte) {
  for (const ExchangeGolden& golden : kExchangeGoldens) {
    const std::string text = FileText(TestDataPath(golden.name));
    ASSERT_FALSE(text.empty()) << golden.name;
    std::istringstream in(text);
    ExchangeRead read;
    std::string error;
    ASSERT_TRUE(ReadExchangeFile(in, read, error)) << golden.name << ": " << error;
    EXPECT_EQ(read.file.kind, golden.kind) << golden.name;
    EXPECT_EQ(read.file.status, (ExchangeStatus{1, 1, 3, kNoBid})) << golden.name;
    EXPECT_EQ(NeedsSideKey(read.file, 0), golden.kind != ExchangeKind::Plain) << golden.name;
    EXPECT_EQ(read.file.battleText, reference.file.battleText) << golden.name;
    EXPECT_EQ(read.file.actionLog, TurnLog(reference.file.battleText)) << golden.name;
    ASSERT_TRUE(read.battle) << golden.name;
    EXPECT_EQ(SavedBattleText(*read.battle), SavedBattleText(*reference.battle)) << golden.name;
    // What was read goes straight back to the writer, so a field lost or altered in reading shows
    // up as different bytes. The reader does not hand back the mail text, hence its return here.
    EXPECT_EQ((golden.mailText ? kMailText : "") + WrittenExchange(read.file), text) << golden.name;
  }
}

TEST_F(GoldenFilesTest, TheReplayFileStartsWithTheBattleAndPlaysItsCommands) {
  ReplaySource source;
  ASSERT_EQ(source.OpenFile(TestDataPath("battle.btr")), ReplayOpen::Opened);
  std::string command;
  ASSERT_EQ(source.Next(command), ReplayRead::Command);
  // The battle command is "s0", a line break and then the battle text, so cutting three characters
  // leaves what the battle reader expects.
  ASSERT_EQ(command.substr(0, 3), "s0\n");
  std::istringstream battle(command.substr(3));
  const std::unique_ptr<Control> game = Control::ReadBattleFresh(battle, false);
  ASSERT_TRUE(game);
  EXPECT_EQ(SavedBattleText(*game), SavedBattleText(*reference.battle));
  std::vector<std::string> rest;
  while (source.Next(command) == ReplayRead::Command) rest.push_back(command);
  // The commands come back without the "|" that ends each in the file, and the battle is not
  // repeated among them.
  EXPECT_EQ(rest, (std::vector<std::string>{"c01Your move, sir", "C2", "p"}));
}

TEST_F(GoldenFilesTest, NetworkSavesReadWithAndWithoutAKey) {
  for (const auto& [name, key] : {std::pair{"keyed.btx", kSessionKey}, std::pair{"plain.btx", std::string()}}) {
    const std::string text = FileText(TestDataPath(name));
    std::istringstream in(text);
    NetworkSave save;
    std::string error;
    ASSERT_TRUE(ReadNetworkSave(in, key, save, error)) << name << ": " << error;
    EXPECT_EQ(save.side, 1) << name;
    ASSERT_TRUE(save.battle) << name;
    EXPECT_EQ(SavedBattleText(*save.battle), SavedBattleText(*reference.battle)) << name;
    std::ostringstream out;
    // The battle is saved afresh from the loaded game, not copied from the file, so equal bytes
    // prove the loading and saving of the battle as well as the file format.
    WriteNetworkSave(out, save.side, SavedBattleText(*save.battle), key);
    EXPECT_EQ(out.str(), text) << name;
  }
}

}  // namespace
