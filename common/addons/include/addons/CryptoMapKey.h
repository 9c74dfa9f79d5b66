#pragma once
// The password of protected map data. It is a setting (section "Install") so
// an installation can carry its own; without one the built-in default opens
// the maps that come with the game. The map reader passes it to the password
// forms of CryptoPassword.h. Never write it to a log or a message.

#include <string>

inline constexpr const char* kMapKeySection = "Install";
inline constexpr const char* kMapKeyValueName = "MapKeyText";
inline constexpr const char* kDefaultMapKeyText = "ZEL LLC vmk map data";

// The key text in force: the setting when present, else the default.
std::string MapKeyText();
