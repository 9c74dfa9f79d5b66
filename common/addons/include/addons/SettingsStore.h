#pragma once
// Per-user settings in place of the registry: named sections ("Options",
// "Install", "DialogPreferences") holding 32-bit values and strings. The
// file-backed store lives under $XDG_CONFIG_HOME/ZEL LLC/<program>; tests use
// the in-memory store or point the file store at a folder of their own.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<uint32_t> GetInt(const std::string& section, const std::string& name) const = 0;
  // Returns false when the value could not be stored.
  virtual bool SetInt(const std::string& section, const std::string& name, uint32_t value) = 0;
  virtual std::optional<std::string> GetString(const std::string& section, const std::string& name) const = 0;
  virtual bool SetString(const std::string& section, const std::string& name, const std::string& value) = 0;
  // Forgets one value; a missing value is not an error.
  virtual bool Remove(const std::string& section, const std::string& name) = 0;
  // Forgets a whole section ("Clear Settings" drops every saved dialog place);
  // a missing section is not an error.
  virtual bool RemoveSection(const std::string& section) = 0;
  // Brackets a run of changes (all options at exit) so that a store that
  // writes through may write once, at the outermost EndChanges, which then
  // reports whether the changes were stored. Stores in memory do nothing.
  virtual void BeginChanges() {}
  virtual bool EndChanges() { return true; }
};

// Brackets the changes made during its lifetime.
class ScopedSettingsChanges {
 public:
  explicit ScopedSettingsChanges(SettingsStore& store) : store(store) { store.BeginChanges(); }
  ~ScopedSettingsChanges() { store.EndChanges(); }
  ScopedSettingsChanges(const ScopedSettingsChanges&) = delete;
  ScopedSettingsChanges& operator=(const ScopedSettingsChanges&) = delete;

 private:
  SettingsStore& store;
};

// Keeps everything in memory; for tests and for programs that must not write.
class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<uint32_t> GetInt(const std::string& section, const std::string& name) const override;
  bool SetInt(const std::string& section, const std::string& name, uint32_t value) override;
  std::optional<std::string> GetString(const std::string& section, const std::string& name) const override;
  bool SetString(const std::string& section, const std::string& name, const std::string& value) override;
  bool Remove(const std::string& section, const std::string& name) override;
  bool RemoveSection(const std::string& section) override;

 protected:
  struct Value {
    bool isInt = false;
    uint32_t number = 0;
    std::string text;
  };
  // section -> name -> value
  std::map<std::string, std::map<std::string, Value>> sections;
};

// The store in force: installed by the program at start-up (a file store) or
// by a test; an in-memory store until then.
SettingsStore& GetSettings();
// Installs a store (not owned); nullptr restores the built-in memory store.
void SetSettings(SettingsStore* store);

class ScopedSettings {
 public:
  explicit ScopedSettings(SettingsStore& store) { SetSettings(&store); }
  ~ScopedSettings() { SetSettings(nullptr); }
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;
};
