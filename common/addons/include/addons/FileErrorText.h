#pragma once
// Plain words for a file that could not be opened or saved, as the message
// boxes show them to a designer: "Cannot save Ford.scn: the folder is
// read-only". The log keeps the technical line; these texts say what failed
// and why, from the system's reason.

#include <string>

#include "addons/AtomicFile.h"
#include "addons/RegularFile.h"

// The reason for a system error number, in words that follow a colon: "the
// folder is read-only", "the disk is full". `saving` tells a missing folder
// from a missing file.
std::string SystemErrorReason(int error, bool saving);

// "Cannot open <name>: <reason>" for a read that failed; `error` is the
// system's error number of a failed read (0 when unknown).
std::string CannotOpenText(const std::string& path, FileReadResult result, int error);

// "Cannot save <name>: <reason>" for a save that failed; `error` is the
// system's error number the save reported (0 when its writer gave up).
std::string CannotSaveText(const std::string& path, SaveResult result, int error);
