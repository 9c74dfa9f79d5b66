/*
 * Drains a stream's buffer in chunks of up to 64 KB, stopping with false once the next chunk would
 * pass the limit.
 */
#include "cvb/PlayModes/PlayFileLimits.h"

bool ReadAllCapped(std::istream& in, std::string& text, std::size_t limit) {
  text.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return false;
  char chunk[1 << 16];
  for (;;) {
    const std::streamsize got = buffer->sgetn(chunk, sizeof chunk);
    if (got <= 0) break;
    // Exactly `limit` bytes still pass; on refusal `text` keeps the chunks already appended.
    if (text.size() + static_cast<std::size_t>(got) > limit) return false;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}
