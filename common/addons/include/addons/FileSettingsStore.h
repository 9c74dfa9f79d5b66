#pragma once
// The settings store the programs install at start-up: the sections of a
// MemorySettingsStore kept in one readable text file per program,
// $XDG_CONFIG_HOME/ZEL LLC/<program key name> (~/.config when XDG_CONFIG_HOME
// is not set). Every change rewrites the file through a temporary file and a
// rename, so a crash never leaves a half-written file behind.
//
// The game and the editors share one file (the scenario editor keeps its
// settings under the game's name). A save therefore reads the file again and
// writes only the values this program changed over what is there now, so
// whichever program exits last keeps what the other one wrote meanwhile.
//
// The file:
//   # comment
//   [Options]
//   volume_mx = 75
//   [Install]
//   pdfviewer = "evince"
// Numbers are 32-bit values (written unsigned, read signed or unsigned);
// strings are double-quoted with the escapes \\ \" \n \r \t and \xHH.

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>

#include "addons/SettingsStore.h"

class FileSettingsStore : public MemorySettingsStore {
 public:
  // Reads the file when it exists. A damaged file is taken as far as it is
  // sound and a WARNING line names it; a file that exists but cannot be read
  // is never overwritten (changes then stay in memory and report false).
  explicit FileSettingsStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file; }

  bool SetInt(const std::string& section, const std::string& name, uint32_t value) override;
  bool SetString(const std::string& section, const std::string& name, const std::string& value) override;
  bool Remove(const std::string& section, const std::string& name) override;
  bool RemoveSection(const std::string& section) override;
  // Inside a run of changes nothing is written until the outermost end.
  void BeginChanges() override { ++changeDepth; }
  bool EndChanges() override;

  // What reading a settings text found.
  struct ReadResult {
    int damagedLines = 0;
    int firstDamagedLine = 0;  // 1-based; 0 when none
  };
  // Replaces the contents with those of a settings text, skipping lines that
  // cannot be read. Writes nothing.
  ReadResult ReadText(std::string_view text);
  // The contents as a settings text; ReadText of it gives the same contents.
  std::string WriteText() const;

  // Writes the file atomically: what it holds now with this program's
  // changes since the last save laid over it. False (and one WARNING line
  // until a save succeeds again) when it cannot.
  bool Save();

  // Section and value names the file can hold: printable, no "=", "[", "]"
  // or '"', no blank at either end, not starting with "#" or ";".
  static bool IsStorableName(std::string_view name);

 private:
  // Reads the file as it stands now and lays the pending changes over it;
  // false when the file exists but cannot be read.
  bool MergeWithFile();
  void NoteChange(const std::string& section, const std::string& name);

  std::filesystem::path file;
  // This program's changes not yet saved: the values (taken from memory at
  // save time) and the sections it removed.
  std::map<std::string, std::set<std::string>> changedValues;
  std::set<std::string> removedSections;
  bool readFailed = false;
  bool unsaved = false;  // the file lags behind memory
  int changeDepth = 0;
  bool saveFailureReported = false;
};

// The folder of the maker's settings: $XDG_CONFIG_HOME (when absolute) or
// $HOME/.config, then the company name.
std::filesystem::path SettingsFolder();
// The settings file of a program; empty when the key name is not one plain
// file name.
std::filesystem::path SettingsFilePath(const std::string& programKeyName);
// The store a program installs with SetSettings at start-up: the file store
// of its key name, or a memory store (with a WARNING line) when there is no
// usable location.
std::unique_ptr<SettingsStore> MakeProgramSettingsStore(const std::string& programKeyName);
// Makes the program's store and installs it (SetSettings) for the rest of the
// run; called once at start-up, after the log files are set up so that a
// damaged file can be reported.
SettingsStore& InstallProgramSettings(const std::string& programKeyName);
