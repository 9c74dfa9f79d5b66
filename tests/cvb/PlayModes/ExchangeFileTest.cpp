// The e-mail and hot-seat exchange file: what the writer stores, that the
// reader gives back the same battle and log, the seed both players derive,
// and that a broken file is refused with its reason and changes nothing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PlayFileFixtures.h"
#include "Units/Forces/RandomDraws.h"
#include "addons/AtomicFile.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "cvb/PlayModes/LineCipher.h"
#include "cvb/PlayModes/PlayFileLimits.h"
#include "cvb/PlayModes/ReplayReader.h"

namespace {

// Each test starts from a sample turn built by Turn, turns it into text with Written, and either
// reads that text back with Read or ParseExchangeFile or breaks it first and expects a refusal.
// The fixture sets up the game home before it loads the bundled battle, and stops the test if that
// battle is empty, since nearly all the samples embed it. Everything runs in memory except the
// save test, which uses a temporary folder. The seed test also overwrites the program-wide random
// seed.
class ExchangeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseGameHome();
    ASSERT_FALSE(BundledBattleText().empty());
  }

  // A turn of side A handed to side B: the battle now, the log of the turn.
  static ExchangeFile Turn(ExchangeKind kind) {
    // The status works out as {1, 1, 3, kNoBid}, stored in a plain file as "1 1 3 -1"; the
    // broken-file cases search for exactly that text. The log opens with the battle itself as a
    // command, so a large text passes through the log as well as through the battle part. The
    // second side key stays empty on purpose, to cover a side without one.
    ExchangeFile file;
    file.kind = kind;
    if (kind != ExchangeKind::Plain) file.sideKeys = {"Tercio", ""};
    file.status = WriterStatus(false, 0, 3, kNoBid);
    file.battleText = BundledBattleText();
    AppendLogCommand(file.actionLog, BattleStateCommand(0, BundledBattleText()));
    AppendLogCommand(file.actionLog, "c01Your move, sir");
    AppendLogCommand(file.actionLog, "C2");
    AppendLogCommand(file.actionLog, "p");
    return file;
  }

  // A refusal is recorded as a failure but does not stop the test, so the caller may go on with an
  // empty or partial string.
  static std::string Written(const ExchangeFile& file) {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(WriteExchangeFile(out, file, error)) << error;
    return out.str();
  }

  // The result is returned unchecked, because the refusal tests need false and the round trips
  // need true.
  static bool Read(const std::string& text, ExchangeRead& read, std::string& error) {
    std::istringstream in(text);
    return ReadExchangeFile(in, read, error);
  }
};

TEST_F(ExchangeFileTest, EveryKindReadsBackTheSameBattleAndLog) {
  for (const ExchangeKind kind : {ExchangeKind::Plain, ExchangeKind::Enciphered, ExchangeKind::EncipheredNoSave}) {
    const ExchangeFile sent = Turn(kind);
    const std::string text = Written(sent);
    ExchangeRead read;
    std::string error;
    ASSERT_TRUE(Read(text, read, error)) << error;
    EXPECT_EQ(read.file.kind, kind);
    EXPECT_EQ(read.file.sideKeys, sent.sideKeys);
    // Side 0 passed the turn with a bid of 3, so the file addresses side 1 and gives 3 as the bid
    // of that reader's opponent.
    EXPECT_EQ(read.file.status, (ExchangeStatus{1, 1, 3, kNoBid}));
    EXPECT_EQ(read.file.battleText, sent.battleText);
    EXPECT_EQ(read.file.actionLog, sent.actionLog);
    ASSERT_TRUE(read.battle);
    EXPECT_EQ(SavedBattleText(*read.battle), BundledBattleText());
    // The battle is stored in clear only in a plain file.
    const bool clear = text.find(sent.battleText) != std::string::npos;
    EXPECT_EQ(clear, kind == ExchangeKind::Plain);
  }
}

TEST_F(ExchangeFileTest, TheStoredLayout) {
  ExchangeFile file;
  // kNoBid is written as -1, and the four numbers share one line separated by spaces.
  file.status = ExchangeStatus{0, 1, 2, kNoBid};
  file.battleText = "16\nTitle\n";
  file.actionLog = "p|\n";
  EXPECT_EQ(Written(file),
            "----- PEM Header -----\n0 1 2 -1\n16\nTitle\n----- PEM Middle -----\np|\n----- PEM Trailer -----\n");

  // Enciphered: the keys, the status line and every line between the
  // markers run through one key stream; the markers stay in clear.
  file.kind = ExchangeKind::EncipheredNoSave;
  file.sideKeys = {"a", ""};
  PbemCipher cipher;
  cipher.SetKey(kBuiltInPbemKey);
  std::string expected = "----- PEMY Header -----\n";
  // The order of these calls must match the order of lines in the file, because each call moves
  // the one key stream on. The empty second key still takes a line of its own, and the log line
  // after the middle marker continues the stream instead of restarting it.
  for (const char* line : {"a", "", "0 1 2 -1", "16", "Title"}) expected += cipher.Encipher(line) + "\n";
  expected += "----- PEM Middle -----\n" + cipher.Encipher("p|") + "\n----- PEM Trailer -----\n";
  EXPECT_EQ(Written(file), expected);
}

TEST_F(ExchangeFileTest, TheWriterStatusFollowsWhoKeepsTheTurn) {
  struct Case {
    bool keepsTurn;
    int localSide, ownBid, opponentBid;
    ExchangeStatus status;
  };
  // The status holds the replay flag, the side to play, the opponent's bid and the side's own bid.
  // Keeping the turn as side 0 with bids 3 and 1 gives {0, 0, 1, 3}: same side, opponent's bid
  // first. Passing it gives {1, 1, 3, kNoBid}: the side becomes 1 - 0, our 3 moves to the
  // opponent's place, and the 1 we knew of is dropped.
  const Case cases[] = {
      {true, 0, 3, 1, {0, 0, 1, 3}},
      {true, 1, kNoBid, kNoBid, {0, 1, kNoBid, kNoBid}},
      // The turn passes: the reader is the other side, and our bid is its opponent's.
      {false, 0, 3, 1, {1, 1, 3, kNoBid}},
      {false, 1, kNoBid, 4, {1, 0, kNoBid, kNoBid}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriterStatus(c.keepsTurn, c.localSide, c.ownBid, c.opponentBid), c.status)
        << c.keepsTurn << " " << c.localSide;
  }
}

TEST_F(ExchangeFileTest, MailTextBeforeTheHeaderAndWindowsLineBreaksAreRead) {
  const std::string text = Written(Turn(ExchangeKind::Enciphered));
  std::string crlf;
  // Every line break of the file is doubled to CR LF, the enciphered lines included. The reader
  // has to drop the CR before deciphering, or the text would not come back the same.
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& mail : {"From: Tilly\nSubject: our battle\n\n" + text, "Hello\r\n\r\n" + crlf}) {
    ExchangeRead read;
    std::string error;
    ASSERT_TRUE(Read(mail, read, error)) << error;
    EXPECT_EQ(read.file.actionLog, Turn(ExchangeKind::Enciphered).actionLog);
    ASSERT_TRUE(read.battle);
  }
}

TEST_F(ExchangeFileTest, BothPlayersDeriveOneSeedFromTheStoredBattle) {
  // Parsing alone yields the seed, without building a battle, which is why the tiny text below can
  // stand for one.
  const auto seedOf = [](const std::string& text) {
    ParsedExchange parsed;
    std::string error;
    EXPECT_TRUE(ParseExchangeFile(text, parsed, error)) << error;
    return parsed.battleSeed;
  };
  // The status line and the line breaks add nothing to the sum, and a byte above 127 counts as
  // negative.
  ExchangeFile file;
  file.battleText = "ab\n\xe9\n";
  // 'a' + 'b' + (signed) 0xe9 = 97 + 98 - 23.
  EXPECT_EQ(seedOf(Written(file)), 172u);

  const ExchangeFile turn = Turn(ExchangeKind::Enciphered);
  ExchangeFile otherLog = turn;
  AppendLogCommand(otherLog.actionLog, "p");
  // Neither mail text in front nor another command in the log may move the seed. The battle lines
  // are enciphered before the log, so a longer log leaves them as they were.
  const uint32_t seed = seedOf(Written(turn));
  EXPECT_EQ(seedOf("Dear opponent,\n" + Written(turn)), seed);
  EXPECT_EQ(seedOf(Written(otherLog)), seed);
  // Taken over the enciphered lines: the plain file of the same battle differs.
  ExchangeFile plain = turn;
  plain.kind = ExchangeKind::Plain;
  EXPECT_NE(seedOf(Written(plain)), seed);

  // Two players reading the one file draw the same from then on.
  std::vector<double> draws[2];
  for (std::vector<double>& player : draws) {
    ParsedExchange parsed;
    std::string error;
    ASSERT_TRUE(ParseExchangeFile(Written(turn), parsed, error));
    // The two players start from different seeds, 12345 and 12346, so equal draws below can come
    // only from the seeding by the file.
    ProgramRandomSC().seed = 12345u + static_cast<uint32_t>(&player - draws);
    SeedRandomFromExchange(parsed);
    EXPECT_EQ(ProgramRandomSC().seed, seed);
    for (int i = 0; i < 3; ++i) player.push_back(RandomDraw(false));
  }
  EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(ExchangeFileTest, LinesUpTo10239CharactersAreWrittenAndReadWhole) {
  ExchangeFile file = Turn(ExchangeKind::Enciphered);
  // The stored line is the command and its "|".
  const std::string longest = "c01" + std::string(kMaxExchangeLineLength - 4, 'x');
  // "c01" and 10,235 letters make 10,238 characters; the closing "|" brings the stored line to
  // exactly 10,239, the longest allowed.
  AppendLogCommand(file.actionLog, longest);
  ExchangeRead read;
  std::string error;
  ASSERT_TRUE(Read(Written(file), read, error)) << error;
  // Finding the command with its "|" and line break shows that it was neither cut nor split.
  EXPECT_NE(read.file.actionLog.find(longest + "|\n"), std::string::npos);
}

TEST_F(ExchangeFileTest, TheWriterRefusesWhatTheReaderCouldNotGiveBack) {
  struct Case {
    const char* what;
    ExchangeKind kind;
    std::string battleLine;
    std::string sideKey;
    const char* error;
  };
  // Each row spoils one thing in an otherwise good turn. The lengths lie one past their limits:
  // 10,240 for a line, 30 for a key. The text with a NUL is built with an explicit length, since a
  // plain literal would end at the NUL and leave just "a".
  const Case cases[] = {
      {"a battle line over 10,239 characters", ExchangeKind::Plain, std::string(10240, 'x'), "",
       "longer than 10,239 characters"},
      {"a NUL in the battle", ExchangeKind::Plain, std::string("a\0b", 3), "", "NUL byte"},
      {"a line ending in a carriage return", ExchangeKind::Plain, "Title\r", "", "carriage return"},
      {"DEL in an enciphered file", ExchangeKind::Enciphered, "a\x7f", "", "cannot carry"},
      {"the middle marker inside the battle", ExchangeKind::Plain, std::string(kPemMiddle), "", "marker"},
      {"a side key over 29 characters", ExchangeKind::Enciphered, "16", std::string(30, 'k'), "29 characters"},
      {"a side key with a line break", ExchangeKind::Enciphered, "16", "Ter\ncio", "line break"},
  };
  for (const Case& c : cases) {
    ExchangeFile file = Turn(c.kind);
    file.battleText += c.battleLine + "\n";
    file.sideKeys[0] = c.sideKey;
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(WriteExchangeFile(out, file, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    // The writer has to check everything before its first byte goes out, so a refusal leaves the
    // stream empty.
    EXPECT_TRUE(out.str().empty()) << c.what;
  }
}

// The document save puts the file beside its target and renames it over; a
// turn our writer refuses leaves the last good file whole.
TEST_F(ExchangeFileTest, ARefusedSaveKeepsTheLastGoodFile) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("vmk-exchange-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "battle.bte").string();
  const auto save = [&path](const ExchangeFile& file) {
    return SaveTextFile(path, [&file](std::ostream& out) {
      std::string error;
      return WriteExchangeFile(out, file, error);
    }, nullptr);
  };
  ASSERT_TRUE(save(Turn(ExchangeKind::Enciphered)));
  const std::string good = FileText(path);
  ExchangeFile refused = Turn(ExchangeKind::Enciphered);
  refused.battleText += std::string(kMaxExchangeLineLength + 1, 'x') + "\n";
  EXPECT_FALSE(save(refused));
  EXPECT_EQ(FileText(path), good);
  // A single entry means the refused save left no temporary file beside the good one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  fs::remove_all(folder);
}

// Each case breaks a good file one way; the reader refuses it with its
// reason and leaves what it held from the last good read.
TEST_F(ExchangeFileTest, BrokenFilesAreRefusedWithTheirReason) {
  const std::string plain = Written(Turn(ExchangeKind::Plain));
  const std::string enciphered = Written(Turn(ExchangeKind::Enciphered));
  const auto cutBefore = [](const std::string& text, std::string_view marker) {
    return text.substr(0, text.find(marker));
  };
  // Only the first match is replaced. If the text sought is absent, replace throws, so a case
  // can't pass through unbroken without notice.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  const std::string statusLine = "1 1 3 -1\n";
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  // The status cases swap the whole line for one with a single bad number, such as side 2 or bid
  // 5. The length limit is tried both inside the file and in the text before the header, where
  // lines are otherwise skipped.
  const std::vector<Case> cases = {
      {"no header", plain.substr(plain.find('\n') + 1), "no PBEM header"},
      {"an empty file", "", "no PBEM header"},
      {"cut after the header", "----- PEM Header -----\n", "ends before its status line"},
      {"cut inside the side keys", "----- PEMX Header -----\nxyz\n", "ends before its side keys"},
      {"cut inside the battle", plain.substr(0, plain.size() / 4), "ends before its PEM Middle line"},
      {"cut before the trailer", cutBefore(plain, kPemTrailer), "ends before its PEM Trailer line"},
      {"cut inside an enciphered log", cutBefore(enciphered, kPemTrailer), "PEM Trailer line"},
      {"a status line of one number", replaced(plain, statusLine, "1\n"), "status line"},
      {"a side out of range", replaced(plain, statusLine, "1 2 3 -1\n"), "status line"},
      {"a bid out of range", replaced(plain, statusLine, "1 1 5 -1\n"), "status line"},
      {"a replay flag out of range", replaced(plain, statusLine, "7 1 3 -1\n"), "status line"},
      {"a long line", replaced(plain, statusLine, statusLine + std::string(10240, '1') + "\n"),
       "longer than 10,239"},
      {"a long line before the header", std::string(10240, ' ') + "\n" + plain, "longer than 10,239"},
      {"a NUL byte", replaced(plain, "Morrow", std::string("Mor\0row", 7)), "NUL byte"},
      {"a flipped byte in the battle", replaced(plain, statusLine, statusLine + "X"), "battle in the file"},
      {"a flipped byte in the enciphered status", [&] {
         // An enciphered file starts with the header and two side key lines, so the three searches
         // step over three line breaks and land on the first byte of the status line. Raising that
         // byte by one is enough to spoil the deciphered number.
         std::string text = enciphered;
         const std::size_t status = text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1;
         text[status] = static_cast<char>(text[status] + 1);
         return text;
       }(),
       "status line"},
  };
  ExchangeRead read;
  std::string error;
  // One good read fills the result that all the cases then share. The same battle pointer and the
  // key "Tercio" afterwards show that a refused file replaced neither the battle nor the keys.
  ASSERT_TRUE(Read(enciphered, read, error)) << error;
  const Control* held = read.battle.get();
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(Read(c.text, read, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(read.battle.get(), held) << c.what;
    EXPECT_EQ(read.file.sideKeys[0], "Tercio") << c.what;
  }
}

TEST_F(ExchangeFileTest, AFileOverItsCapIsNotReadPastIt) {
  std::istringstream in(std::string(100, 'x'));
  std::string text;
  EXPECT_TRUE(ReadAllCapped(in, text, 100));
  // Reading to the end can leave the stream in a failed state, in which seekg would do nothing, so
  // the state is cleared before rewinding. The same 100 bytes fit a cap of 100 and exceed one of
  // 99.
  in.clear();
  in.seekg(0);
  EXPECT_FALSE(ReadAllCapped(in, text, 99));
}

TEST_F(ExchangeFileTest, TheSideKeyIsAskedOnlyWhereOneIsStoredAndMustMatchExactly) {
  ExchangeFile file = Turn(ExchangeKind::Enciphered);  // keys "Tercio" and ""
  EXPECT_TRUE(NeedsSideKey(file, 0));
  EXPECT_FALSE(NeedsSideKey(file, 1));
  EXPECT_FALSE(NeedsSideKey(Turn(ExchangeKind::Plain), 0));
  struct Case {
    const char* typed;
    bool matches;
  };
  // The comparison ignores neither case nor a trailing space, and an empty entry does not open a
  // side that has a key.
  for (const Case& c : {Case{"Tercio", true}, Case{"tercio", false}, Case{"Tercio ", false}, Case{"", false}}) {
    EXPECT_EQ(SideKeyMatches(file, 0, c.typed), c.matches) << c.typed;
  }
}

}  // namespace
