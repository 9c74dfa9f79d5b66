/*
 * Tests a string class that owns its buffer and takes a null pointer as empty text. Construction,
 * copying, joining, comparison and trimming come first, then reading from a stream and printing.
 * The reading tests use one CharString and one stream for a run of calls, so the text, the
 * position and the error state left by one read are what the next one starts from.
 */
#include "addons/CharString.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(CharString, EveryEmptyFormIsReadable) {
  // A typed null selects the const char* overloads, which a bare nullptr might not do.
  const char* none = nullptr;
  const CharString empties[] = {CharString(), CharString(none), CharString(std::string()),
                                CharString(std::ostringstream())};
  for (const CharString& text : empties) {
    EXPECT_EQ(text.Length(), 0u);
    ASSERT_NE(text.c_str(), nullptr);
    EXPECT_STREQ(text.c_str(), "");
    EXPECT_TRUE(text == none);
  }
}

TEST(CharString, CopiesOwnTheirBuffers) {
  CharString original("Pappenheim");
  CharString copy(original);
  CharString assigned;
  assigned = original;
  EXPECT_NE(copy.c_str(), original.c_str());
  EXPECT_NE(assigned.c_str(), original.c_str());
  // Growing the original must not show in the copies, which a shared buffer would allow.
  original += " Cuirassiers";
  EXPECT_EQ(copy, "Pappenheim");
  EXPECT_EQ(assigned, "Pappenheim");

  std::ostringstream report;
  report << "Losses: " << 12;
  EXPECT_EQ(CharString(report), "Losses: 12");
  EXPECT_EQ(CharString(std::string("Tilly")), "Tilly");
}

TEST(CharString, AssignmentFromItself) {
  CharString text("Breitenfeld");
  CharString& same = text;
  text = same;
  EXPECT_EQ(text, "Breitenfeld");
  // Offset 6 skips "Breite". The new text has to be copied before the old buffer is released or
  // overwritten, as both are the same memory.
  text = text.c_str() + 6;  // points into its own buffer
  EXPECT_EQ(text, "nfeld");
  // The source grows with the target here, so the length to append must be fixed beforehand: 5
  // bytes are added to 5.
  text += text;
  EXPECT_EQ(text, "nfeldnfeld");
  const char* none = nullptr;
  text = none;
  EXPECT_EQ(text, "");
  text = std::string();
  EXPECT_EQ(text.Length(), 0u);
}

TEST(CharString, JoiningTreatsNullAsEmpty) {
  const char* none = nullptr;
  CharString word("pike");
  EXPECT_EQ(word + none, "pike");
  EXPECT_EQ(none + word, "pike");
  EXPECT_EQ("long " + word, "long pike");
  EXPECT_EQ(word + " and " + CharString("shot"), "pike and shot");
  word += none;
  EXPECT_EQ(word, "pike");
}

TEST(CharString, ComparisonIsWholeTextAndByteWise) {
  CharString text("Musket");
  EXPECT_TRUE(text == "Musket");
  EXPECT_TRUE(text != "musket");
  EXPECT_TRUE(text != "Musk");
  EXPECT_TRUE(text != CharString("Musketeer"));
  EXPECT_TRUE(text == CharString("Musket"));
  EXPECT_TRUE("Musket" == text);
}

TEST(CharString, IsBlank) {
  // The blanks are the six characters isspace accepts in the C locale. Bytes such as \xA0 are
  // negative where char is signed, and must count as text.
  const std::pair<const char*, bool> cases[] = {
      {"", true},        {" \t ", true},     {" \r\n\v\f", true}, {"  x ", false},
      {"\xA0", false},   {"\xFF  ", false},  {"\t.", false},
  };
  for (const auto& [text, blank] : cases) {
    EXPECT_EQ(CharString(text).IsBlank(), blank) << '"' << text << '"';
  }
}

TEST(CharString, TrimLastCharRemovesOneMatchingByte) {
  const std::tuple<const char*, char, const char*> cases[] = {
      {"", '\\', ""},
      {"Maps\\", '\\', "Maps"},
      {"Maps\\\\", '\\', "Maps\\"},
      {"Maps", '\\', "Maps"},
  };
  for (const auto& [before, c, after] : cases) {
    CharString text(before);
    text.TrimLastChar(c);
    EXPECT_EQ(text, after);
  }
}

TEST(CharString, ReadLineDropsOneCarriageReturn) {
  // Only one carriage return goes with each line end, so "second" keeps one of its two. "last" has
  // no line end and is still read; the read after it finds nothing and fails.
  std::istringstream in("first\r\nsecond\r\r\nthird\n\nlast");
  const char* expected[] = {"first", "second\r", "third", "", "last"};
  CharString line("previous");
  for (const char* text : expected) {
    ASSERT_TRUE(line.ReadLine(in, '\n'));
    EXPECT_EQ(line, text);
  }
  EXPECT_FALSE(line.ReadLine(in, '\n'));
}

TEST(CharString, ReadLineOfTheBufferSizeFailsTheStream) {
  // One byte of the buffer is kept for the closing zero, so a line of kReadLineBuffer - 1 bytes is
  // the longest that fits.
  std::string fits(CharString::kReadLineBuffer - 1, 'a');
  std::string tooLong(CharString::kReadLineBuffer, 'b');
  std::istringstream in(fits + "\n" + tooLong + "\n");
  CharString line;
  ASSERT_TRUE(line.ReadLine(in, '\n'));
  EXPECT_EQ(line.Length(), fits.size());
  EXPECT_FALSE(line.ReadLine(in, '\n'));
  // The failed read still leaves the part that fitted in the text.
  EXPECT_EQ(line.Length(), CharString::kReadLineBuffer - 1);
}

TEST(CharString, ReadWordTakesAtMost1023Bytes) {
  std::string longWord(1500, 'w');
  std::istringstream in("  Gustavus\tAdolphus " + longWord);
  CharString word;
  word.ReadWord(in);
  EXPECT_EQ(word, "Gustavus");
  word.ReadWord(in);
  EXPECT_EQ(word, "Adolphus");
  word.ReadWord(in);
  EXPECT_EQ(word.Length(), 1023u);
  word.ReadWord(in);
  // The next read goes on inside the same long word and gets the remaining 477 bytes.
  EXPECT_EQ(word.Length(), 1500u - 1023u);
  EXPECT_FALSE(word.ReadWord(in));
  EXPECT_EQ(word.Length(), 1500u - 1023u);  // nothing read: the text stays
}

TEST(CharString, PrintAndPrintLine) {
  std::ostringstream out;
  CharString("Lützen").Print(out);
  // PrintLine adds the delimiter; Print and << write the text alone.
  CharString(" 1632").PrintLine(out, '\n');
  out << CharString("end");
  EXPECT_EQ(out.str(), "Lützen 1632\nend");
}

}  // namespace
