#pragma once
// How large the files of the play modes may grow. A file from outside is
// refused past these sizes before it can claim the memory.

#include <cstddef>
#include <istream>
#include <string>

// The largest single command: the body of the largest network frame less
// its NUL, so whatever a replay or a network save holds could also travel
// over the session. The whole battle ('s') is the longest command; the
// large generated battle of the benchmarks writes about 50 KB of it.
#if __has_include("cvb/PeerSession/SessionFrames.h")
#include "cvb/PeerSession/SessionFrames.h"
inline constexpr std::size_t kMaxCommandBytes = kFrameCap - 1;
#else
// Until the session's frames are in the tree: the same 8 MB.
inline constexpr std::size_t kMaxCommandBytes = (std::size_t{8} << 20) - 1;
#endif

// An exchange file holds the battle twice (now, and at the start of the turn
// in the action log) beside the turn's other commands.
inline constexpr std::size_t kExchangeFileCommandMultiple = 4;
inline constexpr std::size_t kMaxExchangeFileBytes = kExchangeFileCommandMultiple * kMaxCommandBytes;

// Reads the whole stream into `text`; false when it holds more than `limit`
// bytes (nothing past the limit is read).
bool ReadAllCapped(std::istream& in, std::string& text, std::size_t limit);
