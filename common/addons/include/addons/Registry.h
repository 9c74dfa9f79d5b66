#pragma once
// The program's own settings values, by section and name, in the settings
// store in force (GetSettings()). Reads give the default when a value is
// missing or of the other kind; writes report whether the value was stored.

#include <cstdint>
#include <string>

#include "addons/SettingsStore.h"

int32_t ReadRegistryInt(const std::string& section, const std::string& name, int32_t defaultValue);
bool WriteRegistryInt(const std::string& section, const std::string& name, int32_t value);
std::string ReadRegistryString(const std::string& section, const std::string& name,
                               const std::string& defaultValue);
bool WriteRegistryString(const std::string& section, const std::string& name, const std::string& value);

// One section of the program's settings, for callers that read and write
// several values of it.
class SectionKey {
 public:
  explicit SectionKey(std::string section) : section(std::move(section)) {}
  int32_t ReadInt(const std::string& name, int32_t defaultValue) const {
    return ReadRegistryInt(section, name, defaultValue);
  }
  bool WriteInt(const std::string& name, int32_t value) const { return WriteRegistryInt(section, name, value); }
  std::string ReadString(const std::string& name, const std::string& defaultValue) const {
    return ReadRegistryString(section, name, defaultValue);
  }
  bool WriteString(const std::string& name, const std::string& value) const {
    return WriteRegistryString(section, name, value);
  }
  bool Remove(const std::string& name) const { return GetSettings().Remove(section, name); }
  // Forgets every value of the section.
  bool Clear() const { return GetSettings().RemoveSection(section); }
  const std::string& Name() const { return section; }

 private:
  std::string section;
};

// The program's settings as a whole (the store the program installed).
SettingsStore& OpenProgramKey();
inline SettingsStore& OpenProgramRegistryKey() { return OpenProgramKey(); }
SectionKey OpenSectionKey(const std::string& section);
