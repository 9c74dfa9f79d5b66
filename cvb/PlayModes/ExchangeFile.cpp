/*
 * Writes and reads the PBEM exchange file: a header line, two side keys if the file is enciphered,
 * the status, the battle, a middle marker, the action log and a trailer. One cipher object takes
 * the lines in file order in both directions, while header and markers stay plain. The writer
 * refuses any line the reader could not give back. The reader sums the stored battle lines into
 * the seed that SeedRandomFromExchange uses, and hands its result over only when the whole file
 * has been read.
 */
#include "cvb/PlayModes/ExchangeFile.h"

#include <sstream>

#include "Ai/Control/Control.h"
#include "Units/Forces/RandomDraws.h"
#include "cvb/PlayModes/LineCipher.h"
#include "cvb/PlayModes/PlayFileLimits.h"

namespace {

constexpr const char* kLineTooLong = "is longer than 10,239 characters";

// --- Reading ----------------------------------------------------------------

// The lines of a text, as the standard line reader gives them: a last line
// without its line break still counts; one carriage return before the line
// break goes, as a file from a Windows mail client has one.
class LineCursor {
 public:
  // Keeps only a view, so the text must outlive the cursor and the lines it gives out.
  explicit LineCursor(std::string_view text) : text(text) {}

  // A text that ends in a line break has no further empty line after it.
  bool AtEnd() const { return at >= text.size(); }

  // Call only while AtEnd is false, or a line that does not exist is counted. "a\r\nb" gives "a",
  // then "b", and is then at its end.
  std::string_view Next() {
    const std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    return line;
  }

  int LineNumber() const { return number; }

 private:
  std::string_view text;
  std::size_t at = 0;
  // The number of the line last given out, counted from 1, for use in error messages.
  int number = 0;
};

// Reads lines and fails with the file's reason, as a line reader with a
// buffer of 10,240 characters would.
class ExchangeReader {
 public:
  ExchangeReader(std::string_view text, std::string& error) : lines(text), error(error) {}

  // The next line, checked; false at the end of the text or on a bad line.
  bool Next(std::string_view& line, const char* what) {
    // `what` completes the message, as in "The file ends before its status line".
    if (lines.AtEnd()) return Fail(std::string("The file ends before its ") + what);
    line = lines.Next();
    if (line.size() > kMaxExchangeLineLength) return Fail("Line " + Number() + " " + kLineTooLong);
    if (line.find('\0') != std::string_view::npos) return Fail("Line " + Number() + " holds a NUL byte");
    return true;
  }

  // Skips lines (an e-mail's text) up to a header line.
  bool FindHeader(ExchangeKind& kind) {
    // The first line that equals a header decides the kind. Skipped lines still count in the line
    // numbers and must keep to the length limit.
    while (!lines.AtEnd()) {
      const std::string_view line = lines.Next();
      if (line.size() > kMaxExchangeLineLength) return Fail("Line " + Number() + " " + kLineTooLong);
      if (line == kPemHeader) kind = ExchangeKind::Plain;
      else if (line == kPemxHeader) kind = ExchangeKind::Enciphered;
      else if (line == kPemyHeader) kind = ExchangeKind::EncipheredNoSave;
      else continue;
      return true;
    }
    return Fail("The file holds no PBEM header line");
  }

  // Returns false so that a check can give its reason and leave in one statement.
  bool Fail(const std::string& reason) {
    error = reason;
    return false;
  }

  std::string Number() const { return std::to_string(lines.LineNumber()); }

 private:
  LineCursor lines;
  std::string& error;
};

// "replay side [opponentBid [ownBid]]": the two bids are -1 when absent.
// Whatever follows the fourth number is ignored.
bool ParseStatus(const std::string& line, ExchangeStatus& status) {
  // "1 0" gives replay 1, side 0 and no bids; "0 1 3 2" gives replay 0, side 1, opponent's bid 3
  // and own bid 2.
  std::istringstream in(line);
  status = ExchangeStatus{};
  if (!(in >> status.replay >> status.side)) return false;
  // Read through a separate variable, because a failed read of something that is not a number
  // stores 0, which would turn a missing bid into a bid of 0.
  int bid = kNoBid;
  if (in >> bid) {
    status.opponentBid = bid;
    if (in >> bid) status.ownBid = bid;
  }
  // A bid may be kNoBid or 0 to 4.
  const auto isBid = [](int value) { return value >= kNoBid && value <= 4; };
  return (status.replay == 0 || status.replay == 1) && (status.side == 0 || status.side == 1) &&
         isBid(status.opponentBid) && isBid(status.ownBid);
}

// Bytes of 128 and above count as negative whether or not char is signed on the platform: 0x41 and
// 0xE9 give 65 - 23 = 42. The sum wraps around modulo 2^32.
uint32_t SignedByteSum(std::string_view line) {
  uint32_t sum = 0;
  for (const char c : line) sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  return sum;
}

// Lines up to the marker, deciphered, each with its line break.
bool ReadSection(ExchangeReader& reader, PbemCipher& cipher, std::string_view marker, const char* what,
                 std::string& section, uint32_t* storedSum) {
  for (;;) {
    std::string_view stored;
    if (!reader.Next(stored, what)) return false;
    // Compared before deciphering, since the markers stand in the file as plain text.
    if (stored == marker) return true;
    // Sums the line as stored, before deciphering and without its line end, so a file whose line
    // breaks became CR LF in the mail still gives the same sum.
    if (storedSum) *storedSum += SignedByteSum(stored);
    std::string line(stored);
    cipher.Decipher(line);
    section += line;
    section += '\n';
  }
}

// --- Writing ----------------------------------------------------------------

// Calls `each` with every line of the text, line breaks left out; a last
// line without its line break is a line too.
template <class Each>
bool ForEachLine(std::string_view text, Each each) {
  // "a\n\nb" gives "a", an empty line and "b"; an empty text gives no line. The walk stops as soon
  // as `each` returns false.
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (!each(text.substr(at, stop - at))) return false;
    at = stop + 1;
  }
  return true;
}

// Why the reader could not give back the line as written; null when it
// can. `stored` is what goes into the file, `plain` what the reader must
// recover from it.
const char* UnstorableLine(std::string_view plain, std::string_view stored, std::string_view endMarker,
                           bool enciphered) {
  if (stored.size() > kMaxExchangeLineLength) return kLineTooLong;
  if (plain.find('\0') != std::string_view::npos) return "holds a NUL byte";
  // The reader would see two lines. Lines from ForEachLine hold no break, but a side key comes
  // here unsplit.
  if (plain.find('\n') != std::string_view::npos) return "holds a line break";
  // LineCursor takes one carriage return off the end of each line, so this one would be lost.
  if (!plain.empty() && plain.back() == '\r') return "ends in a carriage return";
  if (enciphered && !PbemCipher::RoundTrips(plain)) return "holds a character the cipher cannot carry";
  // Such a line would end its section early on reading. Side keys and status pass an empty marker,
  // which turns the test off, as they are read by position.
  if (!endMarker.empty() && stored == endMarker) return "reads as a marker line";
  return nullptr;
}

bool AppendLine(std::string& out, PbemCipher& cipher, std::string_view plain, std::string_view endMarker,
                const char* what, std::string& error) {
  const std::string stored = cipher.Encipher(plain);
  // Tests both forms: length and marker concern the stored line, the other checks the plain one. A
  // refused line is not added to `out`.
  if (const char* fault = UnstorableLine(plain, stored, endMarker, cipher.HasKey())) {
    error = std::string("A line of the ") + what + " " + fault;
    return false;
  }
  out += stored;
  out += '\n';
  return true;
}

bool AppendSection(std::string& out, PbemCipher& cipher, std::string_view text, std::string_view endMarker,
                   const char* what, std::string& error) {
  return ForEachLine(text, [&](std::string_view line) { return AppendLine(out, cipher, line, endMarker, what, error); });
}

std::string_view HeaderOf(ExchangeKind kind) {
  switch (kind) {
    case ExchangeKind::Enciphered: return kPemxHeader;
    case ExchangeKind::EncipheredNoSave: return kPemyHeader;
    case ExchangeKind::Plain: break;
  }
  // Reached by Plain, whose case only breaks out of the switch.
  return kPemHeader;
}

// Writes both bids even when absent, so the line has four numbers, such as "1 1 3 -1".
std::string StatusLine(const ExchangeStatus& status) {
  return std::to_string(status.replay) + ' ' + std::to_string(status.side) + ' ' +
         std::to_string(status.opponentBid) + ' ' + std::to_string(status.ownBid);
}

}  // namespace

// A kept turn is stored from the writer's view. A turn passed on is stored from the receiver's:
// the side flips, the writer's bid becomes the opponent's, and the receiver has none yet. Side 0
// with own bid 3 gives replay 1, side 1, opponent's bid 3, own bid -1.
ExchangeStatus WriterStatus(bool keepsTurn, int localSide, int ownBid, int opponentBid) {
  if (keepsTurn) return ExchangeStatus{0, localSide, opponentBid, ownBid};
  return ExchangeStatus{1, localSide == 0 ? 1 : 0, ownBid, kNoBid};
}

// Builds the whole file in memory first, so a line that is refused leaves the stream untouched.
bool WriteExchangeFile(std::ostream& out, const ExchangeFile& file, std::string& error) {
  PbemCipher cipher;
  std::string text(HeaderOf(file.kind));
  text += '\n';
  if (file.IsEnciphered()) {
    // The key must be set before the first AppendLine, as the side keys are enciphered with it
    // too.
    cipher.SetKey(kBuiltInPbemKey);
    for (const std::string& key : file.sideKeys) {
      if (key.size() > kMaxSideKeyLength) {
        error = "A side key is longer than 29 characters";
        return false;
      }
      if (!AppendLine(text, cipher, key, {}, "side keys", error)) return false;
    }
  }
  if (!AppendLine(text, cipher, StatusLine(file.status), {}, "status", error) ||
      !AppendSection(text, cipher, file.battleText, kPemMiddle, "battle", error)) {
    return false;
  }
  text += kPemMiddle;
  text += '\n';
  if (!AppendSection(text, cipher, file.actionLog, kPemTrailer, "action log", error)) return false;
  text += kPemTrailer;
  text += '\n';
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) error = "The file could not be written";
  return static_cast<bool>(out);
}

// Works on a local result, so a failure at any line leaves `parsed` as it was, with the reason in
// `error`.
bool ParseExchangeFile(std::string_view text, ParsedExchange& parsed, std::string& error) {
  ParsedExchange result;
  ExchangeFile& file = result.file;
  ExchangeReader reader(text, error);
  if (!reader.FindHeader(file.kind)) return false;

  PbemCipher cipher;
  if (file.IsEnciphered()) {
    cipher.SetKey(kBuiltInPbemKey);
    for (std::string& key : file.sideKeys) {
      std::string_view stored;
      if (!reader.Next(stored, "side keys")) return false;
      key.assign(stored);
      cipher.Decipher(key);
      // Measured after deciphering, the same form WriteExchangeFile measures.
      if (key.size() > kMaxSideKeyLength) return reader.Fail("A side key of the file is longer than 29 characters");
    }
  }

  std::string_view storedStatus;
  if (!reader.Next(storedStatus, "status line")) return false;
  std::string status(storedStatus);
  cipher.Decipher(status);
  if (!ParseStatus(status, file.status)) return reader.Fail("The status line of the file cannot be read");

  // Only the battle section adds to the seed; the action log passes no sum.
  if (!ReadSection(reader, cipher, kPemMiddle, "PEM Middle line", file.battleText, &result.battleSeed) ||
      !ReadSection(reader, cipher, kPemTrailer, "PEM Trailer line", file.actionLog, nullptr)) {
    return false;
  }
  parsed = std::move(result);
  return true;
}

void SeedRandomFromExchange(const ParsedExchange& parsed) { SetRandomSeed(parsed.battleSeed, false); }

// Defaulted here, where Control is complete, as the unique_ptr to it requires.
ExchangeRead::ExchangeRead() = default;
ExchangeRead::~ExchangeRead() = default;
ExchangeRead::ExchangeRead(ExchangeRead&&) noexcept = default;
ExchangeRead& ExchangeRead::operator=(ExchangeRead&&) noexcept = default;

bool ReadExchangeFile(std::istream& in, ExchangeRead& read, std::string& error) {
  std::string text;
  if (!ReadAllCapped(in, text, kMaxExchangeFileBytes)) {
    error = "The file is too large";
    return false;
  }
  ParsedExchange parsed;
  if (!ParseExchangeFile(text, parsed, error)) return false;
  std::istringstream battleText(parsed.file.battleText);
  std::unique_ptr<Control> battle = Control::ReadBattleFresh(battleText, false);
  if (!battle) {
    error = "The battle in the file cannot be read";
    return false;
  }
  // The cast assigns only the ParsedExchange part; the battle follows on its own. Both come after
  // the last check, so a failure leaves `read` unchanged.
  static_cast<ParsedExchange&>(read) = std::move(parsed);
  read.battle = std::move(battle);
  return true;
}

// An empty side key means the side has none to ask for. The side is checked before it serves as an
// index.
bool NeedsSideKey(const ExchangeFile& file, int side) {
  return file.IsEnciphered() && (side == 0 || side == 1) && !file.sideKeys[static_cast<std::size_t>(side)].empty();
}

bool SideKeyMatches(const ExchangeFile& file, int side, std::string_view typed) {
  if (side != 0 && side != 1) return false;
  // An exact comparison, case and blanks included; an empty key matches only empty input.
  return file.sideKeys[static_cast<std::size_t>(side)] == typed;
}
