// The weather of the battle: records of the parameter table, numbered from 1
// in list order, each due from its date-time; it only ever moves on to a
// later record.

#include "Scenario/Scenario/Scenario.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"

void Scenario::InitialWeather() {
  weather = 0;
  for (const WeatherRecord& record : parameters->Weather()) {
    if (!DateNotAfter(record.date, *this)) break;
    ++weather;
  }
}

void Scenario::UpdateWeather() {
  const std::vector<WeatherRecord>& records = parameters->Weather();
  const int count = static_cast<int>(records.size());
  // Every later record draws, due or not, so the draws do not depend on
  // which records are due.
  for (int number = weather + 1; number <= count; ++number) {
    const int32_t draw = RandomInt(100, false);
    const WeatherRecord& record = records[static_cast<std::size_t>(number - 1)];
    if (DateNotAfter(record.date, *this) && record.chance >= draw) weather = number;
  }
}
