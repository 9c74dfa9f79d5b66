#pragma once
// The line cipher of the e-mail and hot-seat exchange files: a printable-
// character shift whose key stream is the key's characters followed by one
// zero shift, repeated. It runs on across every line of one file, so writer
// and reader stay in step only while both treat the same lines in the same
// order.
//
// This is obfuscation, not secrecy. Every copy of the game holds the same
// built-in key, so anyone with the game reads both side keys and the whole
// battle (hidden units included) and can alter the file. It keeps a player
// from reading the other side's turn by accident, nothing more.

#include <cstddef>
#include <string>
#include <string_view>

// The key of every enciphered exchange file. Fixed for good: every copy of
// the game must read every file ever written, so it is no setting.
inline constexpr std::string_view kBuiltInPbemKey = "Powder Match Pikes";

class PbemCipher {
 public:
  // Key := text, key position := 0. The empty text turns ciphering off.
  void SetKey(std::string_view text);
  bool HasKey() const { return !key.empty(); }

  // The shift at the key position, advancing it: the key character as a
  // signed 8-bit value ("_" gives 96), then 0 past the last character, after
  // which the key starts again.
  int NextShift();

  // The line with every character of code 32 or more (as a signed 8-bit
  // value) shifted up, wrapping within 32..126; other bytes pass unchanged
  // and take no step of the key. Unchanged without a key.
  std::string Encipher(std::string_view line);
  // The inverse, in place.
  void Decipher(std::string& line);

  // Whether Decipher gives the line back after Encipher: every byte is
  // below 32, printable (32..126) or 128 and above. DEL (127) is not.
  static bool RoundTrips(std::string_view line);

 private:
  std::string key;
  std::size_t position = 0;
};
