/*
 * Pins down the submap file format and what the document and its master map hold after reading,
 * opening, creating and saving. A file holds "0", the master's name, the rectangle (origin column
 * and row, width, height) with the label count, one line per label change and "End"; a label with
 * empty text takes a master label away. Documents are compared through the text they write, so one
 * comparison covers every stored field. The first tests work in memory, while the SubmapFiles
 * tests need a home folder and scripted message boxes. A failed Read leaves the document as it
 * was, but a failed open or new resets it to one unnamed hex.
 */
#include "cvsub/model/SubmapDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "common/addons/HostileFiles.h"

namespace {

namespace fs = std::filesystem;

// This file lies in the bundled folder, not in the home the SubmapFiles tests set up, so it also
// serves as a master outside "Maps".
const std::string kMasterPath = std::string(VMK_HOME_DIR) + "/Maps/Brackwater.map";

std::string Written(const SubmapDocument& document) {
  std::ostringstream out;
  document.Write(out);
  return out.str();
}

std::vector<std::string> LabelTexts(const Map& map) {
  std::vector<std::string> texts;
  for (auto* node = map.labels.first; node; node = node->next) texts.emplace_back(node->value.text.c_str());
  return texts;
}

// Compares whole texts, so "Ottersby" is not found in "Ottersby Green".
bool HasLabel(const Map& map, const std::string& text) {
  for (const std::string& label : LabelTexts(map)) {
    if (label == text) return true;
  }
  return false;
}

TEST(SubmapDocument, FreshDocumentIsOneHexWithoutName) {
  SubmapDocument document;
  // This is also the text the later tests expect after a reset: an empty name line, one hex at 0,
  // 0 and no labels.
  EXPECT_EQ(Written(document), "0\n\n0 0 1 1 0\nEnd\n");
}

TEST(SubmapDocument, RoundTripsTheFileByteForByte) {
  // These are in the form Write produces, with the label count and the end mark. Other accepted
  // forms come back changed, so they cannot be compared byte for byte.
  const std::vector<std::string> files = {
      "0\nBrackwater.map\n0 0 10 8 0\nEnd\n",
      // An added label and a taken-away master label at one place both stay.
      "0\nBrackwater.map\n10 8 20 14 2\n10.5 1.5 2 1 0 \n10.5 1.5 2 1 0 Ottersby Green\nEnd\n",
      // Labels left of or above the origin keep their sign.
      "0\nBrackwater.map\n12 6 4 4 1\n-1.5 -0.25 0 2 1 Far Bank\nEnd\n",
  };
  for (const std::string& text : files) {
    SubmapDocument document;
    std::istringstream in(text);
    ASSERT_TRUE(document.Read(in)) << text;
    EXPECT_EQ(Written(document), text);
  }
}

TEST(SubmapDocument, ReadsTheRectangleAndLabelChanges) {
  SubmapDocument document;
  // The older form: four numbers without a label count, and no end mark. The carriage returns must
  // not end up in the name or the label texts, and the first label's empty text must still count
  // as a label.
  std::istringstream in("0\r\nBrackwater.map\r\n10 8 20 14\r\n4 8.5 0 0 0 \r\n9 13 1 1 1 Brack Water\r\n");
  ASSERT_TRUE(document.Read(in));
  EXPECT_STREQ(document.masterMapName.c_str(), "Brackwater.map");
  EXPECT_EQ(document.originColumn, 10);
  EXPECT_EQ(document.originRow, 8);
  EXPECT_EQ(document.width, 20);
  EXPECT_EQ(document.height, 14);
  ASSERT_EQ(document.labels.Count(), 2);
  EXPECT_STREQ(document.labels.first->value.text.c_str(), "");
  EXPECT_STREQ(document.labels.first->next->value.text.c_str(), "Brack Water");
}

TEST(SubmapDocument, NotASubmapLeavesTheDocumentAsItWas) {
  // A first line other than "0", one that is no number, and an empty stream.
  for (const char* text : {"6\n40 30\n", "Labels\n", ""}) {
    SubmapDocument document;
    // The document is filled first, so a Read that cleared or changed it before noticing the wrong
    // first line would show in the written text.
    std::istringstream good("0\nBrackwater.map\n2 4 6 8\n1 1 0 0 0 Kept\n");
    ASSERT_TRUE(document.Read(good));
    std::istringstream in(text);
    EXPECT_FALSE(document.Read(in)) << text;
    EXPECT_EQ(Written(document), "0\nBrackwater.map\n2 4 6 8 1\n1 1 0 0 0 Kept\nEnd\n");
  }
}

TEST(SubmapDocument, DamagedLinesEndTheFileWhereTheyStand) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // None of these files gives a label count, so nothing tells how many labels should follow.
  // Reading stops at the damaged line, keeps what came before and still succeeds; in the first
  // case label B is lost although its own line is good. A last line that lacks only its line end
  // is kept.
  const std::vector<Case> cases = {
      {"bad label line", "0\nM.map\n0 0 5 5\n1 1 0 0 0 A\nnot a label\n2 2 0 0 0 B\n",
       "0\nM.map\n0 0 5 5 1\n1 1 0 0 0 A\nEnd\n"},
      {"last line without its line end", "0\nM.map\n0 0 5 5\n1 1 0 0 0 A", "0\nM.map\n0 0 5 5 1\n1 1 0 0 0 A\nEnd\n"},
      {"overlong label line", "0\nM.map\n0 0 5 5\n1 1 0 0 0 A\n2 2 0 0 0 " + std::string(10300, 'x') + "\n",
       "0\nM.map\n0 0 5 5 1\n1 1 0 0 0 A\nEnd\n"},
  };
  for (const Case& c : cases) {
    SubmapDocument document;
    std::istringstream in(c.text);
    EXPECT_TRUE(document.Read(in)) << c.name;
    EXPECT_EQ(Written(document), c.expected) << c.name;
  }
}

// A file that gives the number of its labels is whole only with its whole
// rectangle, all its labels and its end mark: cut anywhere (17 or 23 bytes
// too, inside the rectangle, as the game refuses them), it is refused as
// damaged and the document stays as it was. Any line ends read alike.
TEST(SubmapDocument, AFileCutShortIsRefusedAndLineEndsReadAlike) {
  const std::string whole = "0\nBrackwater.map\n10 8 20 14 2\n4 8.5 0 0 0 \n9 13 1 1 1 Brack Water\nEnd\n";
  const std::string kept = "0\nBrackwater.map\n2 4 6 8 1\n1 1 0 0 0 Kept\nEnd\n";
  // Four numbers without the label count are the older form of a file
  // without labels, which the game reads as well ("10 8 20 1" included).
  const std::size_t olderFirst = whole.find(" 14") + 2, olderLast = whole.find(" 2\n") + 1;
  // The cuts start after "0" and its line end, where the text is known to be a submap. The last
  // one leaves "En"; one byte more would leave the end mark complete.
  for (std::size_t cut = 2; cut + 1 < whole.size(); ++cut) {
    if (cut >= olderFirst && cut <= olderLast) continue;
    SubmapDocument document;
    std::istringstream good(kept);
    ASSERT_TRUE(document.Read(good));
    std::istringstream in(whole.substr(0, cut));
    bool damaged = false;
    EXPECT_FALSE(document.Read(in, &damaged)) << cut;
    EXPECT_TRUE(damaged) << cut;
    EXPECT_EQ(Written(document), kept) << cut;
  }
  // The rectangle's numbers at their limits: kept as written, or refused.
  for (const HostileText& form : ExtremeNumberForms(whole, 3)) {
    SubmapDocument document;
    std::istringstream in(form.text);
    // Refusing such a form is allowed. One that is accepted must survive being written and read
    // again with the same text, so no number may change or become unreadable on the way out.
    if (!document.Read(in)) continue;
    SubmapDocument back;
    std::istringstream again(Written(document));
    ASSERT_TRUE(back.Read(again)) << form.what;
    EXPECT_EQ(Written(back), Written(document)) << form.what;
  }
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    // Each line feed is swapped for the line end under test, including a lone carriage return, and
    // the result must still be written with plain line feeds.
    for (char c : whole) text += c == '\n' ? std::string(end) : std::string(1, c);
    SubmapDocument document;
    std::istringstream in(text);
    bool damaged = false;
    ASSERT_TRUE(document.Read(in, &damaged)) << damaged;
    EXPECT_EQ(Written(document), whole);
  }
}

TEST(SubmapDocument, SetFromMapTakesTheWholeMaster) {
  // The sides differ so that swapped columns and rows would show. The document starts with another
  // origin and a label, which must both be gone afterwards.
  Map map(12, 9);
  SubmapDocument document;
  std::istringstream in("0\nOld.map\n4 4 2 2\n1 1 0 0 0 Gone\n");
  ASSERT_TRUE(document.Read(in));
  document.SetFromMap("New.map", map);
  EXPECT_EQ(Written(document), "0\nNew.map\n0 0 12 9 0\nEnd\n");
}

// Gives each test a private home folder and a scripted user interface. Masters are looked up under
// the global home directory, so that is pointed at the folder for the length of the test and put
// back afterwards.
class SubmapFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A home folder of the test's own, whose "Maps" holds the bundled maps.
    folder = fs::temp_directory_path() / ("cvsub_" + std::to_string(::getpid()));
    fs::create_directories(folder / "Maps");
    for (const char* name : {"Brackwater.map", "Ottersby.map"})
      fs::copy_file(std::string(VMK_HOME_DIR) + "/Maps/" + name, folder / "Maps" / name);
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = folder.string();
  }
  void TearDown() override {
    _GameHomeDirectory = savedHome;
    fs::remove_all(folder);
  }
  fs::path folder;
  std::string savedHome;
  ScriptedUi ui;
  // Must stay below ui: members are built in order and destroyed in reverse, so ui outlives the
  // scope that refers to it.
  ScopedUi uiScope{ui};
};

TEST_F(SubmapFiles, SubmapFileLoadsItsMasterWithTheLabelsAsTheSubmapShowsThem) {
  std::ifstream in(std::string(VMK_HOME_DIR) + "/Maps/Ottersby.map");
  SubmapDocument document;
  Map map;
  const SubmapOpenResult result = OpenSubmapFile(in, "Ottersby.map", document, map);
  ASSERT_TRUE(result.ok);
  // A real submap keeps its file name for the next Save, unlike a full map.
  EXPECT_FALSE(result.clearFileName);
  EXPECT_TRUE(ui.shown.empty());
  // The master stays whole: the document holds only the difference.
  EXPECT_EQ(map.columns, 40);
  EXPECT_EQ(map.rows, 30);
  EXPECT_FALSE(HasLabel(map, "Ottersby")) << "taken away at 10 + 10.5, 8 + 1.5";
  EXPECT_TRUE(HasLabel(map, "Ottersby Green"));
  // The count is of changes, taken-away labels included, not of the labels shown on the map.
  EXPECT_EQ(document.labels.Count(), 4);
}

TEST_F(SubmapFiles, MissingOrUnsafeMasterResetsMapAndDocument) {
  // Only the first master is missing. The other two name files that exist, one by climbing out of
  // "Maps" and back, one by its full path, so it is the form of the name that gets them refused.
  for (const std::string& master : {std::string("Nowhere.map"), std::string("../Maps/Brackwater.map"), kMasterPath}) {
    std::istringstream in("0\n" + master + "\n0 0 4 4\n1 1 0 0 0 A\n");
    SubmapDocument document;
    // Starts at 5 x 5 so that the reset to a single column can be told from a map never touched.
    Map map(5, 5);
    EXPECT_FALSE(OpenSubmapFile(in, "x.map", document, map).ok) << master;
    EXPECT_EQ(Written(document), "0\n\n0 0 1 1 0\nEnd\n") << master;
    EXPECT_EQ(map.columns, 1) << master;
  }
}

TEST_F(SubmapFiles, FullMapStartsAWholeMapSubmapOnOkAndStaysEmptyOnCancel) {
  // The copy has a name of its own, which shows that the master's name is taken from the path.
  const fs::path copy = folder / "Maps" / "Copse.map";
  fs::copy_file(kMasterPath, copy);
  {
    std::ifstream in(copy);
    SubmapDocument document;
    Map map;
    const SubmapOpenResult result = OpenSubmapFile(in, copy.string(), document, map);
    EXPECT_TRUE(result.ok && result.clearFileName);
    // No answer is queued for this first box; the test counts on it being taken as OK.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, kFullMapQuestion);
    EXPECT_EQ(ui.shown[0].caption, kSubmapMessageCaption);
    // The mask leaves only the button choice, so an icon flag in the style does not matter.
    EXPECT_EQ(ui.shown[0].style & MB_BUTTONMASK, unsigned(MB_OKCANCEL));
    EXPECT_EQ(Written(document), "0\nCopse.map\n0 0 40 30 0\nEnd\n");
    EXPECT_EQ(map.columns, 40);
  }
  {
    ui.answers.push_back(IDCANCEL);
    std::ifstream in(copy);
    SubmapDocument document;
    Map map;
    const SubmapOpenResult result = OpenSubmapFile(in, copy.string(), document, map);
    // Declining is not a failure: the open succeeds with an empty document. The file name is
    // cleared in both cases, or a later Save would write a submap over the full map.
    EXPECT_TRUE(result.ok && result.clearFileName);
    EXPECT_EQ(Written(document), "0\n\n0 0 1 1 0\nEnd\n");
  }
}

TEST_F(SubmapFiles, AFullMapOutsideMapsIsRefusedAfterTheQuestion) {
  const fs::path outside = folder / "Brackwater.map";
  fs::copy_file(kMasterPath, outside);
  std::ifstream in(outside);
  SubmapDocument document;
  Map map;
  const SubmapOpenResult result = OpenSubmapFile(in, outside.string(), document, map);
  EXPECT_TRUE(result.ok && result.clearFileName);
  // The question comes first and the refusal second, and even then the result is ok, with an empty
  // document and no file name.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, kMasterOutsideMaps);
  EXPECT_EQ(Written(document), "0\n\n0 0 1 1 0\nEnd\n");
  EXPECT_EQ(map.columns, 1);
}

TEST_F(SubmapFiles, UnreadableFullMapFailsWithTheDocumentReset) {
  const fs::path broken = folder / "Maps" / "Broken.map";
  // The first two lines look like a full map of 40 x 30, so the failure comes only when the map
  // itself is read. The temporary stream closes at the end of the statement, before the file is
  // opened for reading.
  std::ofstream(broken) << "6\n40 30\nrubbish\n";
  std::ifstream in(broken);
  SubmapDocument document;
  // An old name is set so that the reset can be seen.
  document.masterMapName = "Old.map";
  Map map;
  EXPECT_FALSE(OpenSubmapFile(in, broken.string(), document, map).ok);
  EXPECT_EQ(Written(document), "0\n\n0 0 1 1 0\nEnd\n");
}

TEST_F(SubmapFiles, NewFromMapReportsAnUnreadableMapOrOneOutsideMaps) {
  SubmapDocument document;
  Map map;
  ASSERT_TRUE(NewSubmapFromMap((folder / "Maps" / "Brackwater.map").string(), document, map));
  EXPECT_EQ(Written(document), "0\nBrackwater.map\n0 0 40 30 0\nEnd\n");
  EXPECT_TRUE(ui.shown.empty());

  std::ofstream(folder / "Maps" / "Broken.map") << "6\n40 30\nrubbish\n";
  EXPECT_FALSE(NewSubmapFromMap((folder / "Maps" / "Broken.map").string(), document, map));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kMapFileReadError);
  EXPECT_EQ(ui.shown[0].caption, kFileReadErrorCaption);
  EXPECT_EQ(Written(document), "0\n\n0 0 1 1 0\nEnd\n");

  // A master the game would not find by its bare name in "Maps".
  ASSERT_TRUE(NewSubmapFromMap((folder / "Maps" / "Brackwater.map").string(), document, map));
  // The folder this path lies in is also called "Maps", but it is not the one under the current
  // home, and that is what counts.
  EXPECT_FALSE(NewSubmapFromMap(kMasterPath, document, map));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, kMasterOutsideMaps);
  EXPECT_EQ(Written(document), "0\n\n0 0 1 1 0\nEnd\n");
  EXPECT_EQ(map.columns, 1);
}

TEST_F(SubmapFiles, SaveReplacesTheFileWholeAndTheGameReadsIt) {
  const fs::path target = folder / "Sub.map";
  // The old content must be replaced, not added to, and no ".tmp" file may be left beside the
  // target after a save.
  std::ofstream(target) << "old";
  SubmapDocument document;
  std::istringstream in("0\nBrackwater.map\n10 8 20 14\n9 13 1 1 1 \n");
  ASSERT_TRUE(document.Read(in));
  ASSERT_TRUE(SaveSubmapDocument(document, target.string()));
  std::ifstream saved(target);
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_EQ(text.str(), Written(document));
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));

  // Saving does not create missing folders; it reports failure.
  EXPECT_FALSE(SaveSubmapDocument(document, (folder / "no" / "such" / "Sub.map").string()));
}

}  // namespace
