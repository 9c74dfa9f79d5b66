/*
 * Checks that reading a file reports its outcome as a value and fills the caller's string only on
 * success, and that mixed line ends are rewritten in place as single newlines.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ScratchFolder.h"
#include "addons/RegularFile.h"

TEST(RegularFile, ReadsRegularFilesOnlyAndNeverBlocks) {
  ScratchFolder folder;
  const std::filesystem::path file = folder / "Loads.dat";
  const std::filesystem::path fifo = folder / "fifo";
  WriteWholeFile(file, "[]\n");
  // Opening a pipe that has no writer normally waits for one, so a reader that did not guard
  // against it would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(file, folder / "link");

  struct Case {
    std::filesystem::path path;
    FileReadResult expected;
    const char* text;
  };
  const Case cases[] = {
      {file, FileReadResult::Read, ""},
      {folder / "link", FileReadResult::Read, ""},
      {folder / "missing", FileReadResult::Missing, "not found"},
      {file / "below", FileReadResult::Missing, "not found"},
      {folder.path, FileReadResult::NotRegular, "is not a regular file"},
      {fifo, FileReadResult::NotRegular, "is not a regular file"},
      {"/dev/zero", FileReadResult::NotRegular, "is not a regular file"},
  };
  for (const Case& c : cases) {
    std::string contents = "kept";
    EXPECT_EQ(ReadRegularFile(c.path.string(), contents), c.expected) << c.path;
    EXPECT_STREQ(FileReadFailureText(c.expected), c.text);
    EXPECT_EQ(contents, c.expected == FileReadResult::Read ? "[]\n" : "kept") << c.path;
  }

  std::string contents;
  // The file holds three bytes and the limit is inclusive: 2 is too small, 3 is enough.
  EXPECT_EQ(ReadRegularFile(file.string(), contents, 2), FileReadResult::TooLarge);
  EXPECT_EQ(ReadRegularFile(file.string(), contents, 3), FileReadResult::Read);
}

TEST(RegularFile, EveryLineEndBecomesOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\r\nb\r\n", "a\nb\n"}, {"a\rb\r", "a\nb\n"}, {"a\nb", "a\nb"},
      {"a\r\r\nb", "a\n\nb"}, {"\r", "\n"},          {"", ""},
      {"plain text\r\nthen\rend", "plain text\nthen\nend"}, {"no return at all\n", "no return at all\n"},
  };
  // The pair is copied, so the text can be changed in place although the cases are const.
  for (auto [text, expected] : cases) {
    UnifyLineEnds(text);
    EXPECT_EQ(text, expected);
  }
}
