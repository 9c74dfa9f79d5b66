#pragma once
// Saving a file so that a failure never leaves it half written: the text goes
// to a temporary file beside the target, which replaces the target by a rename
// only once every byte is on the disk. The old file stays whole otherwise.
//
// The temporary file is created afresh under a name of its own: a file or a
// symbolic link planted at a guessable name cannot redirect the save.

#include <functional>
#include <ostream>
#include <string>

enum class SaveResult {
  Saved,
  OpenFailed,    // the temporary file could not be created
  WriteFailed,   // the writer refused, or the disk took not every byte
  RenameFailed,  // everything was written but could not replace the target
};

// Writes path through a new "<path>.tmp-XXXXXX" in the same folder; the writer
// answers false to give up. The temporary file is removed whenever the save
// fails. A target that exists keeps its permissions.
SaveResult SaveThroughTemporary(const std::string& path,
                                const std::function<bool(std::ostream&)>& write);

// What failed, to follow the target's name in an error text: "could not be
// created", "could not be written", "could not replace the old file".
const char* SaveFailureText(SaveResult result);

// SaveThroughTemporary for savers that report with one text: true when
// saved, else false with `error` (when given) naming the target and what
// failed.
bool SaveTextFile(const std::string& path, const std::function<bool(std::ostream&)>& write,
                  std::string* error);
