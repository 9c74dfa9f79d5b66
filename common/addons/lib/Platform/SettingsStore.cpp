/*
 * Keeps settings in memory as sections of named values, each tagged as a number or a string, and
 * hands callers one current store. A getter answers only when section, name and tag all match, so
 * a number read through GetString counts as absent. Storing replaces the old value whatever its
 * type.
 */
#include "addons/SettingsStore.h"

std::optional<uint32_t> MemorySettingsStore::GetInt(const std::string& section,
                                                    const std::string& name) const {
  auto s = sections.find(section);
  if (s == sections.end()) return std::nullopt;
  auto v = s->second.find(name);
  if (v == s->second.end() || !v->second.isInt) return std::nullopt;
  return v->second.number;
}

bool MemorySettingsStore::SetInt(const std::string& section, const std::string& name, uint32_t value) {
  sections[section][name] = Value{true, value, {}};
  return true;
}

std::optional<std::string> MemorySettingsStore::GetString(const std::string& section,
                                                          const std::string& name) const {
  auto s = sections.find(section);
  if (s == sections.end()) return std::nullopt;
  auto v = s->second.find(name);
  if (v == s->second.end() || v->second.isInt) return std::nullopt;
  return v->second.text;
}

bool MemorySettingsStore::SetString(const std::string& section, const std::string& name,
                                    const std::string& value) {
  sections[section][name] = Value{false, 0, value};
  return true;
}

bool MemorySettingsStore::Remove(const std::string& section, const std::string& name) {
  auto s = sections.find(section);
  // A missing section or name still reports success, and a section emptied this way stays in the
  // map.
  if (s != sections.end()) s->second.erase(name);
  return true;
}

bool MemorySettingsStore::RemoveSection(const std::string& section) {
  sections.erase(section);
  return true;
}

namespace {
MemorySettingsStore builtIn;
SettingsStore* current = &builtIn;
}  // namespace

SettingsStore& GetSettings() { return *current; }

// Null brings the built-in store back. The pointer is only borrowed, so a store must outlive its
// use here.
void SetSettings(SettingsStore* store) { current = store ? store : &builtIn; }
