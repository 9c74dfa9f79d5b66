#pragma once
// The manuals of the "Manuals" folder and every named destination the
// programs open them at. The manual generator refuses to write a manual
// that lacks one of its destinations, and the tests hold the programs'
// Help buttons to this list: a new Help topic is added here first.

#include <string_view>

// The manuals the four programs open (this game's title).
inline constexpr const char* kShippedManuals[] = {
    "user.pdf",      // the player's guide; also the game's general help (F1)
    "Started.pdf",   // getting started
    "Notes.pdf",     // designer's notes
    "changelog.pdf", // what each release changed
    "cvedit.pdf",    // the scenario editor's guide
    "cvcamp.pdf",    // the campaign editor's guide
    "cvsub.pdf",     // the submap editor's guide
};

struct ManualDestination {
  const char* manual;
  const char* name;
};

inline constexpr ManualDestination kManualDestinations[] = {
    // The game's dialogs and commands.
    {"user.pdf", "CV_D_AI_Act"},
    {"user.pdf", "CV_D_Adv"},
    {"user.pdf", "CV_D_Arrived"},
    {"user.pdf", "CV_D_Arty"},
    {"user.pdf", "CV_D_Bid_Resp"},
    {"user.pdf", "CV_D_Camp"},
    {"user.pdf", "CV_D_FileSel"},
    {"user.pdf", "CV_D_FindUnit"},
    {"user.pdf", "CV_D_Ldr_Cas"},
    {"user.pdf", "CV_D_Ldr_Sel"},
    {"user.pdf", "CV_D_Location"},
    {"user.pdf", "CV_D_NewScn"},
    {"user.pdf", "CV_D_Obj"},
    {"user.pdf", "CV_D_Opt_Rules"},
    {"user.pdf", "CV_D_Order"},
    {"user.pdf", "CV_D_Org"},
    {"user.pdf", "CV_D_PDT"},
    {"user.pdf", "CV_D_Release"},
    {"user.pdf", "CV_D_Scheduled"},
    {"user.pdf", "CV_D_Select"},
    {"user.pdf", "CV_D_Strength"},
    {"user.pdf", "CV_D_Targeting"},
    {"user.pdf", "CV_D_Term"},
    {"user.pdf", "CV_D_Victory"},
    {"user.pdf", "CV_D_WithDrawl"},
    {"user.pdf", "CV_M_AI"},
    {"user.pdf", "FM_Supply_Sources"},
    // The scenario editor's dialogs and menus.
    {"cvedit.pdf", "Add-Rls-Dlg"},
    {"cvedit.pdf", "Add-Wthd-Dlg"},
    {"cvedit.pdf", "Bridge-Dlg"},
    {"cvedit.pdf", "Commands-Menu"},
    {"cvedit.pdf", "Desc-Dlg"},
    {"cvedit.pdf", "Find-Dlg"},
    {"cvedit.pdf", "Hdr-Dlg"},
    {"cvedit.pdf", "Hexes-Menu"},
    {"cvedit.pdf", "Info-Menu"},
    {"cvedit.pdf", "Loc-Dlg"},
    {"cvedit.pdf", "Obj-Dlg"},
    {"cvedit.pdf", "Order-Dlg"},
    {"cvedit.pdf", "Org-Dlg"},
    {"cvedit.pdf", "Reinf-Dlg"},
    {"cvedit.pdf", "Rls-dlg"},
    {"cvedit.pdf", "Sch-Dlg"},
    {"cvedit.pdf", "Script-Dlg"},
    {"cvedit.pdf", "Select-Dlg"},
    {"cvedit.pdf", "Set-Obj-Dlg"},
    {"cvedit.pdf", "Shift-Dlg"},
    {"cvedit.pdf", "Str-Dlg"},
    {"cvedit.pdf", "Unit-Dlg"},
    {"cvedit.pdf", "Wthd-Dlg"},
};

// True when the manual is listed with that destination.
inline bool IsManualDestination(std::string_view manual, std::string_view name) {
  for (const ManualDestination& destination : kManualDestinations)
    if (manual == destination.manual && name == destination.name) return true;
  return false;
}
