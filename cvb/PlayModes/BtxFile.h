#pragma once
// The network save ("*.btx"): the saving computer's side, a line break and
// the saved-battle text, every byte combined by exclusive-or with the
// session key (byte i with key byte i mod k). No NUL ends it; the file is as
// long as the text. An empty session key leaves the file plain.
//
// The session key travels in clear when the game is set up, so this keeps a
// save from being read at a glance, nothing more.

#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class Control;

// Combines the bytes with the key in place; scrambles and unscrambles alike.
void XorWithSessionKey(char* data, std::size_t length, std::string_view key);

// Writes the side, the battle text, scrambled. False when the stream fails.
bool WriteNetworkSave(std::ostream& out, int localSide, std::string_view battleText, std::string_view key);

// Unscrambles in place, then: every byte printable or white space in the
// C locale (a NUL, a control character or a byte of 128 and above is
// neither).
bool IsPrintableBattle(char* data, std::size_t length, std::string_view key);

// What a network save held.
struct NetworkSave {
  int side = 0;  // the side of the computer that saved it
  std::unique_ptr<Control> battle;
  NetworkSave();
  ~NetworkSave();
  NetworkSave(NetworkSave&&) noexcept;
  NetworkSave& operator=(NetworkSave&&) noexcept;
};

// Reads the whole stream (at most kMaxCommandBytes), unscrambles it, and
// reads the battle into a fresh game object. False, with the reason in
// `error` and `save` untouched, for a file too large, scrambled with another
// key, without a side of 0 or 1 on its first line, or whose battle does not
// read.
bool ReadNetworkSave(std::istream& in, std::string_view key, NetworkSave& save, std::string& error);
