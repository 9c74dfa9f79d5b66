#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the test ends; and a way to read what a test wrote to a log.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "addons/Logging.h"

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vmk-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path / name; }

  std::filesystem::path path;
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteWholeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Sends the engine log to a file of the scratch folder for the test's lifetime.
class CapturedEngineLog {
 public:
  explicit CapturedEngineLog(const ScratchFolder& folder) : file(folder / "engine.log") {
    SetLogFilePath(LogDestination::EngineLog, file.string());
  }
  ~CapturedEngineLog() { SetLogFilePath(LogDestination::EngineLog, ""); }
  std::string Text() const { return ReadWholeFile(file); }

  std::filesystem::path file;
};

// Sets an environment variable for the test's lifetime.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old, hadValue = true;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (hadValue) setenv(name.c_str(), previous.c_str(), 1);
    else unsetenv(name.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name;
  std::string previous;
  bool hadValue = false;
};
