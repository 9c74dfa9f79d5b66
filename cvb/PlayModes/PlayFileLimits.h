#pragma once
// How large the files of the play modes may grow. A file from outside is
// refused past these sizes before it can claim the memory.

#include <cstddef>
#include <istream>
#include <string>

// The largest single command, the same bound as the largest network frame:
// a whole battle ('s') is the longest, and the battle of a 400 x 300 map with
// its units stays far below it. A replay command and a network save are
// capped here.
inline constexpr std::size_t kMaxCommandBytes = std::size_t{64} << 20;

// An exchange file holds the battle twice (now, and at the start of the turn
// in the action log) beside the turn's other commands.
inline constexpr std::size_t kExchangeFileCommandMultiple = 4;
inline constexpr std::size_t kMaxExchangeFileBytes = kExchangeFileCommandMultiple * kMaxCommandBytes;

// Reads the whole stream into `text`; false when it holds more than `limit`
// bytes (nothing past the limit is read).
bool ReadAllCapped(std::istream& in, std::string& text, std::size_t limit);
