#include "Units/Fatigue/Fatigue.h"

#include <optional>
#include <string>

#include "Units/Parameters/ParameterTableFile.h"
#include "addons/Paths.h"

Fatigue::Fatigue() { parameters = &parameterData; }

Fatigue::~Fatigue() { parameters = nullptr; }

ParameterData* Fatigue::GetParameters() { return &parameterData; }

// The table's name comes from a scenario file: only a plain file of the data
// folder is opened.
bool Fatigue::LoadDataFiles(CharString& errorText) {
  const bool lowerLoaded = Replace::LoadDataFiles(errorText);
  parameterData.Reset(NationCount());
  // The program-wide switch follows the table in force, also when the
  // defaults are that table; else the last battle's table would decide.
  ColumnOfMarchActive = parameterData.HasColumnOfMarchThresholds();
  if (pdtPath.Length() == 0) return lowerLoaded;
  std::optional<std::string> path = GameDataFile(kDataFolder, pdtPath.c_str());
  const ParameterTableLoad result =
      path ? LoadParameterTable(*path, parameterData) : ParameterTableLoad::Missing;
  if (result == ParameterTableLoad::Loaded) return lowerLoaded;
  if (errorText.Length() != 0) errorText += "\n\n";
  switch (result) {
    case ParameterTableLoad::Missing:
      errorText += "PDT open file error";
      if (const std::string refusal = DataFileRefusal(kDataFolder, pdtPath.c_str()); !refusal.empty()) {
        errorText += "\n";
        errorText += refusal.c_str();
      }
      break;
    case ParameterTableLoad::StreamError: errorText += "PDT stream error"; break;
    default:
      errorText += "PDT read error";
      errorText += "\n";
      errorText += parameterData.errorText.c_str();
      break;
  }
  return false;
}
