/*
 * Renders short chapters to PDF in a temporary folder and checks the bytes, the named
 * destinations, the page count and the error messages. Source turns chapter text into a
 * ManualSource, WriteManual makes a file of it or fills errors, and ReadWholeFile and
 * NamedDestinations look into the result. Both tests also inspect the folder itself, so a test
 * must put nothing there but the manuals it writes.
 */
#include "docgen/ManualWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "PdfDestinations.h"

namespace fs = std::filesystem;

namespace {

class ManualWriterTest : public testing::Test {
 protected:
  ManualWriterTest() { fs::create_directories(folder); }
  ~ManualWriterTest() override { fs::remove_all(folder); }

  ManualSource Source(const std::string& chapter) {
    std::vector<std::string> parseErrors;
    ManualSource source{"Test", ParseChapter(chapter, "t.txt", parseErrors)};
    EXPECT_TRUE(parseErrors.empty());
    return source;
  }

  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path folder = fs::path(testing::TempDir()) / ("docgen_" + std::to_string(getpid()));
  std::vector<std::string> errors;
};

}  // namespace

TEST_F(ManualWriterTest, WritesTheSameBytesEveryTimeWithItsDestinations) {
  // Long enough to run onto a second page, with a table of contents and a link.
  std::string chapter = "@title Test\n@contents\n# One\n@dest CV_First Other\nText with a [[CV_Last|link]].\n";
  for (int i = 0; i < 80; ++i) chapter += "\nA paragraph of filler text that takes a line or two of the page.\n";
  chapter += "@dest CV_Last\n## Two\nEnd.\n";
  const ManualSource source = Source(chapter);
  // The streamed text is evaluated only on failure, so front() is not called on the empty list
  // that a success leaves.
  ASSERT_TRUE(WriteManual(source, VMK_HOME_DIR, folder / "a.pdf", errors)) << errors.front();
  ASSERT_TRUE(WriteManual(source, VMK_HOME_DIR, folder / "b.pdf", errors));
  const std::string first = ReadWholeFile(folder / "a.pdf");
  EXPECT_EQ(first, ReadWholeFile(folder / "b.pdf"));
  // The chapter's own destination serves the table of contents.
  EXPECT_EQ(NamedDestinations(first), (std::set<std::string>{"CV_First", "CV_Last", "Other", "chapter-1"}));
  std::smatch pages;
  // The root of the page tree carries the number of all pages, so the count is read there.
  ASSERT_TRUE(std::regex_search(first, pages, std::regex(R"(/Type /Pages\s*/Kids \[[^\]]*\]\s*/Count (\d+))")));
  EXPECT_GE(std::stoi(pages[1]), 3) << "the title page and a chapter of more than one page";
  EXPECT_EQ(fs::directory_iterator(folder)->path().extension(), ".pdf") << "no temporary file is left";
}

TEST_F(ManualWriterTest, ALinkToNowhereOrAMissingPictureWritesNothing) {
  const struct {
    const char* chapter;
    const char* error;
  } cases[] = {
      {"See [[CV_Nowhere|there]].\n", "Test: a link to the undefined destination CV_Nowhere"},
      {"@picture Map/NoSuchSheet 0 x\n", "Test: no picture sheet Map/NoSuchSheet with cells 0-0"},
      {"@picture Map/Units100 0-999 x\n", "Test: no picture sheet Map/Units100 with cells 0-999"},
  };
  for (const auto& c : cases) {
    // The cases share one list: without this, front() would still give the message of the case
    // before.
    errors.clear();
    EXPECT_FALSE(WriteManual(Source(c.chapter), VMK_HOME_DIR, folder / "bad.pdf", errors));
    ASSERT_FALSE(errors.empty()) << c.chapter;
    EXPECT_EQ(errors.front(), c.error);
    EXPECT_TRUE(fs::is_empty(folder)) << c.chapter;
  }
}
