#pragma once
// How large the files of the play modes may grow. A file from outside is
// refused past these sizes before it can claim the memory.

#include <cstddef>
#include <istream>
#include <string>

#include "cvb/PeerSession/SessionFrames.h"

// The largest single command: the body of the largest network frame less
// its NUL, so whatever a replay or a network save holds could also travel
// over the session. The whole battle ('s') is the longest command; the
// large generated battle of the benchmarks writes about 50 KB of it.
inline constexpr std::size_t kMaxCommandBytes = kFrameCap - 1;

// An exchange file holds the battle twice (now, and at the start of the turn
// in the action log) beside the turn's other commands.
inline constexpr std::size_t kExchangeFileCommandMultiple = 4;
inline constexpr std::size_t kMaxExchangeFileBytes = kExchangeFileCommandMultiple * kMaxCommandBytes;

// Reads the whole stream into `text`; false when it holds more than `limit`
// bytes (nothing past the limit is read).
bool ReadAllCapped(std::istream& in, std::string& text, std::size_t limit);
