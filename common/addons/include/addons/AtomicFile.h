#pragma once
// Saving a file so that a failure never leaves it half written: the text goes
// to a temporary file beside the target, which replaces the target by a rename
// only once every byte is written. The old file stays whole otherwise.

#include <functional>
#include <ostream>
#include <string>

enum class SaveResult {
  Saved,
  OpenFailed,    // the temporary file could not be created
  WriteFailed,   // the writer refused or the stream failed
  RenameFailed,  // everything was written but could not replace the target
};

// Writes path through "<path>.tmp"; the writer answers false to give up. The
// temporary file is removed whenever the save fails.
SaveResult SaveThroughTemporary(const std::string& path,
                                const std::function<bool(std::ostream&)>& write);
