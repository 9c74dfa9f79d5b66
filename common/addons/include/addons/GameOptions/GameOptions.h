#pragma once
// The user's settings as typed option objects, collected by one registry per
// program that loads them from the settings store once ("Options" section,
// one 32-bit value per option), saves them at exit and resets them on "Clear
// Settings". A change runs the option's change callback under the option's
// own recursive lock, so the view follows a setting at once and the callback
// may read the option it is told about.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <type_traits>

#include "addons/GameOptions/OptionValues.h"

namespace GameOptions {

// Section name -> value name -> text, for option sets kept outside the store.
using SectionMap = std::map<std::string, std::map<std::string, std::string>>;

inline constexpr char kOptionsSection[] = "Options";

// One option as the registry sees it: a named 32-bit word with the value
// before its last change and its default.
class SerializedOptionBase {
 public:
  SerializedOptionBase(const char* name, int32_t defaultValue)
      : name(name), value(defaultValue), previous(defaultValue), defaultValue(defaultValue) {}
  virtual ~SerializedOptionBase() = default;
  SerializedOptionBase(const SerializedOptionBase&) = delete;
  SerializedOptionBase& operator=(const SerializedOptionBase&) = delete;

  // Runs the change callback (if any) with the previous and current value;
  // the first run is told it is the first. Never throws.
  virtual void Register() = 0;
  // Sets the default through the guard; false when the guard refused.
  virtual bool ResetToDefault() = 0;
  // Whether a stored word is a value of this option.
  virtual bool IsValid(int32_t word) const = 0;
  // Drops the change callback (its owner is going away).
  virtual void RemoveChangeCallback() = 0;

  // Takes a stored word as the current value; a word that is no value of the
  // option gives the default and a WARNING line, unless the option keeps
  // unlisted words. `previous` is left alone, so the first callback sees the
  // default as the previous value.
  void Load(int32_t word);

  const char* const name;  // the value name in the store
  int32_t value;
  int32_t previous;
  const int32_t defaultValue;
  bool registered = false;  // the change callback has run at least once
  // Set where the change callback normalises whatever word was stored: the
  // word is then kept as stored.
  bool keepsUnlistedWords = false;
};

// Writes the ERROR line (with a message box) for a change callback that threw.
void ReportOptionCallbackFailure(const char* name, const std::string& function);

// An option of type T (bool, int or one of the enumerations of
// OptionValues.h) with its change callback, its guard and its own lock.
template <typename T, int Version = 1>
class TypedOption : public SerializedOptionBase {
 public:
  using ChangeCallback = std::function<void(T previous, T current, bool firstTime)>;
  using Guard = std::function<bool(T proposed)>;

  TypedOption(const char* name, T defaultValue) requires(!std::is_same_v<T, int>)
      : SerializedOptionBase(name, static_cast<int32_t>(defaultValue)) {}
  // Whole-number options say which values they take.
  TypedOption(const char* name, int32_t defaultValue, int32_t minimum, int32_t maximum)
    requires std::is_same_v<T, int>
      : SerializedOptionBase(name, defaultValue), minimum(minimum), maximum(maximum) {}

  // The current value, read under the option's lock.
  T Get() const {
    std::lock_guard hold(lock);
    return FromWord(value);
  }

  // Changes the value and runs the callback, unless a guard refuses.
  bool Set(T newValue) {
    std::lock_guard hold(lock);
    if (guard && !guard(newValue)) return false;
    previous = value;
    value = static_cast<int32_t>(newValue);
    Register();
    return true;
  }

  void Register() override {
    if (!onChange) return;
    try {
      onChange(FromWord(previous), FromWord(value), !registered);
    } catch (...) {
      ReportOptionCallbackFailure(name, FunctionName());
    }
    registered = true;
  }

  bool ResetToDefault() override { return Set(FromWord(defaultValue)); }

  void RemoveChangeCallback() override {
    std::lock_guard hold(lock);
    onChange = nullptr;
  }

  bool IsValid(int32_t word) const override {
    if constexpr (std::is_same_v<T, int>)
      return word >= minimum && word <= maximum;
    else
      return IsListedValue(OptionTraits<T>::values, word);
  }

  ChangeCallback onChange;
  Guard guard;

 private:
  static T FromWord(int32_t word) {
    if constexpr (std::is_same_v<T, bool>)
      return (word & 0xFF) != 0;  // a bool lives in the low byte
    else
      return static_cast<T>(word);
  }

  static std::string FunctionName() {
    return std::string("GameOptions::TypedOption<") + OptionTraits<T>::typeName + "," +
           std::to_string(Version) + ">::Register";
  }

  mutable std::recursive_mutex lock;
  int32_t minimum = INT32_MIN;
  int32_t maximum = INT32_MAX;
};

// The registry of a program's options.
class GameOptionsBase {
 public:
  virtual ~GameOptionsBase();
  GameOptionsBase(const GameOptionsBase&) = delete;
  GameOptionsBase& operator=(const GameOptionsBase&) = delete;

  // Appends an option; false (with an ERROR line) when the set is full or the
  // option is null.
  virtual bool Add(SerializedOptionBase* option) = 0;
  // Loads every option from a section map: the entry "Options"/name, or the
  // default when there is none, read as a decimal number. Throws
  // std::invalid_argument("invalid stoi argument") or
  // std::out_of_range("stoi argument out of range") before changing anything.
  virtual void LoadFromMap(const SectionMap& map) = 0;
  // Loads every option from the settings store in force, then registers it.
  virtual void LoadFromRegistry() = 0;
  virtual void SaveToMap(SectionMap& map) const = 0;
  // Writes every option to the settings store; failures are ignored.
  virtual void SaveToRegistry() const = 0;
  // Sets every option back to its default, in order (subject to guards).
  virtual void ResetAll() = 0;

  // The program's one registry; null while none exists.
  static GameOptionsBase* Instance();

 protected:
  // Throws std::runtime_error("GameOptions is a singleton class") when a
  // registry exists already.
  GameOptionsBase();
};

// The work of a registry over its registered options, in order.
namespace OptionList {
bool Add(std::span<SerializedOptionBase*> slots, unsigned& count, SerializedOptionBase* option);
void LoadFromMap(std::span<SerializedOptionBase* const> options, const SectionMap& map);
void LoadFromRegistry(std::span<SerializedOptionBase* const> options);
void SaveToMap(std::span<SerializedOptionBase* const> options, SectionMap& map);
void SaveToRegistry(std::span<SerializedOptionBase* const> options);
void ResetAll(std::span<SerializedOptionBase* const> options);
}  // namespace OptionList

template <unsigned N>
class GameOptionsImpl : public GameOptionsBase {
 public:
  GameOptionsImpl() = default;

  bool Add(SerializedOptionBase* option) override { return OptionList::Add(options, count, option); }
  void LoadFromMap(const SectionMap& map) override { OptionList::LoadFromMap(Registered(), map); }
  void LoadFromRegistry() override { OptionList::LoadFromRegistry(Registered()); }
  void SaveToMap(SectionMap& map) const override { OptionList::SaveToMap(Registered(), map); }
  void SaveToRegistry() const override { OptionList::SaveToRegistry(Registered()); }
  void ResetAll() override { OptionList::ResetAll(Registered()); }

  unsigned count = 0;
  std::array<SerializedOptionBase*, N> options{};

 private:
  std::span<SerializedOptionBase* const> Registered() const { return {options.data(), count}; }
};

}  // namespace GameOptions
