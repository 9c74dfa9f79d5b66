/*
 * Builds and finds the paths of game files and checks short texts typed or stored as names and
 * numbers. A name is first joined to its folder, then looked for as given and, if relative, below
 * the home directory. Data files pass a stricter gate: a plain name that leads to a regular file.
 * File system errors count as "not there" instead of throwing.
 */
#include "addons/Paths.h"

#include <cctype>
#include <filesystem>

#include "addons/Logging.h"
#include "addons/Startup.h"

namespace fs = std::filesystem;

namespace {

// The strict size test keeps the index below in range. "maps/a" matches the folder "maps"; "maps"
// and "maps2/a" do not.
bool StartsWithFolder(std::string_view name, std::string_view folder) {
  return name.size() > folder.size() && name.substr(0, folder.size()) == folder &&
         name[folder.size()] == '/';
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 is given because the set ends in a NUL character, which a length taken from the
  // literal would lose.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Returns a reference, so callers can rename a side. Any value other than 0 means side B.
CharString& SideName(int side) {
  static CharString sideA = kDefaultSideAName;
  static CharString sideB = kDefaultSideBName;
  return side == 0 ? sideA : sideB;
}

std::string GameFile(std::string_view folder, std::string_view name) {
  if (name.empty()) {
    LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Debug, 0, "in %s(), file is empty string",
                "GameFile");
    return {};
  }
  // Without a folder the join would turn the name into an absolute path.
  if (folder.empty() || name.front() == '/' || StartsWithFolder(name, folder)) return std::string(name);
  std::string path(folder);
  path += '/';
  path += name;
  return path;
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<std::string> LocateGameFile(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::string given(path);
  if (Exists(given)) return given;
  if (_GameHomeDirectory.empty() || path.front() == '/') return std::nullopt;
  std::string belowHome = (fs::path(_GameHomeDirectory) / given).string();
  if (Exists(belowHome)) return belowHome;
  return std::nullopt;
}

bool FileExists(std::string_view path) { return LocateGameFile(path).has_value(); }

std::optional<std::string> GameDataFile(std::string_view folder, std::string_view name) {
  // The folder is cut off before the check, since its slash would make the name fail; GameFile
  // puts it back.
  if (!folder.empty() && StartsWithFolder(name, folder)) name.remove_prefix(folder.size() + 1);
  if (!IsPlainFileName(name)) return std::nullopt;
  std::optional<std::string> located = LocateGameFile(GameFile(folder, name));
  if (!located || !IsRegularFile(*located)) return std::nullopt;
  return located;
}

// Gives a text only when something exists under the name but is not a regular file, such as a
// folder. Empty therefore does not mean the file is usable: a bad or missing name gives it too.
std::string DataFileRefusal(std::string_view folder, std::string_view name) {
  if (GameDataFile(folder, name)) return {};
  std::string_view plain = name;
  if (!folder.empty() && StartsWithFolder(plain, folder)) plain.remove_prefix(folder.size() + 1);
  if (!IsPlainFileName(plain) || !LocateGameFile(GameFile(folder, plain))) return {};
  return std::string(plain) + " is not a regular file";
}

// Takes one optional minus and one unbroken run of digits, with blanks around either: " - 12 "
// passes, "1 2", "5-", "+5" and "" do not. The size is not checked, so a passing text may still
// overflow an int.
bool IsInteger(std::string_view text) {
  bool minusSeen = false;
  bool digitSeen = false;
  bool blankSinceLastMark = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      blankSinceLastMark = true;
      continue;
    }
    if (c == '-') {
      if (minusSeen || digitSeen) return false;
      minusSeen = true;
    } else {
      if (c < '0' || c > '9') return false;
      if (digitSeen && blankSinceLastMark) return false;  // blanks between digits
      digitSeen = true;
    }
    blankSinceLastMark = false;
  }
  return digitSeen;
}

std::string ExpandLineBreaks(std::string_view text) {
  std::string expanded;
  expanded.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      expanded += text[i];
      continue;
    }
    expanded += "\r\n";
    if (i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return expanded;
}
