/*
 * Moves option values between memory and two kinds of storage, a map of sections and the
 * registry-style settings, and keeps track of the single options object. Loading turns each stored
 * entry into an integer word, lets the option accept it or fall back to its default, and then
 * registers the option. Saving writes the current values back under the same section and names.
 * The list functions work on a span of pointers that the caller owns, filled through Add.
 */
#include "addons/GameOptions/GameOptions.h"

#include <stdexcept>
#include <vector>

#include "addons/Logging.h"
#include "addons/Registry.h"

namespace GameOptions {

namespace {
// Set by the constructor and cleared by the destructor of the one GameOptionsBase object; null
// while none exists.
GameOptionsBase* instance = nullptr;

// The standard conversion, with the texts its errors carry in this program.
int32_t ParseOptionText(const std::string& text) {
  try {
    // Leading blanks and trailing text are accepted, as std::stoi does: "12abc" gives 12. Text
    // without leading digits, such as "abc" or an empty one, throws.
    return std::stoi(text);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("invalid stoi argument");
  } catch (const std::out_of_range&) {
    throw std::out_of_range("stoi argument out of range");
  }
}
}  // namespace

void SerializedOptionBase::Load(int32_t word) {
  // An option that keeps unlisted words takes any value, even one IsValid would refuse, and no
  // warning is logged for it.
  if (keepsUnlistedWords || IsValid(word)) {
    value = word;
    return;
  }
  LOG_MESSAGE_IN("GameOptions::SerializedOptionBase::Load", LogDestination::EngineLog, false,
                 LogKind::Warning, 0, "Option %s: stored value %d is out of range, default %d used", name,
                 word, defaultValue);
  value = defaultValue;
}

void ReportOptionCallbackFailure(const char* name, const std::string& function) {
  LOG_MESSAGE_IN(function.c_str(), LogDestination::EngineLog, true, LogKind::Error, 0,
                 "Error in callback for option %s", name);
}

GameOptionsBase::GameOptionsBase() {
  if (instance != nullptr) throw std::runtime_error("GameOptions is a singleton class");
  instance = this;
}

GameOptionsBase::~GameOptionsBase() {
  // The comparison keeps an object that is not the current instance from clearing the pointer.
  if (instance == this) instance = nullptr;
}

GameOptionsBase* GameOptionsBase::Instance() { return instance; }

namespace OptionList {

// The caller owns both the slots and the count; only the first count slots are filled. A null
// option or a full set leaves both unchanged and returns false.
bool Add(std::span<SerializedOptionBase*> slots, unsigned& count, SerializedOptionBase* option) {
  if (option == nullptr) return false;
  if (count >= slots.size()) {
    LOG_MESSAGE_IN("GameOptions::GameOptionsBase::Add", LogDestination::EngineLog, false, LogKind::Error, 0,
                   "Option %s not added: the set holds %zu options", option->name, slots.size());
    return false;
  }
  slots[count++] = option;
  return true;
}

void LoadFromMap(std::span<SerializedOptionBase* const> options, const SectionMap& map) {
  // Stays null when the map has no options section; every option then gets its default.
  const std::map<std::string, std::string>* section = nullptr;
  if (auto found = map.find(kOptionsSection); found != map.end()) section = &found->second;
  // Every text is converted before any option changes, so a bad entry leaves
  // the whole set as it was.
  std::vector<int32_t> words;
  for (SerializedOptionBase* option : options) {
    // The default takes the same way through text as a stored entry, so one conversion serves
    // both.
    std::string text = std::to_string(option->defaultValue);
    if (section != nullptr) {
      if (auto entry = section->find(option->name); entry != section->end()) text = entry->second;
    }
    words.push_back(ParseOptionText(text));
  }
  // The words are matched to the options by position. Each option has its value before Register is
  // called on it.
  for (size_t i = 0; i < options.size(); ++i) {
    options[i]->Load(words[i]);
    options[i]->Register();
  }
}

void LoadFromRegistry(std::span<SerializedOptionBase* const> options) {
  for (SerializedOptionBase* option : options) {
    option->Load(ReadRegistryInt(kOptionsSection, option->name, option->defaultValue));
    option->Register();
  }
}

void SaveToMap(std::span<SerializedOptionBase* const> options, SectionMap& map) {
  // Creates the section if needed and overwrites only the entries of these options; other entries
  // in the map stay.
  for (const SerializedOptionBase* option : options)
    map[kOptionsSection][option->name] = std::to_string(option->value);
}

void SaveToRegistry(std::span<SerializedOptionBase* const> options) {
  // Groups the writes of the loop, so a file-backed store can save once at the end of the scope
  // instead of once per option.
  ScopedSettingsChanges oneWrite(GetSettings());
  for (const SerializedOptionBase* option : options) WriteRegistryInt(kOptionsSection, option->name, option->value);
}

void ResetAll(std::span<SerializedOptionBase* const> options) {
  for (SerializedOptionBase* option : options) option->ResetToDefault();
}

}  // namespace OptionList

}  // namespace GameOptions
