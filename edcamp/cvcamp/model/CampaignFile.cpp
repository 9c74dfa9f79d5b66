#include "model/CampaignFile.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "addons/AtomicFile.h"
#include "addons/RegularFile.h"
#include "addons/UiServices.h"

namespace {

constexpr const char* kWarningCaption = "Campaign Data Warning";

}  // namespace

bool OpenCampaignFile(const std::string& path, CampaignData& campaign) {
  std::string contents;
  if (const FileReadResult read = ReadRegularFile(path, contents); read != FileReadResult::Read) {
    std::string text = "Error opening file";
    if (read == FileReadResult::NotRegular || read == FileReadResult::TooLarge) {
      text += "\n" + path + " " + FileReadFailureText(read);
    }
    GetUi().MessageBox(text, "File Open Error", MB_OK | MB_ICONWARNING);
    return false;
  }
  UnifyLineEnds(contents);
  std::istringstream in(std::move(contents));
  if (!campaign.Read(in)) {
    GetUi().MessageBox("Error reading file", "File Read Error", MB_OK | MB_ICONWARNING);
    return false;
  }
  CheckExpectedValues(campaign);
  return true;
}

bool SaveCampaignFile(const std::string& path, const CampaignData& campaign, std::string* error) {
  return SaveTextFile(
      path,
      [&](std::ostream& out) {
        campaign.Write(out);
        return true;
      },
      error);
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
