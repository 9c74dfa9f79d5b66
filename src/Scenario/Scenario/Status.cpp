// The status line: the date, side and phase of the layers below, then the
// light of the hour, how far one sees and the weather in force.

#include <string>

#include "Scenario/Scenario/Scenario.h"
#include "Units/Parameters/ParameterData.h"

namespace {

const char* LightName(const Scenario& game) {
  if (game.IsDawn()) return "Dawn";
  if (game.IsDusk()) return "Dusk";
  if (game.IsFullDay()) return "Day";
  return "Night";
}

// ", Rain (Move Cost: 120%, Art. Fire: 80%, Non Art. Fire: 90%, Attack Mod: -10%)".
std::string WeatherText(const ParameterData& table, int weather) {
  std::string text = ", " + table.WeatherName(weather);
  text += " (Move Cost: " + std::to_string(table.WeatherMoveCost(weather)) + "%,";
  text += " Art. Fire: " + std::to_string(table.WeatherArtilleryMod(weather)) + "%,";
  text += " Non Art. Fire: " + std::to_string(table.WeatherFireMod(weather)) + "%,";
  text += " Attack Mod: " + std::to_string(table.WeatherAttackMod(weather)) + "%";
  text += table.WeatherHasFlag(WeatherRecord::kNoCharges, weather) ? ", No Charges allowed)" : ")";
  return text;
}

}  // namespace

CharString Scenario::GetStatusText() const {
  std::string text = Forces::GetStatusText().c_str();
  text += ", ";
  text += LightName(*this);
  const int visibility = MaxVisibility();
  text += " (Visibility: " + std::to_string(visibility) + (visibility == 1 ? " hex)" : " hexes)");
  if (weather != 0) text += WeatherText(*parameters, weather);
  return CharString(text);
}
