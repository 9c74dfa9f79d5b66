// Feeds arbitrary bytes to the replay reader, command by command, under a
// limit the first byte picks. Every command read is non-empty and holds no
// "|"; framed again they read back the same; a battle command reads into a
// fresh game object or is refused, never half.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "cvb/PlayModes/ReplayReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    (void)BundledBattleText();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const std::size_t limit = data[0] == 0 ? kMaxCommandBytes : data[0];
  std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));

  std::vector<std::string> commands;
  std::string command;
  ReplayRead result;
  while ((result = ReadReplayCommand(in, command, limit)) == ReplayRead::Command) {
    if (command.empty() || command.size() > limit || command.find('|') != std::string::npos) std::abort();
    commands.push_back(command);
  }
  if (result == ReplayRead::TooLong && command.size() > limit) std::abort();

  std::string log;
  for (const std::string& each : commands) AppendLogCommand(log, each);
  std::istringstream again(log);
  for (const std::string& each : commands) {
    if (ReadReplayCommand(again, command, limit) != ReplayRead::Command || command != each) std::abort();
  }
  if (ReadReplayCommand(again, command, limit) != ReplayRead::End) std::abort();

  if (!commands.empty() && commands.front().size() > 1 && commands.front()[0] == 's') {
    const std::size_t lineEnd = commands.front().find('\n');
    if (lineEnd != std::string::npos) {
      std::istringstream battle(commands.front().substr(lineEnd + 1));
      (void)Control::ReadBattleFresh(battle, false);
    }
  }
  return 0;
}
