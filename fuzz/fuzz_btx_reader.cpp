// Feeds arbitrary bytes to the network-save reader under a session key the
// first bytes give (a length byte, then the key). A save read must write back
// and read the same battle again; a refused one leaves the last good read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "cvb/PlayModes/BtxFile.h"

namespace {

std::string Written(const Control& battle) {
  std::ostringstream out;
  battle.WriteBattle(out);
  return out.str();
}

NetworkSave& Held() {
  static NetworkSave held = [] {
    std::ostringstream out;
    WriteNetworkSave(out, 1, Written(*FreshBundledBattle()), "k");
    std::istringstream in(out.str());
    NetworkSave save;
    std::string error;
    if (!ReadNetworkSave(in, "k", save, error)) std::abort();
    return save;
  }();
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetworkSave& held = Held();
  if (size == 0) return 0;
  const std::size_t keyLength = std::min<std::size_t>(data[0] % 16, size - 1);
  const std::string key(reinterpret_cast<const char*>(data + 1), keyLength);
  const std::string body(reinterpret_cast<const char*>(data + 1 + keyLength), size - 1 - keyLength);

  const Control* heldBattle = held.battle.get();
  const int heldSide = held.side;
  std::istringstream in(body);
  std::string error;
  if (!ReadNetworkSave(in, key, held, error)) {
    if (error.empty() || held.battle.get() != heldBattle || held.side != heldSide) std::abort();
    return 0;
  }
  if (!held.battle || (held.side != 0 && held.side != 1)) std::abort();

  const std::string battle = Written(*held.battle);
  std::ostringstream out;
  if (!WriteNetworkSave(out, held.side, battle, key)) std::abort();
  std::istringstream again(out.str());
  NetworkSave reread;
  if (!ReadNetworkSave(again, key, reread, error) || reread.side != held.side || Written(*reread.battle) != battle) {
    std::abort();
  }
  return 0;
}
