/*
 * Turns a failed open or save into one sentence for the user, such as "Cannot open a.txt: it is a
 * folder". The outcome of the read or save and the errno value come in together, and the outcome
 * wins where it says more than the number. Otherwise the reason is looked up in a table, then
 * asked of the system. The texts hold no path beyond the file's own name.
 */
#include "addons/FileErrorText.h"

#include <cerrno>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace {

// One errno value with two wordings, because the same error means different things when reading
// and when saving.
struct ErrorReason {
  int error;
  const char* reading;
  const char* saving;
};

// The failures a designer meets; others take the system's own text.
constexpr ErrorReason kReasons[] = {
    {EACCES, "you have no permission to read it", "the folder is read-only"},
    {EPERM, "you have no permission to read it", "the folder is read-only"},
    {EROFS, "the disk is read-only", "the disk is read-only"},
    {ENOENT, "the file does not exist", "the folder does not exist"},
    {ENOTDIR, "the file does not exist", "the folder does not exist"},
    {ENOSPC, "the disk is full", "the disk is full"},
    {EDQUOT, "the disk is full", "your disk quota is used up"},
    {EISDIR, "it is a folder", "a folder has that name"},
    {ENAMETOOLONG, "the name is too long", "the name is too long"},
    {EIO, "the disk could not be read", "the disk could not be written"},
};

// A path ending in a slash, such as "maps/", has an empty last part; the whole path is then shown.
std::string NameOf(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? path : name;
}

}  // namespace

std::string SystemErrorReason(int error, bool saving) {
  for (const ErrorReason& reason : kReasons)
    if (reason.error == error) return saving ? reason.saving : reason.reading;
  // Zero means no system error was recorded, and strerror would then describe a success.
  if (error == 0) return saving ? "not every byte could be written" : "it could not be read";
  std::string text = std::strerror(error);
  // The text follows a colon in the middle of a sentence, hence the small first letter.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string CannotOpenText(const std::string& path, FileReadResult result, int error) {
  std::string reason;
  switch (result) {
    case FileReadResult::Missing: reason = "the file does not exist"; break;
    case FileReadResult::NotRegular: reason = "it is not a regular file"; break;
    case FileReadResult::TooLarge: reason = "it is too large to be one of ours"; break;
    default: reason = SystemErrorReason(error, false); break;
  }
  return "Cannot open " + NameOf(path) + ": " + reason;
}

std::string CannotSaveText(const std::string& path, SaveResult result, int error) {
  std::string reason = SystemErrorReason(error, true);
  // Without an errno the general reason would speak of unwritten bytes, although it was the rename
  // that failed.
  if (result == SaveResult::RenameFailed && error == 0) reason = "the old file could not be replaced";
  return "Cannot save " + NameOf(path) + ": " + reason;
}
