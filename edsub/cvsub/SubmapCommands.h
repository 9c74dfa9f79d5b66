#pragma once
// The submap editor's commands as tables: ids, menus, menu texts, status-bar
// prompts and tool tips, the toolbar's buttons and the accelerator keys.

#include <string>
#include <vector>

enum SubmapCommand : int {
  kIdFileNew = 101,
  kIdFileOpen = 102,
  kIdFileSave = 103,
  kIdFileSaveAs = 104,
  kIdFileExit = 105,
  kIdCornerMode = 501,
  kIdLabelMode = 502,
  kIdMapLabels = 901,
  kIdJumpMap = 902,
  kIdZoomExtremeOut = 903,
  kIdZoomOut2D = 904,
  kIdZoomNormal2D = 905,
  kIdPromptForMap = 1001,
  kIdHexOutlines = 1002,
  kIdBlinkHotSpot = 1003,
  kIdAutoScroll = 1004,
  kIdHelpContents = 1201,
  kIdHelpAbout = 1202,
  kIdLineUp = 1301,
  kIdLineDown = 1302,
  kIdLineLeft = 1303,
  kIdLineRight = 1304,
  kIdToggleMode = 1401,
  kIdZoomIn = 1501,
  kIdZoomOutStep = 1502,
};

inline constexpr char kProgramCaption[] = "Corvane Submap Editor";
inline constexpr char kAboutCaption[] = "About Corvane Submap Editor";
inline constexpr char kReadyText[] = "Ready";
// The submap editor's manual in "Manuals".
inline constexpr char kSubmapManual[] = "cvsub.pdf";

struct SubmapCommandText {
  int id;
  const char* menuText;
  // The status-bar prompt, a line break, then the tool tip.
  const char* helpText;
};

const SubmapCommandText* FindSubmapCommand(int id);
// The prompt (before the line break) and the tool tip (after it).
std::string PromptOf(const SubmapCommandText& command);
std::string ToolTipOf(const SubmapCommandText& command);

struct SubmapMenu {
  const char* title;
  std::vector<int> commands;  // 0 is a separator
};
const std::vector<SubmapMenu>& SubmapMenus();

// A key of the accelerator table: plain keys only (wx key codes).
struct SubmapAccelerator {
  int key;
  int command;
};
const std::vector<SubmapAccelerator>& SubmapAccelerators();
