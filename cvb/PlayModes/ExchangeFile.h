#pragma once
// The exchange file of play by e-mail and hot-seat play: the battle as it
// stands, then the action log of the sender's turn (which begins with the
// battle as that turn began), between marker lines. Any text before the
// header (an e-mail's) is skipped. An enciphered file also holds both sides'
// keys and runs every line but the markers through the line cipher.
//
//   [any lines]
//   ----- PEM Header -----   (or PEMX: enciphered; PEMY: enciphered, no save)
//   [side key A, side key B]             enciphered files only
//   replay side opponentBid ownBid       the status line
//   <battle text, line by line>
//   ----- PEM Middle -----
//   <action log, line by line>
//   ----- PEM Trailer -----
//
// The file is read whole, into memory, and checked to the last line (the
// battle read into a fresh game object) before the caller changes anything.
// Nothing of an exchange is kept on disk but the file itself.

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class Control;

inline constexpr std::string_view kPemHeader = "----- PEM Header -----";
inline constexpr std::string_view kPemxHeader = "----- PEMX Header -----";
inline constexpr std::string_view kPemyHeader = "----- PEMY Header -----";
inline constexpr std::string_view kPemMiddle = "----- PEM Middle -----";
inline constexpr std::string_view kPemTrailer = "----- PEM Trailer -----";

// Lines are read with a buffer of 10,240 characters: 10,239 and the NUL.
inline constexpr std::size_t kMaxExchangeLineLength = 10239;
// The key dialog takes at most this many characters.
inline constexpr std::size_t kMaxSideKeyLength = 29;

inline constexpr int kNoBid = -1;

enum class ExchangeKind {
  Plain,             // "PEM"
  Enciphered,        // "PEMX"
  EncipheredNoSave,  // "PEMY": the receiver may not save the battle
};

struct ExchangeStatus {
  int replay = 0;              // 1: the receiver may watch the sender's turn first
  int side = 0;                // the side that plays on with this file
  int opponentBid = kNoBid;    // the bid of the reader's opponent
  int ownBid = kNoBid;         // the reader's own bid
  bool operator==(const ExchangeStatus&) const = default;
};

// What the writer stores: while it keeps the turn (local control, or the
// automatic defensive fire) its own state; when the turn passes, the replay
// flag, the other side, and its own bid as the reader's opponent's.
ExchangeStatus WriterStatus(bool keepsTurn, int localSide, int ownBid, int opponentBid);

struct ExchangeFile {
  ExchangeKind kind = ExchangeKind::Plain;
  std::array<std::string, 2> sideKeys;  // enciphered files only; either may be empty
  ExchangeStatus status;
  std::string battleText;  // the saved-battle text, each line ending in "\n"
  std::string actionLog;   // the commands of the turn, each "<command>|\n"

  bool IsEnciphered() const { return kind != ExchangeKind::Plain; }
};

// Writes the file. False, with the reason in `error` and nothing written,
// when a line could not be read back as written: longer than 10,239
// characters, holding a NUL (or a side key a line break), ending in a
// carriage return, equal to the
// marker that ends its section, a DEL in an enciphered file, or a side key
// over 29 characters.
bool WriteExchangeFile(std::ostream& out, const ExchangeFile& file, std::string& error);

// The file's text and the random seed every reader of it derives: the 32-bit
// wrapping sum of the battle section's stored (enciphered) characters as
// signed 8-bit values, line breaks left out.
struct ParsedExchange {
  ExchangeFile file;
  uint32_t battleSeed = 0;
};

// Parses the whole text; false with the reason in `error`. A line break may
// be "\r\n". A file that lacks its middle or trailer line is refused as cut
// short.
bool ParseExchangeFile(std::string_view text, ParsedExchange& parsed, std::string& error);

// Seeds the program's RandomSC with the file's battle seed, so that both
// players draw alike from the battle on. Only after a read succeeded.
void SeedRandomFromExchange(const ParsedExchange& parsed);

// ParseExchangeFile on the stream (at most kMaxExchangeFileBytes), then the
// battle read into a fresh game object: `battle` is set only when
// everything read.
struct ExchangeRead : ParsedExchange {
  std::unique_ptr<Control> battle;
  ExchangeRead();
  ~ExchangeRead();
  ExchangeRead(ExchangeRead&&) noexcept;
  ExchangeRead& operator=(ExchangeRead&&) noexcept;
};
bool ReadExchangeFile(std::istream& in, ExchangeRead& read, std::string& error);

// The player of `side` must type its key before the battle opens: the file
// is enciphered and holds a key for the side.
bool NeedsSideKey(const ExchangeFile& file, int side);
// The typed key equals the stored one exactly (letter case counts).
bool SideKeyMatches(const ExchangeFile& file, int side, std::string_view typed);
