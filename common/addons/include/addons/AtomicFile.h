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
// fails. A target that exists keeps its permissions. `systemError`, when
// given, receives the system's error number of a failure (0 when the writer
// gave up). Temporaries of this target that a killed save left are removed
// first.
SaveResult SaveThroughTemporary(const std::string& path,
                                const std::function<bool(std::ostream&)>& write,
                                int* systemError = nullptr);

// Removes the temporaries "<path><marker>XXXXXX" that a save killed midway
// left beside the target: those no living save holds locked and that are
// older than a few seconds. A save holds its temporary locked while it
// writes.
void RemoveStaleTemporaries(const std::string& path, const std::string& marker = ".tmp-");

// What failed, to follow the target's name in an error text: "could not be
// created", "could not be written", "could not replace the old file".
const char* SaveFailureText(SaveResult result);

// SaveThroughTemporary for savers that report with one text: true when
// saved, else false with `error` (when given) naming the target and what
// failed.
bool SaveTextFile(const std::string& path, const std::function<bool(std::ostream&)>& write,
                  std::string* error);
