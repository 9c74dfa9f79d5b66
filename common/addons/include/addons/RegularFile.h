#pragma once
// Reading a file of outside data (a scenario, map, table, campaign...). Every
// reader comes through here, so none of them can be stalled by what a path
// names: opening a FIFO blocks until a writer appears, a device may stream
// without end and a folder holds no text. Only a regular file is read, and
// only up to a size that no real file of ours reaches.

#include <cstddef>
#include <istream>
#include <sstream>
#include <string>

enum class FileReadResult {
  Read,
  Missing,     // nothing by that name
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // bigger than the caller's bound
  Failed,      // no permission, or the read itself failed
};

// Enough for the largest map the game allows with room to spare.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{64} << 20;

// Reads the whole file into `contents` (left as it was on failure).
FileReadResult ReadRegularFile(const std::string& path, std::string& contents,
                               std::size_t maxBytes = kMaxDataFileBytes);

// The reason for a failure, to follow the file's name in an error text:
// "not found", "is not a regular file", "is too large", "could not be read".
const char* FileReadFailureText(FileReadResult result);

// Turns every CR LF and every lone CR into LF, so that a text reader meets
// one kind of line end whichever system wrote the file.
void UnifyLineEnds(std::string& text);

// The rest of the stream with its line ends made one, to be read in place of
// the stream by a reader that goes by lines.
std::istringstream UnifiedStream(std::istream& in);
