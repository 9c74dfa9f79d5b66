/*
 * Checks the two steps of reading a chapter: ParseChapter splits the lines into blocks and reports
 * bad directives, and MarkInlineText turns the marks inside a text into Pango markup and link
 * positions. The tests compare results in memory and need no files; "c.txt" is just the name that
 * error messages carry.
 */
#include "docgen/Markup.h"

#include <gtest/gtest.h>

TEST(Markup, ChapterLinesBecomeBlocks) {
  const std::string chapter =
      "@title Guide\n"
      "% a comment\n"
      "# Chapter\n"
      "@dest A B\n"
      "First line\n"
      "second line.\n"
      "\n"
      "- item that\n"
      "  goes on\n"
      "2. numbered\n"
      "Term :: meaning\n"
      "  continued\n"
      "@picture Map/Units100 3-5 A caption\n"
      "@toolbar\n"
      "@dest End\n";
  std::vector<std::string> errors;
  const std::vector<Block> blocks = ParseChapter(chapter, "c.txt", errors);
  EXPECT_TRUE(errors.empty());
  // Neither the % line nor the first @dest line makes a block. Title, heading, paragraph, bullet,
  // numbered item, definition, picture and toolbar make eight, and the closing @dest adds the
  // ninth.
  ASSERT_EQ(blocks.size(), 9u);
  EXPECT_EQ(blocks[0].kind, BlockKind::Title);
  EXPECT_EQ(blocks[1].kind, BlockKind::Heading1);
  EXPECT_EQ(blocks[2].text, "First line second line.");
  // The names of a @dest line wait for the block that follows it, here the paragraph.
  EXPECT_EQ(blocks[2].destinations, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(blocks[3].kind, BlockKind::Bullet);
  EXPECT_EQ(blocks[3].text, "item that goes on");
  EXPECT_EQ(blocks[4].kind, BlockKind::Numbered);
  EXPECT_EQ(blocks[4].detail, "2.");
  EXPECT_EQ(blocks[5].kind, BlockKind::Definition);
  EXPECT_EQ(blocks[5].detail, "meaning continued");
  EXPECT_EQ(blocks[6].sheet, "Map/Units100");
  EXPECT_EQ(blocks[6].firstCell, 3);
  EXPECT_EQ(blocks[6].lastCell, 5);
  EXPECT_EQ(blocks[6].detail, "A caption");
  EXPECT_EQ(blocks[7].kind, BlockKind::Toolbar);
  // A destination at the end of a chapter still lands in the manual.
  EXPECT_EQ(blocks[8].destinations, (std::vector<std::string>{"End"}));
}

TEST(Markup, BadDirectivesAreReportedWithTheirLine) {
  std::vector<std::string> errors;
  ParseChapter("text\n@picture Map/Units100 5-3\n@frobnicate\n", "c.txt", errors);
  EXPECT_EQ(errors, (std::vector<std::string>{"c.txt:2: expected \"@picture SHEET FIRST[-LAST] caption\"",
                                              "c.txt:3: unknown directive @frobnicate"}));
}

TEST(Markup, InlineMarksBecomePangoMarkupAndLinksAreLocatedInThePlainText) {
  const MarkedText marked = MarkInlineText("a *b* & [[CV_X|see <x>]] \\*z `t`");
  EXPECT_EQ(marked.markup,
            "a <b>b</b> &amp; <span foreground=\"#1f4e8c\" underline=\"single\">see &lt;x&gt;</span> *z <tt>t</tt>");
  ASSERT_EQ(marked.links.size(), 1u);
  EXPECT_EQ(marked.links[0].destination, "CV_X");
  // Plain text: "a b & see <x> *z t": the link covers "see <x>".
  EXPECT_EQ(marked.links[0].start, 6);
  // The end is one past the last character: the link starts at 6 and "see <x>" has seven
  // characters. The ampersand counts as one, not as the five of its escaped form.
  EXPECT_EQ(marked.links[0].end, 13);
}
