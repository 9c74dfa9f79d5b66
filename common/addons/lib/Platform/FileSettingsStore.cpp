/*
 * Keeps settings in memory and mirrors them in a text file of sections with name and value lines.
 * The constructor reads the file; each setter compares with memory, changes it, notes the change
 * and calls Save, which reads the file again, lays the noted changes over it and replaces it
 * through a temporary. While a run of changes is open, writing waits for the EndChanges that
 * closes it. The functions at the end find the file's place from the environment and install the
 * store, or one that lives in memory only when there is no usable place.
 */
#include "addons/FileSettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "addons/AtomicFile.h"
#include "addons/FileErrorText.h"
#include "addons/Logging.h"
#include "addons/RegularFile.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kSettingsNotSavedCaption[] = "Settings Not Saved";

// The result is a view into the caller's text and must not outlive it. Text of blanks alone gives
// an empty view.
std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One escape per special byte; everything else is written as it is.
struct Escape {
  char byte;
  char letter;
};
// Quote and Unquote share this table, so a new pair works in both directions. The letter x must
// stay free, because it starts a hexadecimal escape.
constexpr Escape kEscapes[] = {{'\\', '\\'}, {'"', '"'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};

std::string Quote(const std::string& value) {
  std::string out = "\"";
  for (char c : value) {
    bool escaped = false;
    for (const Escape& e : kEscapes) {
      if (c == e.byte) {
        out += '\\';
        out += e.letter;
        escaped = true;
        break;
      }
    }
    if (escaped) continue;
    // Control bytes without a letter of their own become two hex digits: byte 1 is written as
    // \x01. The unsigned type keeps bytes from 0x80 up from comparing as negative, so UTF-8 text
    // passes unchanged.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// The text of a quoted value; nothing but blanks may follow the closing quote.
std::optional<std::string> Unquote(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string value;
  size_t i = 1;
  while (i < text.size()) {
    char c = text[i++];
    if (c == '"') {
      if (!Trim(text.substr(i)).empty()) return std::nullopt;
      return value;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    // A backslash as the last character has nothing to escape, so the value is refused.
    if (i >= text.size()) return std::nullopt;
    char letter = text[i++];
    if (letter == 'x') {
      if (i + 2 > text.size()) return std::nullopt;
      int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      // For \x41 the digits 4 and 1 give 4 * 16 + 1 = 65, the letter A.
      value += static_cast<char>(high * 16 + low);
      i += 2;
      continue;
    }
    bool known = false;
    for (const Escape& e : kEscapes) {
      if (letter == e.letter) {
        value += e.byte;
        known = true;
        break;
      }
    }
    if (!known) return std::nullopt;
  }
  return std::nullopt;  // no closing quote
}

// A 32-bit value: 0..4294967295, or -2147483648..-1 for signed settings.
std::optional<uint32_t> ParseNumber(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Ten digits are enough for 4294967295 and keep the sum far below the 64-bit limit, so the loop
  // cannot overflow. Leading zeros count: eleven digits are refused whatever their value.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  }
  if (negative) {
    if (magnitude > 0x80000000ull) return std::nullopt;
    // Stores the two's complement pattern: -1 becomes 4294967295 and -2147483648 becomes
    // 2147483648. A reader of signed settings converts it back.
    return static_cast<uint32_t>(0x100000000ull - magnitude);
  }
  if (magnitude > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<uint32_t>(magnitude);
}

// The log line, and the same in plain words for the user: a setting that
// silently fails to stick would be taken for a fault of the program.
void WarnOnce(bool& reported, const std::string& path, const std::string& reason) {
  // The flag belongs to the caller. Save clears it after a successful write, so a later failure is
  // reported again, but a row of failures shows one box.
  if (reported) return;
  reported = true;
  LOG_MESSAGE_IN("FileSettingsStore", LogDestination::EngineLog, false, LogKind::Warning, 0,
                 "Settings file %s cannot be written: %s", path.c_str(), reason.c_str());
  GetUi().MessageBox("Cannot save the settings in " + path + ": " + reason, kSettingsNotSavedCaption,
                     MB_OK | MB_ICONWARNING);
}

// Writes the whole text through a temporary file beside the target, so the
// target is either the old or the new file, never a part.
bool WriteAtomically(const fs::path& target, const std::string& text, std::string& reason) {
  std::error_code error;
  // The folder may not exist on the first run; one that is already there is no error.
  fs::create_directories(target.parent_path(), error);
  if (error) {
    reason = SystemErrorReason(error.value(), true);
    return false;
  }
  int systemError = 0;
  const SaveResult result = SaveThroughTemporary(
      target.string(), [&](std::ostream& out) { return static_cast<bool>(out << text); }, &systemError);
  if (result == SaveResult::Saved) return true;
  reason = SystemErrorReason(systemError, true);
  return false;
}

}  // namespace

FileSettingsStore::FileSettingsStore(fs::path file) : file(std::move(file)) {
  // The parameter has the same name as the member and has been moved from, so the body must say
  // this->file.
  RemoveStaleTemporaries(this->file.string());
  std::error_code error;
  // A missing file is the normal first start: the store begins empty and may be written.
  if (!fs::exists(this->file, error)) return;
  std::string contents;
  if (ReadRegularFile(this->file.string(), contents) != FileReadResult::Read) {
    // Keeps Save from replacing a file whose contents were never seen with the few values known
    // now.
    readFailed = true;
    LOG_MESSAGE_IN("FileSettingsStore", LogDestination::EngineLog, false, LogKind::Warning, 0,
                   "Settings file %s cannot be read; settings are not saved this time",
                   this->file.c_str());
    return;
  }
  // Sound lines are kept even if others are damaged; only the damage is logged.
  ReadResult result = ReadText(contents);
  if (result.damagedLines > 0) {
    LOG_MESSAGE_IN("FileSettingsStore", LogDestination::EngineLog, false, LogKind::Warning, 0,
                   "Settings file %s is damaged: %d line(s) skipped, the first is line %d",
                   this->file.c_str(), result.damagedLines, result.firstDamagedLine);
  }
}

bool FileSettingsStore::IsStorableName(std::string_view name) {
  // Names are written bare, so whatever ReadText would trim, take for a comment or header, or
  // split at must not occur in them. Otherwise a saved name would not read back as itself.
  if (name.empty() || name != Trim(name)) return false;
  if (name.front() == '#' || name.front() == ';') return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (c == '=' || c == '[' || c == ']' || c == '"') return false;
  }
  return true;
}

FileSettingsStore::ReadResult FileSettingsStore::ReadText(std::string_view original) {
  // A file edited on another system may end its lines with CR alone.
  std::string unified(original);
  UnifyLineEnds(unified);
  const std::string_view text = unified;
  // Replaces everything in memory, so MergeWithFile has to collect its own values before it calls
  // this.
  sections.clear();
  ReadResult result;
  std::string section;
  bool inSection = false;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    // The last line may lack its line feed; it then ends with the text, and start moves past the
    // end to finish the loop.
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;

    bool sound = false;
    // A header such as "[Map] x" counts as damaged, and so do the value lines after it until the
    // next readable header.
    if (line.front() == '[') {
      // Values under a header that cannot be read belong to no known section.
      inSection = false;
      std::string_view name = line.substr(1);
      if (!name.empty() && name.back() == ']') {
        name.remove_suffix(1);
        if (IsStorableName(name)) {
          section = std::string(name);
          inSection = true;
          sound = true;
        }
      }
    } else if (size_t equals = line.find('='); inSection && equals != std::string_view::npos) {
      // Split at the first equals sign. Names cannot contain one, while a quoted value may.
      std::string_view name = Trim(line.substr(0, equals));
      std::string_view valueText = Trim(line.substr(equals + 1));
      if (IsStorableName(name)) {
        std::string key(name);
        // Quotes decide the type: 12 is a number, "12" is a text. A bare word is neither and makes
        // the line damaged. If a name occurs twice in a section, the later line wins.
        if (auto number = ParseNumber(valueText)) {
          sections[section][key] = Value{true, *number, {}};
          sound = true;
        } else if (auto quoted = Unquote(valueText)) {
          sections[section][key] = Value{false, 0, std::move(*quoted)};
          sound = true;
        }
      }
    }
    if (!sound) {
      if (result.damagedLines++ == 0) result.firstDamagedLine = lineNumber;
    }
  }
  return result;
}

std::string FileSettingsStore::WriteText() const {
  std::string text = "# Settings of " + file.filename().string() + ", kept by the program.\n";
  for (const auto& [section, values] : sections) {
    // A section stays in memory after its last value is removed; its header is not written.
    if (values.empty()) continue;
    text += "[" + section + "]\n";
    // Both maps are sorted, so equal settings give equal text whatever order they were set in.
    for (const auto& [name, value] : values)
      text += name + " = " + (value.isInt ? std::to_string(value.number) : Quote(value.text)) + "\n";
  }
  return text;
}

bool FileSettingsStore::Save() {
  // Set before any return, so a change that is held back or fails to be written is remembered for
  // EndChanges or the next setter.
  unsaved = true;
  if (changeDepth > 0) return true;  // written at the end of the run
  // The change stays in memory and the unreadable file is left alone.
  if (readFailed) return false;
  std::string reason;
  // Merging comes first so that values other programs stored since the last read survive the
  // rewrite.
  if (!MergeWithFile()) {
    reason = "it cannot be read again";
  } else if (WriteAtomically(file, WriteText(), reason)) {
    saveFailureReported = false;
    unsaved = false;
    // The notes are dropped only once the file holds the changes; after a failure they remain for
    // the next attempt.
    changedValues.clear();
    removedSections.clear();
    return true;
  }
  WarnOnce(saveFailureReported, file.string(), reason);
  return false;
}

void FileSettingsStore::NoteChange(const std::string& section, const std::string& name) {
  changedValues[section].insert(name);
}

bool FileSettingsStore::MergeWithFile() {
  std::error_code error;
  // Without a file there is nothing to merge and memory is written as it is. If its existence
  // cannot be determined, the merge fails.
  if (!fs::exists(file, error)) return !error;
  std::string contents;
  if (ReadRegularFile(file.string(), contents) != FileReadResult::Read) return false;
  // This program's own values, as memory holds them now.
  std::map<std::string, std::map<std::string, std::optional<Value>>> mine;
  for (const auto& [section, names] : changedValues) {
    for (const std::string& name : names) {
      std::optional<Value> value;
      if (auto found = sections.find(section); found != sections.end()) {
        if (auto entry = found->second.find(name); entry != found->second.end()) value = entry->second;
      }
      // An empty optional records that this program removed the value, so the merge erases it
      // instead of taking it back from the file.
      mine[section][name] = value;
    }
  }
  ReadText(contents);
  // Removed sections go before the own values are laid over, so a value set after its section was
  // removed is kept.
  for (const std::string& section : removedSections) sections.erase(section);
  for (const auto& [section, values] : mine) {
    for (const auto& [name, value] : values) {
      if (value) {
        sections[section][name] = *value;
      } else if (auto found = sections.find(section); found != sections.end()) {
        found->second.erase(name);
      }
    }
  }
  return true;
}

// The programs write every option at exit; a value that is already in the
// file costs no rewrite, and a value this program did not change is not
// written over what another program stored meanwhile.
bool FileSettingsStore::SetInt(const std::string& section, const std::string& name, uint32_t value) {
  if (!IsStorableName(section) || !IsStorableName(name)) return false;
  // The value may match memory and yet be missing from the file after a failed write, so unsaved
  // changes are tried again here.
  if (GetInt(section, name) == value) return unsaved ? Save() : true;
  MemorySettingsStore::SetInt(section, name, value);
  NoteChange(section, name);
  return Save();
}

bool FileSettingsStore::SetString(const std::string& section, const std::string& name,
                                  const std::string& value) {
  if (!IsStorableName(section) || !IsStorableName(name)) return false;
  // A name stored as a number does not match here, so setting a text goes on to the write.
  if (GetString(section, name) == value) return unsaved ? Save() : true;
  MemorySettingsStore::SetString(section, name, value);
  NoteChange(section, name);
  return Save();
}

bool FileSettingsStore::Remove(const std::string& section, const std::string& name) {
  // Removing something that is not there succeeds without touching the file.
  if (!GetInt(section, name) && !GetString(section, name)) return true;
  MemorySettingsStore::Remove(section, name);
  NoteChange(section, name);
  return Save();
}

bool FileSettingsStore::RemoveSection(const std::string& section) {
  if (sections.find(section) == sections.end()) return true;
  MemorySettingsStore::RemoveSection(section);
  removedSections.insert(section);
  // The section's removal covers its single changes, so their notes can go. Values set later are
  // noted anew.
  if (auto found = changedValues.find(section); found != changedValues.end()) changedValues.erase(found);
  return Save();
}

bool FileSettingsStore::EndChanges() {
  // A call without an open run changes nothing and succeeds.
  if (changeDepth == 0) return true;
  // Only the outermost call writes, and only if something changed. With two runs open, the first
  // EndChanges lowers the depth to 1 and returns.
  if (--changeDepth > 0 || !unsaved) return !readFailed;
  return Save();
}

fs::path SettingsFolder() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  // The XDG rule: a relative XDG_CONFIG_HOME is ignored.
  if (configHome != nullptr && fs::path(configHome).is_absolute()) {
    base = configHome;
  } else {
    const char* home = std::getenv("HOME");
    // An empty path tells the callers that there is no usable folder; a relative HOME counts as
    // none.
    if (home == nullptr || !fs::path(home).is_absolute()) return {};
    base = fs::path(home) / ".config";
  }
  return base / GetCompanyName();
}

fs::path SettingsFilePath(const std::string& programKeyName) {
  // The key name comes from the program's file name; it must stay one file
  // inside the maker's folder.
  if (programKeyName.empty() || programKeyName == "." || programKeyName == ".." ||
      programKeyName.find('/') != std::string::npos)
    return {};
  fs::path folder = SettingsFolder();
  if (folder.empty()) return {};
  return folder / programKeyName;
}

std::unique_ptr<SettingsStore> MakeProgramSettingsStore(const std::string& programKeyName) {
  fs::path file = SettingsFilePath(programKeyName);
  if (file.empty()) {
    LOG_MESSAGE_IN("MakeProgramSettingsStore", LogDestination::EngineLog, false, LogKind::Warning, 0,
                   "No place for the settings of \"%s\"; they are kept until the program ends",
                   programKeyName.c_str());
    return std::make_unique<MemorySettingsStore>();
  }
  // The constructor reads the file at once, so the settings are available when this returns.
  return std::make_unique<FileSettingsStore>(file);
}

SettingsStore& InstallProgramSettings(const std::string& programKeyName) {
  // Owns the store in force. The returned reference is valid until the next call replaces it.
  static std::unique_ptr<SettingsStore> installed;
  // The new store goes in before the old one is released, so the store in
  // force is never a dangling one.
  std::unique_ptr<SettingsStore> store = MakeProgramSettingsStore(programKeyName);
  SetSettings(store.get());
  installed = std::move(store);
  return *installed;
}
