#include "model/CampaignFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "addons/UiServices.h"

namespace {

constexpr const char* kWarningCaption = "Campaign Data Warning";

}  // namespace

bool OpenCampaignFile(const std::string& path, CampaignData& campaign) {
  std::ifstream in(path);
  if (!in.is_open()) {
    GetUi().MessageBox("Error opening file", "File Open Error", MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!campaign.Read(in)) {
    GetUi().MessageBox("Error reading file", "File Read Error", MB_OK | MB_ICONWARNING);
    return false;
  }
  CheckExpectedValues(campaign);
  return true;
}

bool SaveCampaignFile(const std::string& path, const CampaignData& campaign) {
  std::string temporary = path + ".tmp";
  std::ofstream out(temporary, std::ios::out | std::ios::trunc);
  if (!out.is_open()) return false;
  campaign.Write(out);
  out.close();
  std::error_code renameError;
  if (out) std::filesystem::rename(temporary, path, renameError);
  if (!out || renameError) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void CheckExpectedValues(const CampaignData& campaign) {
  if (const Situation* saddle = campaign.FindSaddleBranch()) {
    GetUi().MessageBox(std::string("Situation has saddle point: ") + saddle->id.c_str(), kWarningCaption,
                       MB_OK | MB_ICONWARNING);
    return;
  }
  if (const Situation* dominance = campaign.FindDominanceBranch()) {
    GetUi().MessageBox(std::string("Situation has dominant row or column: ") + dominance->id.c_str(),
                       kWarningCaption, MB_OK | MB_ICONWARNING);
  }
}
