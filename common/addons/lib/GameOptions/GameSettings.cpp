/*
 * Holds the program's one set of game options and connects it to a registry object. The set is
 * created on first use, its members are added to the registry in a fixed order, and clearing
 * resets them through that registry.
 */
#include "addons/GameOptions/GameSettings.h"

#include "addons/SettingsStore.h"

namespace GameOptions {

namespace {
constexpr char kDialogPreferencesSection[] = "DialogPreferences";
}

std::array<SerializedOptionBase*, kGameOptionCount> GameOptionSet::InRegistrationOrder() {
  // A list shorter than kGameOptionCount would still compile and leave null pointers at the end,
  // so a new option needs both an entry and a higher count.
  return {&intro,      &prompt,     &started,         &beep,          &blink,       &smooth,
          &toolBarType, &toolBarCategory, &cursorSize, &outlines,     &slopes,      &contours,
          &sound,      &volumeGlobal, &volumeFx,      &volumeBg,      &volumeMx,    &music,
          &back,       &save,       &last,            &initial,       &autoScroll,  &encrypt,
          &info,       &ask,        &bases,           &flags,         &leaders,     &carnage,
          &contoursColor, &contoursWidth, &units,     &altOutline,    &highlight,   &labels,
          &altLabels,  &nightShading, &noSave,        &onMap,         &colors,      &wheel,
          &dragPath,   &rules};
}

GameOptionSet& TheGameOptions() {
  static GameOptionSet options;
  return options;
}

bool RegisterGameOptions(GameOptionsBase& registry, GameOptionSet& options) {
  bool all = true;
  // Add stands left of && so that it still runs after an earlier failure; one refused option does
  // not keep the later ones out.
  for (SerializedOptionBase* option : options.InRegistrationOrder()) all = registry.Add(option) && all;
  return all;
}

void ClearSettings(GameOptionsBase& registry) {
  registry.ResetAll();
  // The dialog preferences are removed from the settings store by section, separately from the
  // reset of the registered options.
  GetSettings().RemoveSection(kDialogPreferencesSection);
}

}  // namespace GameOptions
