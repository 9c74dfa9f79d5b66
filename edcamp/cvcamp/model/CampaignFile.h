#pragma once
// Opening and saving a campaign file as a whole, and the expected-values
// check the editor runs after every successful open. Messages go through the
// program's message-box seam.

#include <string>

#include "model/CampaignData.h"

constexpr const char* kCampaignExtension = "cpd";
constexpr const char* kCampaignFilter = "Campaign Data Files (*.cpd)|*.cpd|";

// Reads the file into the campaign, then runs the check. A file that cannot
// be opened or read is reported and leaves the campaign as it was; only a
// regular file is opened, and any line ends are read alike.
bool OpenCampaignFile(const std::string& path, CampaignData& campaign);

// Writes beside the target and renames over it, so a failed save leaves the
// old file whole. False when any step failed, with `error` naming the file and
// what failed; the temporary is removed.
bool SaveCampaignFile(const std::string& path, const CampaignData& campaign, std::string* error = nullptr);

// Warns about the first branch with a saddle point, else about the first
// with a dominant row or column; at most one message. True when it warned.
bool CheckExpectedValues(const CampaignData& campaign);

// Warns about the situations that no chain of results from the start
// reaches, naming the start. True when it warned.
bool CheckReachableSituations(const CampaignData& campaign);

// Both checks. When neither warned it says so if asked (the menu command),
// and stays quiet otherwise (after an open).
void CheckCampaign(const CampaignData& campaign, bool sayWhenWell);
