#include "model/CampaignFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "addons/AtomicFile.h"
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
  return SaveThroughTemporary(path, [&](std::ostream& out) {
           campaign.Write(out);
           return true;
         }) == SaveResult::Saved;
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
