/*
 * Reads and writes named settings, grouped in sections, by passing each call to the current
 * settings store. Defaults are applied here and are not written back.
 */
#include "addons/Registry.h"

int32_t ReadRegistryInt(const std::string& section, const std::string& name, int32_t defaultValue) {
  // The optional tells a stored 0 from a missing value; only the latter gives the default.
  std::optional<uint32_t> stored = GetSettings().GetInt(section, name);
  return stored ? static_cast<int32_t>(*stored) : defaultValue;
}

bool WriteRegistryInt(const std::string& section, const std::string& name, int32_t value) {
  // Stored unsigned: -1 goes in as 4294967295 and the cast on reading turns it back.
  return GetSettings().SetInt(section, name, static_cast<uint32_t>(value));
}

std::string ReadRegistryString(const std::string& section, const std::string& name,
                               const std::string& defaultValue) {
  return GetSettings().GetString(section, name).value_or(defaultValue);
}

bool WriteRegistryString(const std::string& section, const std::string& name, const std::string& value) {
  return GetSettings().SetString(section, name, value);
}

SettingsStore& OpenProgramKey() { return GetSettings(); }

SectionKey OpenSectionKey(const std::string& section) { return SectionKey(section); }
