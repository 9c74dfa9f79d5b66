/*
 * Joins the campaign's stream format to files on disk and to the message boxes. Opening reads the
 * whole file into memory, parses it and, once the campaign has been replaced, runs the same checks
 * that can be asked for separately. The checks only warn: their outcome does not change the result
 * of an open, and saving does not run them.
 */
#include "model/CampaignFile.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "addons/AtomicFile.h"
#include "addons/RegularFile.h"
#include "addons/UiServices.h"

namespace {

constexpr const char* kWarningCaption = "Campaign Data Warning";
constexpr const char* kCheckCaption = "Check Expected Values";

}  // namespace

bool OpenCampaignFile(const std::string& path, CampaignData& campaign) {
  std::string contents;
  // Any result but Read stops here, before the campaign is touched.
  if (const FileReadResult read = ReadRegularFile(path, contents); read != FileReadResult::Read) {
    std::string text = "Error opening file";
    // Only these two failures add the path and the reason; the others show just the general line.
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
  // Passing false means a campaign without warnings opens with no message.
  CheckCampaign(campaign, false);
  return true;
}

// The campaign is written straight to the stream that SaveTextFile supplies, and a failure is left
// to the caller to report through `error`.
bool SaveCampaignFile(const std::string& path, const CampaignData& campaign, std::string* error) {
  return SaveTextFile(
      path,
      [&](std::ostream& out) {
        campaign.Write(out);
        return true;
      },
      error);
}

bool CheckExpectedValues(const CampaignData& campaign) {
  // The saddle point goes first and returns, so a campaign with both conditions shows one message.
  if (const Situation* saddle = campaign.FindSaddleBranch()) {
    GetUi().MessageBox(std::string("Situation has saddle point: ") + saddle->id.c_str(), kWarningCaption,
                       MB_OK | MB_ICONWARNING);
    return true;
  }
  if (const Situation* dominance = campaign.FindDominanceBranch()) {
    GetUi().MessageBox(std::string("Situation has dominant row or column: ") + dominance->id.c_str(),
                       kWarningCaption, MB_OK | MB_ICONWARNING);
    return true;
  }
  return false;
}

bool CheckReachableSituations(const CampaignData& campaign) {
  const std::vector<const Situation*> unreachable = campaign.UnreachableSituations();
  if (unreachable.empty()) return false;
  // Reading the first node needs no null test: a situation can only be unreachable if the list has
  // at least one.
  std::string text = std::string("The campaign starts at ") + campaign.situations.first->value->id.c_str() +
                     "; no result leads from there to:";
  for (const Situation* situation : unreachable) text += std::string("\n") + situation->id.c_str();
  GetUi().MessageBox(text, kWarningCaption, MB_OK | MB_ICONWARNING);
  return true;
}

void CheckCampaign(const CampaignData& campaign, bool sayWhenWell) {
  // Both results are stored before they are combined. Calling the checks inside one && expression
  // would skip the second after a warning from the first.
  const bool warnedValues = CheckExpectedValues(campaign);
  const bool warnedReach = CheckReachableSituations(campaign);
  if (!warnedValues && !warnedReach && sayWhenWell) {
    GetUi().MessageBox("No saddle points, no dominant rows or columns, and every situation can be reached.",
                       kCheckCaption, MB_OK | MB_ICONINFORMATION);
  }
}
