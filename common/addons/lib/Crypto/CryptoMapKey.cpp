/*
 * Returns the stored map key text, or the default without one.
 */
#include "addons/CryptoMapKey.h"

#include "addons/SettingsStore.h"

std::string MapKeyText() {
  return GetSettings().GetString(kMapKeySection, kMapKeyValueName).value_or(kDefaultMapKeyText);
}
