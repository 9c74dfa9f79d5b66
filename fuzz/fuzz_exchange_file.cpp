// Feeds arbitrary text to the e-mail exchange file's reader, as it comes
// (plain or enciphered by its header) or, when the first byte is odd, with
// its lines enciphered under a PEMX header, so the deciphered text is what
// the fuzzer shapes. A file read must write back and read the same again; a
// refused one must leave the last good read as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "addons/UiServices.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "cvb/PlayModes/LineCipher.h"

namespace {

class SilentUi : public UiServices {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned style) override { return DefaultAnswer(style); }
};

// The text's lines enciphered in order, the marker lines left in clear.
std::string EncipheredFile(std::string_view text) {
  PbemCipher cipher;
  cipher.SetKey(kBuiltInPbemKey);
  std::string file = std::string(kPemxHeader) + "\n";
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    file += line == kPemMiddle || line == kPemTrailer ? std::string(line) : cipher.Encipher(line);
    file += '\n';
    at = end + 1;
  }
  return file;
}

// The last good read, which a refused file must leave alone.
ExchangeRead& Held() {
  static ExchangeRead held = [] {
    static SilentUi ui;
    SetUi(&ui);
    ExchangeFile file;
    file.kind = ExchangeKind::Enciphered;
    file.sideKeys = {"Tercio", ""};
    std::ostringstream battle;
    FreshBundledBattle()->WriteBattle(battle);
    file.battleText = battle.str();
    std::ostringstream out;
    std::string error;
    if (!WriteExchangeFile(out, file, error)) std::abort();
    std::istringstream in(out.str());
    ExchangeRead read;
    if (!ReadExchangeFile(in, read, error)) std::abort();
    return read;
  }();
  return held;
}

bool SameFile(const ExchangeFile& a, const ExchangeFile& b) {
  return a.kind == b.kind && a.sideKeys == b.sideKeys && a.status == b.status && a.battleText == b.battleText &&
         a.actionLog == b.actionLog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ExchangeRead& held = Held();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string text = size > 0 && data[0] % 2 == 1 ? EncipheredFile(input.substr(1)) : std::string(input);

  const Control* heldBattle = held.battle.get();
  const ExchangeFile heldFile = held.file;
  std::istringstream in(text);
  std::string error;
  if (!ReadExchangeFile(in, held, error)) {
    if (error.empty() || held.battle.get() != heldBattle || !SameFile(held.file, heldFile)) std::abort();
    return 0;
  }
  if (!held.battle) std::abort();

  // What was read writes back, unless our writer refuses a line it could
  // not give back as read (a DEL deciphered from the file); then it reads
  // the same again.
  std::ostringstream out;
  if (!WriteExchangeFile(out, held.file, error)) return 0;
  ParsedExchange again;
  if (!ParseExchangeFile(out.str(), again, error) || !SameFile(again.file, held.file)) std::abort();
  return 0;
}
