/*
 * Checks how frames are written and read back, feeding FrameReader hand-built byte streams in
 * pieces of chosen size and comparing the frames it reports. Raw builds headers that need not
 * match their bodies, and ReadAll does the cutting. Roster lines and rejoin tokens are checked at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cvb/PeerSession/SessionFrames.h"

namespace {

using Kind = ReadFrame::Kind;

// A raw frame: the 4-byte big-endian length word, then the body as given.
std::string Raw(uint32_t word, const std::string& body) {
  std::string frame;
  // Shifts of 24, 16, 8 and 0 put the high byte first: 0x80000005 becomes 80 00 00 05.
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((word >> shift) & 0xFF));
  return frame + body;
}

// The piece must not be zero, or the loop would never advance; the last one may be shorter.
std::vector<ReadFrame> ReadAll(const std::string& bytes, std::size_t piece, std::size_t cap = 64) {
  FrameReader reader(cap);
  std::vector<ReadFrame> frames;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    reader.Feed(bytes.data() + at, std::min(piece, bytes.size() - at), frames);
  }
  return frames;
}

TEST(FrameReaderTest, ACommandIsItsTextAndNulExactly) {
  const std::string frame = EncodeFrame(false, "p");
  EXPECT_EQ(frame, std::string("\0\0\0\2p\0", 6));
  // The top bit marks a control frame; the other bits count the text and its NUL, here 4 + 1 = 5.
  EXPECT_EQ(EncodeFrame(true, "ping"), Raw(0x80000005u, std::string("ping\0", 5)));
}

// Each bad frame is reported in its place and the frame after it still reads,
// whichever pieces the bytes arrive in.
TEST(FrameReaderTest, BadFramesAreDroppedAndTheStreamGoesOn) {
  const std::string stream = EncodeFrame(false, "c01hello") + Raw(100, std::string(100, 'x')) +
                             Raw(3, "abc") + Raw(4, std::string("a\0b\0", 4)) + Raw(0, "") +
                             EncodeFrame(true, "from\n2") + EncodeFrame(false, "");
  // 100 bytes exceed the cap of 64. A zero length has no room for the NUL, so it is unterminated,
  // while an encoded empty text has length 1 and is a valid command.
  const std::vector<std::pair<Kind, std::string>> expected = {
      {Kind::Command, "c01hello"}, {Kind::Oversized, ""}, {Kind::Unterminated, ""}, {Kind::InnerNul, ""},
      {Kind::Unterminated, ""},    {Kind::Control, "from\n2"}, {Kind::Command, ""}};
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, stream.size()}) {
    SCOPED_TRACE(piece);
    const std::vector<ReadFrame> frames = ReadAll(stream, piece);
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i].kind, expected[i].first) << i;
      EXPECT_EQ(frames[i].text, expected[i].second) << i;
    }
    // The announced length is still reported although the body is dropped.
    EXPECT_EQ(frames[1].length, 100u);
  }
}

// A length near 2 GB is skipped without ever being stored.
TEST(FrameReaderTest, AHugeLengthIsNeverAllocated) {
  FrameReader reader(64);
  std::vector<ReadFrame> frames;
  const std::string header = Raw(0x7FFFFFFFu, "");
  reader.Feed(header.data(), header.size(), frames);
  const std::string filler(1 << 16, 'x');
  reader.Feed(filler.data(), filler.size(), frames);
  // The 65536 filler bytes belong to the unfinished body, so none may be taken for a new header.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].kind, Kind::Oversized);
  EXPECT_EQ(frames[0].length, 0x7FFFFFFFu);
}

TEST(FrameReaderTest, RosterLinesKeepBlanksInNamesAndRefuseBadOnes) {
  RosterEntry entry;
  ASSERT_TRUE(ParseRosterEntry(FormatRosterEntry({3, 4100, "10.0.0.2", "Sir John Smith", "00ff12"}), entry));
  EXPECT_EQ(entry.id, 3u);
  EXPECT_EQ(entry.port, 4100);
  EXPECT_EQ(entry.address, "10.0.0.2");
  EXPECT_EQ(entry.token, "00ff12");
  EXPECT_EQ(entry.name, "Sir John Smith");
  // A dash stands for an empty field, and the reused entry must lose its earlier address and
  // token.
  ASSERT_TRUE(ParseRosterEntry("1 0 - - Host", entry));
  EXPECT_EQ(entry.address, "");
  EXPECT_EQ(entry.token, "");
  for (const char* bad : {"", "1 0 - -", "0 0 - - Host", "1 70000 - - Host", "x 0 - - Host", "1 0 - - ",
                          "-1 0 - - Host", "1 0 - XYZ Host", "1 0 - Host"}) {
    EXPECT_FALSE(ParseRosterEntry(bad, entry)) << bad;
  }
  EXPECT_EQ(NewRejoinToken().size(), 16u);
  EXPECT_NE(NewRejoinToken(), NewRejoinToken());
}

}  // namespace
