/*
 * Checks that campaign files keep their content through reading and writing, and that a refused
 * file leaves the campaign already held as it was. In memory, text goes through ReadText into a
 * CampaignData and comes back through Written, so two campaigns are compared by their texts. The
 * tests on disk use OpenCampaignFile and SaveCampaignFile and look at the messages ScriptedUi has
 * collected. kSmallCampaign is written back exactly as it stands, so it serves as input, as
 * expected output and, through Replaced, as the source of files with one defect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "addons/UiServices.h"
#include "model/CampaignFile.h"
#include "model/CampaignText.h"

namespace {

const std::string kBundledCampaign = std::string(VMK_HOME_DIR) + "/Scenarios/MorrowMarch.cpd";

// Binary mode keeps CR and LF as they are on disk, which the byte comparisons need. A file that
// cannot be opened gives an empty text, which ReadText refuses, so a missing campaign still fails
// the tests.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Written(const CampaignData& campaign) {
  std::ostringstream out;
  campaign.Write(out);
  return out.str();
}

// False means the text was refused; the campaign passed in must then be unchanged.
bool ReadText(CampaignData& campaign, const std::string& text) {
  std::istringstream in(text);
  return static_cast<bool>(campaign.Read(in));
}

// One branch (whose cell leads to itself and the terminal) and one terminal.
const std::string kSmallCampaign =
    "CampaignData: Small\n"
    "    Campaign/map.bmp\n"
    "    About it.\n"
    "\n"
    "Branch: B1 First battle\n"
    "    Campaign/map.bmp\n"
    "    Text.\n"
    "\n"
    "SideA: Hold\n"
    "    Campaign/map.bmp\n"
    "    \n"
    "\n"
    "SideB: Attack\n"
    "    Campaign/map.bmp\n"
    "    \n"
    "\n"
    "Outcome:\n"
    "MorrowKeep.scn/ 5 B1 B1 T1 T1 T1\n"
    "    \n"
    "\n"
    "    \n"
    "\n"
    "Terminal: T1 The end\n"
    "    Campaign/map.bmp\n"
    "    Over.\n"
    "\n"
    "EndCampaign\n";

TEST(CampaignFile, BundledCampaignReadsAndWritesBackByteForByte) {
  std::string original = ReadWhole(kBundledCampaign);
  ASSERT_FALSE(original.empty());
  CampaignData campaign;
  ASSERT_TRUE(ReadText(campaign, original));
  EXPECT_EQ(Written(campaign), original);

  EXPECT_EQ(campaign.title, "The Morrow March");
  EXPECT_EQ(campaign.situations.Count(), 5);
  // The cast gives null both for an id that is not found and for a situation that is not a branch.
  auto* spring = dynamic_cast<BranchSituation*>(campaign.FindSituation("SPRING"));
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(spring->outcomes.Rows(), 2);
  EXPECT_EQ(spring->outcomes.Columns(), 2);
  EXPECT_EQ(spring->outcomes.At(1, 0).scenario, "CorvenneWalls.scn");
  EXPECT_EQ(spring->outcomes.At(1, 0).payoff, -20);
  // Results are pointers into the campaign's own list, so this compares identity: the id in the
  // file must have been resolved to the very situation that FindSituation returns.
  EXPECT_EQ(spring->outcomes.At(1, 0).results[2], campaign.FindSituation("SUMMER"));
}

// The pictures a new situation or choice names, and those of the bundled
// campaign, stand in the home folder.
TEST(CampaignFile, DefaultAndBundledPicturesExist) {
  CampaignData campaign;
  ASSERT_TRUE(ReadText(campaign, ReadWhole(kBundledCampaign)));
  std::vector<std::string> pictures{kDefaultMap, campaign.map.c_str()};
  for (auto* node = campaign.situations.first; node; node = node->next) {
    pictures.push_back(node->value->map.c_str());
    // A terminal makes the cast null and adds just its map; a branch also adds the maps of both
    // sides' choices.
    if (auto* branch = dynamic_cast<BranchSituation*>(node->value))
      for (const auto& side : branch->choices)
        for (auto* choice = side.first; choice; choice = choice->next) pictures.push_back(choice->value.map.c_str());
  }
  // An empty name fails too: it leaves the path of the home folder, which is not a regular file.
  for (const std::string& picture : pictures)
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VMK_HOME_DIR) / picture)) << picture;
}

TEST(CampaignFile, BundledCampaignOpensWithoutAWarning) {
  ScriptedUi ui;
  // Declared after ui, so it is destroyed first and does not outlast the object it refers to.
  ScopedUi scope(ui);
  CampaignData campaign;
  EXPECT_TRUE(OpenCampaignFile(kBundledCampaign, campaign));
  EXPECT_TRUE(ui.shown.empty());
}

TEST(CampaignFile, NewBranchCellIsWrittenAsTheFormatSays) {
  CampaignData campaign;
  auto* branch = new BranchSituation;
  branch->SetDefaults();
  campaign.InsertSituation(branch, nullptr);
  std::string text = Written(campaign);
  // All five results of a new cell lead back to the branch itself, so the file has no dangling id
  // even before the user links anything. The two texts are empty, and each is still written as
  // four blanks and an empty line.
  EXPECT_NE(text.find("Outcome:\nscenario.scn/ 0 BRANCH BRANCH BRANCH BRANCH BRANCH\n    \n\n    \n\n"),
            std::string::npos);
  CampaignData back;
  ASSERT_TRUE(ReadText(back, text));
  EXPECT_EQ(Written(back), text);
}

// The text read back has a field of its own because it can differ from the text given: a line
// break comes back as a blank.
struct WrapCase {
  const char* name;
  std::string text;
  std::string written;
  std::string readBack;
};

class WrappedText : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappedText, WritesAndReadsBack) {
  const WrapCase& c = GetParam();
  std::ostringstream out;
  WriteWrappedText(out, c.text.c_str());
  EXPECT_EQ(out.str(), c.written);
  // The extra word shows that reading stops at the block's empty line and takes nothing of what
  // follows.
  std::istringstream in(out.str() + "next");
  CharString read;
  ReadTextBlock(in, read, BlockEnd::EmptyLine);
  EXPECT_EQ(std::string(read.c_str()), c.readBack);
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "next");
}

// The limit counts the text without its indent of four blanks. With 60 letters the blank is
// character 61 and breaks the line; with 59 it is character 60, and the line runs on to 64
// characters because no later blank offers a break.
const std::string k60(60, 'a');
const std::string k59(59, 'b');

// The last argument names each case in the test's full name, where a running number would stand
// otherwise. GoogleTest accepts letters, digits and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    CampaignFile, WrappedText,
    ::testing::Values(WrapCase{"Empty", "", "    \n\n", ""},
                      WrapCase{"LongWordStaysOnOneLine", std::string(130, 'x'),
                               "    " + std::string(130, 'x') + "\n\n", std::string(130, 'x')},
                      // The 61st character is a blank: it becomes a line end.
                      WrapCase{"BlankAfterSixty", k60 + " tail", "    " + k60 + "\n    tail\n\n", k60 + " tail"},
                      // The 60th character is a blank: it is written.
                      WrapCase{"BlankAtSixty", k59 + " tail", "    " + k59 + " tail\n\n", k59 + " tail"},
                      WrapCase{"LineBreakBecomesBlank", "one\ntwo", "    one\ntwo\n\n", "one two"}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(CampaignFile, EmptyAndDuplicateIdsResolveToTheFirstMatch) {
  CampaignData campaign;
  auto* branch = new BranchSituation;
  branch->SetDefaults();
  auto* emptyId = new TerminalSituation;
  emptyId->SetDefaults();
  // An id stands in the file as a word between blanks, so an empty one needs a visible form: it is
  // written as two quotation marks and read back as empty.
  emptyId->id = "";
  auto* firstTerm = new TerminalSituation;
  firstTerm->SetDefaults();
  auto* secondTerm = new TerminalSituation;
  secondTerm->SetDefaults();
  // A null second argument inserts at the front, so the list ends up in the reverse order of these
  // calls: branch, emptyId, firstTerm, secondTerm.
  campaign.InsertSituation(secondTerm, nullptr);
  campaign.InsertSituation(firstTerm, nullptr);
  campaign.InsertSituation(emptyId, nullptr);
  campaign.InsertSituation(branch, nullptr);
  // Both terminals keep the default id TERM. The file holds ids and not pointers, so the links to
  // secondTerm cannot survive: after reading, results 1 and 4 lead to the first TERM in the list.
  branch->outcomes.At(0, 0).results = {emptyId, secondTerm, branch, firstTerm, secondTerm};
  std::string text = Written(campaign);
  EXPECT_NE(text.find("scenario.scn/ 0 \"\" TERM BRANCH TERM TERM\n"), std::string::npos);
  EXPECT_NE(text.find("Terminal: \"\" Terminal\n"), std::string::npos);

  CampaignData back;
  ASSERT_TRUE(ReadText(back, text));
  auto* read = static_cast<BranchSituation*>(back.situations.first->value);
  // Get counts from one: 1 is the branch, 2 the terminal with the empty id and 3 the first TERM.
  Situation* readEmpty = back.situations.Get(2)->value;
  Situation* readFirstTerm = back.situations.Get(3)->value;
  EXPECT_EQ(readEmpty->id, "");
  EXPECT_EQ(read->outcomes.At(0, 0).results[0], readEmpty);
  EXPECT_EQ(read->outcomes.At(0, 0).results[1], readFirstTerm);
  EXPECT_EQ(read->outcomes.At(0, 0).results[4], readFirstTerm);
}

// Bad files fail the read and leave the campaign that was there untouched.
struct BadFile {
  const char* name;
  std::string text;
};

class MalformedFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedFiles, FailAndKeepWhatWasThere) {
  CampaignData campaign;
  ASSERT_TRUE(ReadText(campaign, kSmallCampaign));
  std::string before = Written(campaign);
  // Some defects show late. A result may name a situation that comes further down, as B1 names T1,
  // so an unknown id is certain only when all situations are read. Nothing may reach the campaign
  // before that.
  EXPECT_FALSE(ReadText(campaign, GetParam().text));
  EXPECT_EQ(Written(campaign), before);
  EXPECT_EQ(campaign.situations.Count(), 2);
}

// Replaces the first occurrence only. The text must contain `from`: otherwise find gives npos and
// replace throws std::out_of_range, so a case that no longer matches kSmallCampaign cannot pass as
// an unchanged file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Each case breaks one rule of the format. UnknownResultId, for example, turns the results B1 B1
// T1 T1 T1 into B1 B1 T1 T2 T1, and no T2 exists; MissingResultIds leaves two ids of the five;
// PayoffTooLarge exceeds the 2147483647 of a 32-bit int; MoreChoicesThanOutcomes gives side B two
// choices where the file has one outcome.
INSTANTIATE_TEST_SUITE_P(
    CampaignFile, MalformedFiles,
    ::testing::Values(
        BadFile{"Empty", ""},
        BadFile{"WrongFirstWord", "Campaign: Small\n    map\n    \n\n"},
        BadFile{"HeaderWithoutMapLine", "CampaignData: Small"},
        BadFile{"NoOutcomeLine", Replaced(kSmallCampaign, "Outcome:\n", "Outcomes:\n")},
        BadFile{"PayoffNotANumber", Replaced(kSmallCampaign, "/ 5 ", "/ five ")},
        BadFile{"PayoffTooLarge", Replaced(kSmallCampaign, "/ 5 ", "/ 99999999999 ")},
        BadFile{"UnknownResultId", Replaced(kSmallCampaign, "B1 T1 T1 T1", "B1 T1 T2 T1")},
        BadFile{"MissingResultIds", Replaced(kSmallCampaign, "B1 B1 T1 T1 T1\n", "B1 B1\n")},
        BadFile{"SituationWithoutTitle", "CampaignData: Small\n    map\n\nTerminal: T1"},
        BadFile{"SituationWithoutMap", "CampaignData: Small\n    map\n\nTerminal: T1 The end\n"},
        BadFile{"OverlongMapLine",
                Replaced(kSmallCampaign, "    Campaign/map.bmp\n    Over.", std::string(10240, 'm') + "\n    Over.")},
        BadFile{"BranchEndsInsideItsOutcomeText", "CampaignData: Small\n    map\n\n"
                                                  "Branch: B1 First\n    map\n    Text.\n\n"
                                                  "SideA: Hold\n    map\n    \n\nSideB: Attack\n    map\n    \n\n"
                                                  "Outcome:\nx.scn/ 0 B1 B1 B1 B1 B1\n    \n\n    last"},
        BadFile{"MoreChoicesThanOutcomes", Replaced(kSmallCampaign, "SideB: Attack\n",
                                                   "SideB: Attack\n    m\n    \n\nSideB: Again\n")}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The editor ends its files with a mark. A file without it (written before
// the mark) is read only when it ends on a whole record: a file cut inside a
// text block cannot be told from one that was meant to end there.
TEST(CampaignFile, WithoutTheEndMarkOnlyWholeRecordsAreRead) {
  CampaignData campaign;
  const std::string older = kSmallCampaign.substr(0, kSmallCampaign.size() - std::string("EndCampaign\n").size());
  ASSERT_TRUE(ReadText(campaign, older));
  // Writing adds the end mark, so an older file gains it when it is saved.
  EXPECT_EQ(Written(campaign), kSmallCampaign);

  // A header alone is an empty campaign.
  ASSERT_TRUE(ReadText(campaign, "CampaignData: Only\n    map\n    About\n\n"));
  // The campaign still held the two situations of the read before: a successful read replaces the
  // content and does not add to it.
  EXPECT_EQ(campaign.title, "Only");
  EXPECT_EQ(campaign.description, "About");
  EXPECT_TRUE(campaign.situations.IsEmpty());

  // Anything after the end mark is ignored; without the mark it is a cut.
  EXPECT_FALSE(ReadText(campaign, older + "Notes: written by hand\n"));
  ASSERT_TRUE(ReadText(campaign, kSmallCampaign + "Notes: written by hand\n"));
  EXPECT_EQ(campaign.situations.Count(), 2);

  // Ending inside a text block is a cut file, refused, the campaign kept.
  for (const std::string& cut : {std::string("CampaignData: Only\n    map\n    About"),
                                 older.substr(0, older.size() - 2), older.substr(0, older.size() - 4)}) {
    // The text without its mark ends in "Over." and two line ends. Taking off 2 characters leaves
    // the block without its closing empty line; taking off 4 leaves "Ove", a cut within the word.
    EXPECT_FALSE(ReadText(campaign, cut)) << cut;
    // Small comes from the last successful read, the one with notes after the mark. The first cut
    // text is titled Only, so a read that changed the campaign before failing would show here.
    EXPECT_EQ(campaign.title, "Small");
  }
}

// Every cut of the bundled campaign is refused, or reads whole records only
// (the header alone, or everything when the end mark is cut); it used to
// open a dozen cut points as good.
TEST(CampaignFile, ACutCampaignIsRefusedUnlessItEndsOnAWholeRecord) {
  const std::string whole = ReadWhole(kBundledCampaign);
  CampaignData full;
  ASSERT_TRUE(ReadText(full, whole));
  const std::string meant = Written(full);
  // Runs from the empty text to the text short of its last character. Each cut gets a fresh
  // campaign, so nothing of an earlier read can hide a loss.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    CampaignData campaign;
    if (!ReadText(campaign, whole.substr(0, cut))) continue;
    // Whole records only: what was read is a front part of the campaign.
    std::string written = Written(campaign);
    // Written ends with the mark even when the cut text had none. It would stand where the full
    // campaign goes on, so it comes off before the comparison.
    written.resize(written.size() - std::string("EndCampaign\n").size());
    // Compares as many characters as were written with the start of the full text; a result longer
    // than the full text fails as well.
    EXPECT_EQ(meant.compare(0, written.size(), written), 0) << cut;
  }
}

TEST(CampaignFile, CarriageReturnsOfAWindowsFileAreDropped) {
  std::string crlf;
  for (char c : kSmallCampaign) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  CampaignData campaign;
  // A CR left at the end of a title, path or id would show up in the written text or keep an id
  // from being found.
  ASSERT_TRUE(ReadText(campaign, crlf));
  EXPECT_EQ(Written(campaign), kSmallCampaign);
}

// Lines ended by CR alone read as any others, whichever way the file came
// in (the command line as much as File > Open).
TEST(CampaignFile, CarriageReturnOnlyLinesReadAlike) {
  // Here CR has to count as a line end: a reader that merely dropped it would see the whole file
  // as one line.
  std::string cr = kSmallCampaign;
  for (char& c : cr)
    if (c == '\n') c = '\r';
  CampaignData campaign;
  ASSERT_TRUE(ReadText(campaign, cr));
  EXPECT_EQ(Written(campaign), kSmallCampaign);
}

TEST(CampaignFile, ScenarioNameStopsAfter256Characters) {
  CampaignData campaign;
  // A slash normally ends the name. Here none follows: after 256 characters the name is full, and
  // reading goes on with the payoff, so the 7 directly behind it becomes the payoff and not
  // character 257.
  std::string name(256, 's');
  ASSERT_TRUE(ReadText(campaign, Replaced(kSmallCampaign, "MorrowKeep.scn/ 5", name + "7")));
  auto* branch = static_cast<BranchSituation*>(campaign.situations.first->value);
  EXPECT_EQ(branch->outcomes.At(0, 0).scenario, name.c_str());
  EXPECT_EQ(branch->outcomes.At(0, 0).payoff, 7);
}

// Gives each test a folder named after it, so that tests running side by side do not meet, and a
// user interface that records messages instead of showing them. SetUp clears the folder first,
// since a run that was broken off leaves its files behind.
class CampaignFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("cvcamp_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string Path(const char* name) const { return (folder / name).string(); }

  std::filesystem::path folder;
  ScriptedUi ui;
  // Must stay below ui: members are built in the order of their declaration and destroyed in
  // reverse, so ui exists for as long as scope refers to it.
  ScopedUi scope{ui};
};

TEST_F(CampaignFileOnDisk, OpenFailuresAreReportedAndKeepTheCampaign) {
  CampaignData campaign;
  ASSERT_TRUE(ReadText(campaign, kSmallCampaign));
  // The branch stops after its text, with no choices and no outcomes. The stream is a temporary
  // and closes at the end of the statement, so the file is complete before it is opened below.
  std::ofstream(Path("bad.cpd")) << "CampaignData: Bad\n    map\n\nBranch: X y\n    map\n\n";

  EXPECT_FALSE(OpenCampaignFile(Path("missing.cpd"), campaign));
  EXPECT_FALSE(OpenCampaignFile(Path("bad.cpd"), campaign));
  // One message for each failure, in the order of the calls: a file that cannot be opened and one
  // that cannot be understood are reported differently.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Error opening file");
  EXPECT_EQ(ui.shown[0].caption, "File Open Error");
  EXPECT_EQ(ui.shown[1].text, "Error reading file");
  EXPECT_EQ(ui.shown[1].caption, "File Read Error");
  EXPECT_EQ(Written(campaign), kSmallCampaign);
}

TEST_F(CampaignFileOnDisk, OpenWarnsAboutASaddlePoint) {
  CampaignData campaign;
  ASSERT_TRUE(ReadText(campaign, kSmallCampaign));
  auto* branch = static_cast<BranchSituation*>(campaign.situations.first->value);
  // Side B now has two choices against the single one of side A; the first index of outcomes
  // counts side B's. Whichever payoff suits side B better settles the battle, and neither side
  // gains by choosing otherwise: that is a saddle point. It is a warning, so the file still opens.
  branch->AddChoice(kSideB, 0);
  branch->outcomes.At(1, 0).payoff = 9;
  ASSERT_TRUE(SaveCampaignFile(Path("saddle.cpd"), campaign));
  CampaignData reopened;
  EXPECT_TRUE(OpenCampaignFile(Path("saddle.cpd"), reopened));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Situation has saddle point: B1");
}

TEST_F(CampaignFileOnDisk, SaveReplacesTheFileWholeOrNotAtAll) {
  CampaignData campaign;
  ASSERT_TRUE(ReadText(campaign, kSmallCampaign));
  std::string target = Path("campaign.cpd");
  std::ofstream(target) << "old";
  ASSERT_TRUE(SaveCampaignFile(target, campaign));
  EXPECT_EQ(ReadWhole(target), kSmallCampaign);
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));

  // A target that is a folder cannot be replaced: the save fails and leaves
  // neither a temporary nor a changed target behind.
  std::filesystem::create_directory(Path("folder.cpd"));
  EXPECT_FALSE(SaveCampaignFile(Path("folder.cpd"), campaign));
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder.cpd")));
  EXPECT_FALSE(std::filesystem::exists(Path("folder.cpd.tmp")));
  // Saving does not create missing folders.
  EXPECT_FALSE(SaveCampaignFile(Path("no/such/folder.cpd"), campaign));
}

}  // namespace

#include "common/addons/HostileFiles.h"

namespace {

// The bundled campaign damaged every way a user might: opened as meant, or
// refused with the editor's message and the campaign before kept, within a
// second; a folder or FIFO in its place is refused at once and says so.
TEST_F(CampaignFileOnDisk, DamagedAndSpecialFilesOpenAsMeantOrAreRefused) {
  const std::string good = ReadWhole(kBundledCampaign);
  CampaignData whole;
  ASSERT_TRUE(ReadText(whole, good));
  const std::string meant = Written(whole);
  for (const HostileText& form : DamagedForms(good)) {
    SCOPED_TRACE(form.what);
    std::ofstream(Path("damaged.cpd"), std::ios::binary) << form.text;
    CampaignData campaign;
    // Filled beforehand, so that a refused file can be told from one that emptied or partly
    // replaced the campaign.
    ASSERT_TRUE(ReadText(campaign, kSmallCampaign));
    ui.shown.clear();
    // Lives until the end of the loop's turn, so the second covers opening as well as the checks
    // after it.
    WithinASecond timer(form.what);
    // What a damaged file should contain is not fixed here. If it opens, the campaign must be
    // consistent: its written form has to read back and give the same text again.
    if (OpenCampaignFile(Path("damaged.cpd"), campaign)) {
      const std::string written = Written(campaign);
      CampaignData back;
      ASSERT_TRUE(ReadText(back, written));
      EXPECT_EQ(Written(back), written);
    } else {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "Error reading file");
      EXPECT_EQ(Written(campaign), kSmallCampaign);
    }
  }
  // These forms differ from the good file in their line ends alone, so each must open and give the
  // same campaign.
  for (const HostileText& form : LineEndForms(good)) {
    std::ofstream(Path("ends.cpd"), std::ios::binary) << form.text;
    CampaignData campaign;
    ASSERT_TRUE(OpenCampaignFile(Path("ends.cpd"), campaign)) << form.what;
    EXPECT_EQ(Written(campaign), meant) << form.what;
  }
  // Opening a FIFO for reading normally waits until someone writes to it, so the kind of file has
  // to be checked before it is opened; otherwise the editor would hang.
  MakeSpecialFiles(folder / "folder.cpd", folder / "fifo.cpd");
  for (const char* name : {"folder.cpd", "fifo.cpd"}) {
    CampaignData campaign;
    ASSERT_TRUE(ReadText(campaign, kSmallCampaign));
    ui.shown.clear();
    {
      // The inner block ends the timer right after the call, so it measures the refusal alone.
      WithinASecond timer(name);
      EXPECT_FALSE(OpenCampaignFile(Path(name), campaign));
    }
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Error opening file\n" + Path(name) + " is not a regular file");
    EXPECT_EQ(Written(campaign), kSmallCampaign);
  }
  std::string error;
  // With a string passed as the third argument, the reason for the failure comes back to the
  // caller.
  EXPECT_FALSE(SaveCampaignFile(Path("no/such/folder.cpd"), whole, &error));
  EXPECT_EQ(error, Path("no/such/folder.cpd") + " could not be created");
}

}  // namespace
