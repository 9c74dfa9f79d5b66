#pragma once
// The frames of our peer session on the wire. A frame is a 4-byte length in
// network byte order, then its body. A command frame's body is the command
// text and its terminating NUL, exactly as the play modes send it; the top
// bit of the length marks a control frame (handshake, roster, heartbeat,
// routing), whose body is a NUL-terminated text of fields, one per line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest body a frame may have. The biggest command is the whole battle
// ('s'): the large generated battle of the benchmarks (1,200 units) sends
// about 50 KB, so 4 MB leaves room for battles eighty times as large, while a
// hostile length can make a peer hold at most this much.
inline constexpr std::size_t kFrameCap = 4u << 20;

struct ReadFrame {
  enum class Kind {
    Command,       // text holds the command, without its NUL
    Control,       // text holds the control fields, without the NUL
    Oversized,     // longer than the cap: skipped unread
    Unterminated,  // no NUL at its end: dropped
    InnerNul,      // a NUL before its end: dropped
  };
  Kind kind = Kind::Command;
  std::string text;
  std::size_t length = 0;  // the body length the header gave
};

// Cuts the byte stream of one link into frames, whatever pieces it arrives
// in. Oversized bodies are passed over without being stored.
class FrameReader {
 public:
  explicit FrameReader(std::size_t frameCap = kFrameCap) : frameCap(frameCap) {}
  // Every frame completed by these bytes, or dropped, goes to `out` in order.
  void Feed(const char* data, std::size_t size, std::vector<ReadFrame>& out);

 private:
  enum class State { Header, Body, Skip };
  void StartBody(std::vector<ReadFrame>& out);
  void FinishBody(std::vector<ReadFrame>& out);

  std::size_t frameCap;
  State state = State::Header;
  unsigned char header[4] = {};
  std::size_t headerBytes = 0;
  bool control = false;
  std::size_t remaining = 0;
  std::string body;
};

// One frame, header included, ready for the wire.
std::string EncodeFrame(bool control, const std::string& text);

// Control frame bodies: fields separated by line feeds.
std::string JoinFields(const std::vector<std::string>& fields);
std::vector<std::string> SplitFields(const std::string& text);
// A whole decimal number of 32 bits and nothing else.
bool ParseUnsigned(const std::string& text, uint32_t& value);
// One line of the roster: id, port, address, rejoin token, name (the name may
// hold blanks). The token lets a caller take its id back from a new host
// after a migration; "-" on the wire stands for an empty address or token.
struct RosterEntry {
  uint32_t id = 0;
  uint16_t port = 0;
  std::string address;
  std::string name;
  std::string token;
};
std::string FormatRosterEntry(const RosterEntry& entry);
bool ParseRosterEntry(const std::string& text, RosterEntry& entry);
// 16 random hexadecimal digits.
std::string NewRejoinToken();
