/*
 * Writes a network save and reads it back. Both directions share one exclusive-or pass over the
 * text in memory. Reading goes from the size cap through unscrambling and the printable check to
 * the side line and the battle, and fills the caller's save only after the last step.
 */
#include "cvb/PlayModes/BtxFile.h"

#include <sstream>

#include "Ai/Control/Control.h"
#include "cvb/PlayModes/PlayFileLimits.h"

namespace {

// isprint or isspace in the C locale, without the locale.
bool IsPrintableOrSpace(unsigned char c) { return (c >= 0x20 && c <= 0x7e) || (c >= '\t' && c <= '\r'); }

}  // namespace

void XorWithSessionKey(char* data, std::size_t length, std::string_view key) {
  if (key.empty()) return;
  // With a key of 3 bytes, data byte 4 meets key byte 4 % 3 = 1.
  for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<char>(data[i] ^ key[i % key.size()]);
}

bool WriteNetworkSave(std::ostream& out, int localSide, std::string_view battleText, std::string_view key) {
  std::string text = std::to_string(localSide) + "\n";
  text += battleText;
  XorWithSessionKey(text.data(), text.size(), key);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

bool IsPrintableBattle(char* data, std::size_t length, std::string_view key) {
  // The data stays unscrambled after the call, and ReadNetworkSave parses it from there.
  XorWithSessionKey(data, length, key);
  for (std::size_t i = 0; i < length; ++i) {
    if (!IsPrintableOrSpace(static_cast<unsigned char>(data[i]))) return false;
  }
  return true;
}

// Defaulted here because the unique_ptr needs the complete Control, which the header only
// declares.
NetworkSave::NetworkSave() = default;
NetworkSave::~NetworkSave() = default;
NetworkSave::NetworkSave(NetworkSave&&) noexcept = default;
NetworkSave& NetworkSave::operator=(NetworkSave&&) noexcept = default;

bool ReadNetworkSave(std::istream& in, std::string_view key, NetworkSave& save, std::string& error) {
  std::string text;
  if (!ReadAllCapped(in, text, kMaxCommandBytes)) {
    error = "The file is too large";
    return false;
  }
  if (!IsPrintableBattle(text.data(), text.size(), key)) {
    error = "The file is not a battle of this session";
    return false;
  }
  std::istringstream battleText(text);
  int side = -1;
  std::string rest;
  // The rest of the first line must be empty: "1\n" passes, "1 \n" does not.
  if (!(battleText >> side) || (side != 0 && side != 1) || !std::getline(battleText, rest) || !rest.empty()) {
    error = "The file does not begin with a side";
    return false;
  }
  std::unique_ptr<Control> battle = Control::ReadBattleFresh(battleText, false);
  if (!battle) {
    error = "The battle in the file cannot be read";
    return false;
  }
  save.side = side;
  save.battle = std::move(battle);
  return true;
}
