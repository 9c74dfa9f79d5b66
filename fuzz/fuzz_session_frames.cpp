// Feeds arbitrary bytes to the network session's frame reader, as one peer's
// stream arriving in pieces of a size the first byte chooses. Cutting the
// stream differently must give the same frames; every frame handed on holds
// no NUL and fits the cap; a frame written again reads back the same; control
// fields and roster lines parse without harm.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cvb/PeerSession/SessionFrames.h"

namespace {

constexpr std::size_t kCap = 4096;  // small, so the fuzzer reaches oversized frames

std::vector<ReadFrame> ReadInPieces(const uint8_t* data, std::size_t size, std::size_t piece) {
  FrameReader reader(kCap);
  std::vector<ReadFrame> frames;
  for (std::size_t at = 0; at < size; at += piece) {
    const std::size_t take = size - at < piece ? size - at : piece;
    reader.Feed(reinterpret_cast<const char*>(data) + at, take, frames);
  }
  return frames;
}

bool Same(const ReadFrame& a, const ReadFrame& b) {
  return a.kind == b.kind && a.text == b.text && a.length == b.length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 17;
  ++data;
  --size;
  const std::vector<ReadFrame> whole = ReadInPieces(data, size, size == 0 ? 1 : size);
  const std::vector<ReadFrame> pieces = ReadInPieces(data, size, piece);
  if (whole.size() != pieces.size()) std::abort();
  std::string rewritten;
  std::vector<const ReadFrame*> good;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (!Same(whole[i], pieces[i])) std::abort();
    const ReadFrame& frame = whole[i];
    const bool control = frame.kind == ReadFrame::Kind::Control;
    if (control || frame.kind == ReadFrame::Kind::Command) {
      if (frame.text.find('\0') != std::string::npos || frame.text.size() + 1 > kCap) std::abort();
      rewritten += EncodeFrame(control, frame.text);
      good.push_back(&frame);
    } else if (!frame.text.empty()) {
      std::abort();  // a dropped frame hands nothing on
    }
    if (control) {
      const std::vector<std::string> fields = SplitFields(frame.text);
      if (JoinFields(fields) != frame.text) std::abort();
      RosterEntry entry;
      uint32_t number = 0;
      for (const std::string& field : fields) {
        if (ParseRosterEntry(field, entry) && (entry.id == 0 || entry.name.empty())) std::abort();
        ParseUnsigned(field, number);
      }
    }
  }
  const std::vector<ReadFrame> again =
      ReadInPieces(reinterpret_cast<const uint8_t*>(rewritten.data()), rewritten.size(), rewritten.size() + 1);
  if (again.size() != good.size()) std::abort();
  for (std::size_t i = 0; i < again.size(); ++i) {
    if (!Same(again[i], *good[i])) std::abort();
  }
  return 0;
}
