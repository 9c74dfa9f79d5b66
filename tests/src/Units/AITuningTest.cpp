/*
 * Checks the computer's tuning record: its defaults, its text form, the arithmetic built on it and
 * its loading from disk. Values are known by their place in the text, so the tests compare whole
 * records through ToValues in that order. A text is taken completely or not at all, and a shorter
 * one replaces just the leading values. The file tests work in a temporary folder, and one points
 * the game's home folder there to see what a new game object picks up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "Ai/AI/AITuning.h"
#include "Ai/Control/Control.h"
#include "addons/Startup.h"

namespace {
namespace fs = std::filesystem;

AITuning::Values Defaults() { return AITuning().ToValues(); }

struct ReadOutcome {
  bool accepted;
  AITuning tuning;
  std::string errorText;
};

// The start record is copied into the outcome and Read works on that copy, so a caller can compare
// a rejected result with the record it passed in.
ReadOutcome ReadText(const std::string& text, AITuning start = AITuning()) {
  std::istringstream in(text);
  ReadOutcome outcome{false, start, ""};
  outcome.accepted = outcome.tuning.Read(in, outcome.errorText);
  return outcome;
}

std::string Written(const AITuning& tuning) {
  std::ostringstream out;
  tuning.Write(out);
  return out.str();
}

// A folder of its own per test, removed afterwards.
class AITuningFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the name, so the folder is emptied before use.
    folder = fs::temp_directory_path() / ("vmk-aituning-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string PathOf(const char* name) const { return (folder / name).string(); }
  fs::path folder;
};

}  // namespace

TEST(AITuningTest, DefaultsAreTheBuiltInValuesInFileOrder) {
  // The position of each number is its place in the file, so reordering fields changes the meaning
  // of existing files and must fail here.
  AITuning::Values expected = {2,  4,  20, 2,  300, 5,  10, 80, 5,  50, 40, 50, 10, 10,
                               6,  4,  6,  4,  10,  10, 10, 10, 0,  50, 66, 15, 15};
  EXPECT_EQ(Defaults(), expected);
}

TEST(AITuningTest, ShortTextsFillFromTheFrontAndKeepTheRest) {
  EXPECT_EQ(ReadText("").tuning.ToValues(), Defaults());

  ReadOutcome one = ReadText("5");
  ASSERT_TRUE(one.accepted);
  AITuning::Values expected = Defaults();
  expected[0] = 5;
  EXPECT_EQ(one.tuning.ToValues(), expected);

  // Line breaks separate values just as spaces do. The per-side values sit next to each other: the
  // 13th and 14th are the two action chances, the 19th and 20th the two engage ranges.
  ReadOutcome sides = ReadText("1 2 3 4 5 6 7 8 9 10 11 12\n-13 14 15 16 17 18 19 20");
  ASSERT_TRUE(sides.accepted);
  EXPECT_EQ(sides.tuning.unitActionChance[0], -13);
  EXPECT_EQ(sides.tuning.unitActionChance[1], 14);
  EXPECT_EQ(sides.tuning.engageRange[0], 19);
  EXPECT_EQ(sides.tuning.engageRange[1], 20);
  EXPECT_EQ(sides.tuning.countLimit[0], 10);
}

TEST(AITuningTest, EverythingAfterTheLastValueIsIgnored) {
  std::string text;
  for (int value = 1; value <= AITuning::kValueCount; ++value) {
    // Value 23 is the movement flag, which accepts only 0 or 1; the plain count would have the
    // text rejected there.
    text += std::to_string(value == 23 ? 1 : value) + "\n";
  }
  ReadOutcome outcome = ReadText(text + "notes of the designer: not numbers\n");
  ASSERT_TRUE(outcome.accepted) << outcome.errorText;
  EXPECT_TRUE(outcome.tuning.movementFlag);
  EXPECT_EQ(outcome.tuning.linePercent, 24);
  EXPECT_EQ(outcome.tuning.marchDistance[1], 27);
}

// A bad value rejects the whole text: the record keeps what it had before
// rather than some values from the file and some not.
TEST(AITuningTest, BadValuesRejectTheTextAndKeepTheRecord) {
  struct Case {
    const char* text;
    const char* named;
  };
  const Case cases[] = {
      {"1 2 3 4 5 6 word", "Value 7 (approachRange) is not a whole number: \"word\""},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 2 24",
       "Value 23 (movementFlag) is not 0 or 1: \"2\""},
      {"7x", "Value 1 (reserved1) is not a whole number: \"7x\""},
      {"99999999999", "Value 1 (reserved1) is not a whole number"},
      {"1.5", "Value 1 (reserved1) is not a whole number"},
  };
  AITuning start;
  // The threat radius is the third value. The first two cases read a good 3 before they reach the
  // bad value, so a partly applied text would show 3 here instead of 33.
  start.threatRadius = 33;
  for (const Case& c : cases) {
    ReadOutcome outcome = ReadText(c.text, start);
    EXPECT_FALSE(outcome.accepted) << c.text;
    // Only a part of the message is looked for, since some cases leave out the quoted word that
    // follows.
    EXPECT_NE(outcome.errorText.find(c.named), std::string::npos) << outcome.errorText;
    EXPECT_EQ(outcome.tuning.ToValues(), start.ToValues()) << c.text;
  }
}

TEST(AITuningTest, WrittenTextReadsBackTheSameValues) {
  AITuning tuning;
  // The extremes of int must survive the round trip. The 23rd value is 1 because the flag cannot
  // carry any other number but 0.
  tuning.FromValues({-1, INT_MAX, INT_MIN, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                     14, 15, 16, 17, 18, 19, 20, 21, 1, 23, 24, 25, 26});
  ReadOutcome again = ReadText(Written(tuning));
  ASSERT_TRUE(again.accepted) << again.errorText;
  EXPECT_EQ(again.tuning.ToValues(), tuning.ToValues());
}

TEST(AITuningTest, SmallScaleDoublesAndSaturates) {
  EXPECT_EQ(AITuning::Scaled(10, true), 20);
  EXPECT_EQ(AITuning::Scaled(5, true), 10);
  EXPECT_EQ(AITuning::Scaled(5, false), 5);
  // Doubling would overflow an int here, so the result stays at the limit.
  EXPECT_EQ(AITuning::Scaled(INT_MAX, true), INT_MAX);
  EXPECT_EQ(AITuning::Scaled(INT_MIN, true), INT_MIN);
}

TEST(AITuningTest, OrderPercentFollowsTheCurrentOrder) {
  struct Case {
    int value;
    std::optional<int> order;
    int expected;
  };
  // Order 4 adds a half and order 0 a quarter, in whole numbers: 50 becomes 75 or 62. With an
  // order the result is capped at 100, so 80 gives 120 and then 100. With no order the value
  // passes unchanged, even 150.
  const Case cases[] = {
      {80, 4, 100},  {80, 0, 100},  {80, 3, 80}, {80, std::nullopt, 80},
      {150, std::nullopt, 150},     {150, 3, 100}, {50, 4, 75}, {50, 0, 62},
      {INT_MAX, 4, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AITuning::OrderPercent(c.value, c.order), c.expected)
        << c.value << " order " << c.order.value_or(-1);
  }
}

TEST_F(AITuningFileTest, MissingFileKeepsTheValues) {
  AITuning tuning;
  tuning.chargeRange = 9;
  std::string errorText;
  // An absent file is a normal case, not an error, so the text stays empty.
  EXPECT_EQ(tuning.LoadFile(PathOf("main.ai"), errorText), AITuning::Load::Missing);
  EXPECT_EQ(tuning.chargeRange, 9);
  EXPECT_EQ(errorText, "");
}

TEST_F(AITuningFileTest, SavedFileLoadsAndRejectedFileNamesItself) {
  AITuning saved;
  saved.supportLimit = 7;
  saved.movementFlag = true;
  std::string errorText;
  ASSERT_TRUE(saved.SaveFile(PathOf("main.ai"), errorText)) << errorText;
  // No temporary file may be left beside the target after a successful save.
  EXPECT_FALSE(fs::exists(PathOf("main.ai.tmp")));

  AITuning loaded;
  EXPECT_EQ(loaded.LoadFile(PathOf("main.ai"), errorText), AITuning::Load::Loaded);
  EXPECT_EQ(loaded.ToValues(), saved.ToValues());

  // The unnamed stream is closed at the end of this statement, so the text is on disk before
  // LoadFile opens it.
  std::ofstream(PathOf("bad.ai")) << "1 2 three";
  AITuning kept;
  EXPECT_EQ(kept.LoadFile(PathOf("bad.ai"), errorText), AITuning::Load::Rejected);
  EXPECT_EQ(errorText.rfind(PathOf("bad.ai") + ": Value 3 (threatRadius)", 0), 0u) << errorText;
  EXPECT_EQ(kept.ToValues(), Defaults());
}

TEST_F(AITuningFileTest, FailedSaveNamesTheTarget) {
  std::string errorText;
  // Saving does not create the missing folder; it fails, and the message must contain the path
  // that was asked for.
  std::string target = PathOf("missing-folder/main.ai");
  EXPECT_FALSE(AITuning().SaveFile(target, errorText));
  EXPECT_NE(errorText.find(target), std::string::npos);
}

TEST(AITuningBundledTest, HomeFileReadsWhole) {
  AITuning tuning;
  std::string errorText;
  std::string path = std::string(VMK_HOME_DIR) + "/" + kAITuningFile;
  ASSERT_EQ(tuning.LoadFile(path, errorText), AITuning::Load::Loaded) << errorText;
  std::ifstream in(path);
  // A short file would load too, with defaults filling the rest, so the words are counted: exactly
  // one for each value and no notes after them.
  int count = 0;
  for (std::string word; in >> word;) ++count;
  EXPECT_EQ(count, AITuning::kValueCount);
}

// The game object takes its tuning from the file below the home folder when
// it is built, and keeps the defaults when the file is bad.
TEST_F(AITuningFileTest, GameObjectReadsTheHomeFolderFile) {
  // The game object needs the rest of the bundled data files as well.
  fs::copy(fs::path(VMK_HOME_DIR) / "Data", folder / "Data", fs::copy_options::recursive);
  // The home folder is a global. The guard saves it before the change below and restores it on
  // leaving the test, so later tests find the old one.
  struct HomeGuard {
    std::string saved = _GameHomeDirectory;
    ~HomeGuard() { _GameHomeDirectory = saved; }
  } homeGuard;
  _GameHomeDirectory = folder.string();

  std::ofstream(folder / kAITuningFile) << "9 9 30\n";
  // The tuning is read while the object is built, so the home folder and the file have to be in
  // place before Create.
  EXPECT_EQ(Control::Create()->tuning.threatRadius, 30);

  std::ofstream(folder / kAITuningFile) << "9 9 thirty\n";
  // The 30 read by the earlier object must not carry over: a rejected file leaves a new object
  // with the defaults.
  EXPECT_EQ(Control::Create()->tuning.ToValues(), Defaults());
}

#include "common/addons/HostileFiles.h"

// The bundled tuning file damaged every way a user might: loaded as meant or
// rejected with a short text naming the file, and a folder or FIFO in its
// place counts as missing at once; the record keeps its values either way.
TEST_F(AITuningFileTest, DamagedAndSpecialFilesLoadAsMeantOrKeepTheValues) {
  // Binary mode here and in the writes below keeps line ends and odd bytes exactly as they are.
  std::ifstream in(std::string(VMK_HOME_DIR) + "/Data/main.ai", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string good = text.str();
  AITuning whole;
  ASSERT_TRUE(ReadText(good).accepted);
  std::vector<HostileText> forms = DamagedForms(good);
  // The 7 is a good first value, so the huge word is rejected as value 2. It is there for the
  // limit on the message length below.
  forms.push_back({"a long word", "7 " + std::string(50000, 'x') + "\n"});
  for (HostileText& form : ExtremeNumberForms(good, AITuning::kValueCount)) forms.push_back(std::move(form));
  for (const HostileText& form : forms) {
    SCOPED_TRACE(form.what);
    std::ofstream(PathOf("main.ai"), std::ios::binary) << form.text;
    AITuning tuning;
    // 77 is a marker: if it is still there after a rejection, the load did not touch the record.
    tuning.stepLimit = 77;
    std::string errorText;
    WithinASecond timer(form.what);
    switch (tuning.LoadFile(PathOf("main.ai"), errorText)) {
      case AITuning::Load::Loaded:
        // What a damaged form should load as differs from form to form, so the check is that the
        // loaded values survive being written and read again.
        EXPECT_EQ(ReadText(Written(tuning)).tuning.ToValues(), tuning.ToValues());
        break;
      case AITuning::Load::Rejected:
        EXPECT_EQ(tuning.stepLimit, 77);
        EXPECT_EQ(errorText.rfind(PathOf("main.ai") + ": Value ", 0), 0u) << errorText;
        // The message may exceed the path by fewer than 100 characters, so a 50000-character word
        // cannot be quoted in full.
        EXPECT_LT(errorText.size(), PathOf("main.ai").size() + 100) << errorText;
        break;
      case AITuning::Load::Missing:
        ADD_FAILURE() << "a regular file counts as missing";
        break;
    }
  }
  {
    // By content this is an empty text, which Read would accept; it is the size alone that gets
    // the file rejected.
    std::ofstream(PathOf("main.ai"), std::ios::binary) << std::string(100000, ' ');
    AITuning tuning;
    std::string errorText;
    EXPECT_EQ(tuning.LoadFile(PathOf("main.ai"), errorText), AITuning::Load::Rejected);
    EXPECT_EQ(errorText, PathOf("main.ai") + " is too large");
  }
  // Other line ends are not damage: these forms must load with the same values as the original
  // text.
  for (const HostileText& form : LineEndForms(good)) {
    std::ofstream(PathOf("main.ai"), std::ios::binary) << form.text;
    AITuning tuning;
    std::string errorText;
    ASSERT_EQ(tuning.LoadFile(PathOf("main.ai"), errorText), AITuning::Load::Loaded) << form.what;
    EXPECT_EQ(tuning.ToValues(), ReadText(good).tuning.ToValues()) << form.what;
  }
  MakeSpecialFiles(folder / "folder.ai", folder / "fifo.ai");
  for (const char* name : {"folder.ai", "fifo.ai"}) {
    AITuning tuning;
    tuning.stepLimit = 77;
    std::string errorText;
    // Opening a FIFO for reading normally waits for a writer, so the load has to recognise it
    // without blocking.
    WithinASecond timer(name);
    EXPECT_EQ(tuning.LoadFile(PathOf(name), errorText), AITuning::Load::Missing);
    // Unlike an absent file, which leaves the text empty, something else in the file's place is
    // also Missing but says why.
    EXPECT_EQ(errorText, PathOf(name) + " is not a regular file");
    EXPECT_EQ(tuning.stepLimit, 77);
  }
}
