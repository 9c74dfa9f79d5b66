/*
 * Cuts the byte stream of a peer link into frames, builds frames from texts, and converts the
 * field lists and roster lines that control frames carry. FrameReader keeps its place between
 * calls: Feed gathers the four header bytes, StartBody decodes them, and FinishBody judges the
 * body and returns to waiting for a header. EncodeFrame writes the layout that the reader undoes,
 * and the parsers below do the same for joined fields and roster lines.
 */
#include "cvb/PeerSession/SessionFrames.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>

#include "cvb/PeerSession/DirectPlayLink.h"

namespace {

constexpr uint32_t kControlBit = 0x80000000u;

}  // namespace

void FrameReader::Feed(const char* data, std::size_t size, std::vector<ReadFrame>& out) {
  while (size > 0) {
    if (state == State::Header) {
      // A header may arrive in pieces: with 3 of its bytes kept from the last call, 1 is taken
      // here and the rest goes on as body.
      const std::size_t take = std::min(size, sizeof header - headerBytes);
      std::copy_n(reinterpret_cast<const unsigned char*>(data), take, header + headerBytes);
      headerBytes += take;
      data += take;
      size -= take;
      if (headerBytes == sizeof header) StartBody(out);
      continue;
    }
    const std::size_t take = std::min(size, remaining);
    // In the Skip state bytes are counted down but not stored, so the next header is still found.
    if (state == State::Body) body.append(data, take);
    data += take;
    size -= take;
    remaining -= take;
    if (remaining == 0) FinishBody(out);
  }
}

void FrameReader::StartBody(std::vector<ReadFrame>& out) {
  const uint32_t word = (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) |
                        (uint32_t{header[2]} << 8) | uint32_t{header[3]};
  headerBytes = 0;
  control = (word & kControlBit) != 0;
  remaining = word & ~kControlBit;
  body.clear();
  if (remaining > frameCap) {
    out.push_back({ReadFrame::Kind::Oversized, "", remaining});
    state = State::Skip;
    return;
  }
  state = State::Body;
  // An empty body is reported at once as Unterminated; otherwise the report would wait for the
  // next bytes.
  if (remaining == 0) FinishBody(out);
}

void FrameReader::FinishBody(std::vector<ReadFrame>& out) {
  const State finished = state;
  state = State::Header;
  if (finished == State::Skip) return;
  const std::size_t length = body.size();
  if (body.empty() || body.back() != '\0') {
    out.push_back({ReadFrame::Kind::Unterminated, "", length});
  } else if (body.find('\0') != length - 1) {
    out.push_back({ReadFrame::Kind::InnerNul, "", length});
  } else {
    body.pop_back();
    out.push_back({control ? ReadFrame::Kind::Control : ReadFrame::Kind::Command, std::move(body), length});
  }
  body = std::string();
}

std::string EncodeFrame(bool control, const std::string& text) {
  // The length counts the final NUL: a control "ping" has length 5, header word 0x80000005 and 9
  // bytes in all.
  const uint32_t length = static_cast<uint32_t>(text.size() + 1);
  const uint32_t word = length | (control ? kControlBit : 0u);
  std::string frame;
  frame.reserve(4 + length);
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((word >> shift) & 0xFF));
  frame += text;
  frame.push_back('\0');
  return frame;
}

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text.push_back('\n');
    text += fields[i];
  }
  return text;
}

std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Empty fields are kept, and an empty text gives one empty field, so callers may read the first
  // entry unchecked.
  for (;;) {
    const std::size_t end = text.find('\n', start);
    fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

bool ParseUnsigned(const std::string& text, uint32_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars takes no blank or sign and reports 4294967296 as out of range; comparing stop with
  // the end rejects "12x".
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

namespace {

std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }
std::string DashAsEmpty(const std::string& text) { return text == "-" ? "" : text; }

bool IsToken(const std::string& text) {
  return text.size() <= 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string FormatRosterEntry(const RosterEntry& entry) {
  return std::to_string(entry.id) + ' ' + std::to_string(entry.port) + ' ' + OrDash(entry.address) + ' ' +
         OrDash(entry.token) + ' ' + entry.name;
}

bool ParseRosterEntry(const std::string& text, RosterEntry& entry) {
  std::vector<std::string> words;
  std::size_t start = 0;
  // Just the first four blanks separate words, so "2 5000 - - Big Fox" gives the name "Big Fox".
  // On failure the entry may be partly filled.
  while (words.size() < 4) {
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string::npos) return false;
    words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  uint32_t port = 0;
  if (!ParseUnsigned(words[0], entry.id) || entry.id == 0) return false;
  if (!ParseUnsigned(words[1], port) || port > 0xFFFF) return false;
  entry.port = static_cast<uint16_t>(port);
  entry.address = DashAsEmpty(words[2]);
  entry.token = DashAsEmpty(words[3]);
  entry.name = text.substr(start);
  return IsToken(entry.token) && IsValidPlayerName(entry.name);
}

std::string NewRejoinToken() {
  std::random_device source;
  // Two 32-bit values of eight digits each, plus the NUL.
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", source(), source());
  return text;
}
