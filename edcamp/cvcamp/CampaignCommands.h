#pragma once
// The campaign editor's commands, menus, toolbar and texts as tables: each
// command's id, menu text and its prompt and tool tip.

#include <string>
#include <vector>

enum CampaignCommand : int {
  kIdFileNew = 101,
  kIdFileOpen = 102,
  kIdFileSave = 103,
  kIdFileSaveAs = 104,
  kIdFileExit = 105,
  kIdHelpContents = 301,
  kIdHelpAbout = 302,
  kIdDataAdd = 501,
  kIdDataEdit = 502,
  kIdDataDelete = 503,
  kIdDataRaise = 504,
  kIdDataLower = 505,
  kIdDataGoto = 506,
  kIdDataBranching = 507,
  kIdDataCheck = 508,
};

// The tree control's child id and the dialogs' Help button.
inline constexpr int kIdTree = 101;
inline constexpr int kIdHelpButton = 9;

struct CommandText {
  int id;
  const char* menuText;
  // The status-bar prompt, a line break, then the tool tip.
  const char* helpText;
};

const std::vector<CommandText>& CommandTexts();
const CommandText* FindCommandText(int id);
// The prompt (before the line break) and the tool tip (after it).
std::string CommandPrompt(const CommandText& text);
std::string CommandToolTip(const CommandText& text);

// The toolbar's buttons in order; 0 is a separator.
const std::vector<unsigned>& ToolBarButtons();
// The commands of the Data menu and the context menu, in order.
const std::vector<int>& DataCommands();

inline constexpr const char* kProgramCaption = "Corvane Campaign Editor";
inline constexpr const char* kRootText = "Full Campaign";
inline constexpr const char* kEditCaption = "Edit Message";
