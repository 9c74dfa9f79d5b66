/*
 * Fixed tables tie each command id to its menu text, help text, menu place and key. Menus and keys
 * name commands only by id, and the texts are then looked up through FindSubmapCommand. The tables
 * are built on first use and never change afterwards, so references and pointers to their entries
 * stay valid until the program ends.
 */
#include "SubmapCommands.h"

#include <wx/defs.h>

#include <string_view>

namespace {

const std::vector<SubmapCommandText>& Commands() {
  // A help text holds the status bar prompt, a line break and then the tool tip. The four scroll
  // commands have an empty menu text and no tool tip, because they are in no menu and are reached
  // by the arrow keys.
  static const std::vector<SubmapCommandText> commands{
      {kIdFileNew, "&New", "Start a submap from a master map\nNew Submap"},
      {kIdFileOpen, "&Open...", "Open a submap, or start one from a full map\nOpen Map"},
      {kIdFileSave, "&Save", "Save the submap\nSave Submap"},
      {kIdFileSaveAs, "Save &As...", "Save the submap under another name\nSave Submap As"},
      {kIdFileExit, "E&xit", "Quit the submap editor\nExit"},
      {kIdCornerMode, "&Corner Add/Move",
       "Left click sets the top-left corner, right click the bottom-right corner\nCorner Mode"},
      {kIdLabelMode, "&Label Add/Delete", "Left click adds a label, right click picks up the nearest one\nLabel Mode"},
      {kIdToggleMode, "Corner/Label Mode", "Switch between corner and label mode\nCorner/Label Mode"},
      {kIdMapLabels, "Map &Labels", "Show or hide the map labels\nMap Labels"},
      {kIdJumpMap, "&Jump Map...", "Show the whole map and jump to a place on it\nJump Map"},
      {kIdZoomExtremeOut, "&Extreme Zoom-Out 2D", "Show the map at a quarter size\nExtreme Zoom-Out"},
      {kIdZoomOut2D, "&Zoom-Out 2D", "Show the map at half size\nZoom-Out 2D"},
      {kIdZoomNormal2D, "&Normal 2D", "Show the map at full size\nNormal 2D"},
      {kIdZoomIn, "Zoom-In", "Show the map larger\nZoom-In"},
      {kIdZoomOutStep, "Zoom-Out", "Show the map smaller\nZoom-Out"},
      {kIdPromptForMap, "&Prompt for Map", "Ask for a map when the editor starts\nPrompt for Map"},
      {kIdHexOutlines, "Hex &Outlines", "Draw the outline of every hex\nHex Outlines"},
      {kIdBlinkHotSpot, "&Blink Hot Spot", "Let the cursor hex blink\nBlink Hot Spot"},
      {kIdAutoScroll, "&Auto Scroll", "Scroll when the mouse rests at the edge of the map\nAuto Scroll"},
      {kIdHelpContents, "&Contents (F1)", "Open the submap editor's manual\nHelp"},
      {kIdHelpAbout, "&About", "Show the program's version\nAbout"},
      {kIdLineUp, "", "Scroll one line up"},
      {kIdLineDown, "", "Scroll one line down"},
      {kIdLineLeft, "", "Scroll one column left"},
      {kIdLineRight, "", "Scroll one column right"},
  };
  return commands;
}

// Splits at the first line break: "Save the submap\nSave Submap" gives the prompt "Save the
// submap" and the tool tip "Save Submap". The result points into the command's own text, so the
// two callers copy it into a string.
std::string_view HelpPart(const SubmapCommandText& command, bool prompt) {
  const std::string_view help = command.helpText;
  const std::size_t lineBreak = help.find('\n');
  // Without a line break the whole text is the prompt and the tool tip is empty.
  if (lineBreak == std::string_view::npos) return prompt ? help : std::string_view();
  return prompt ? help.substr(0, lineBreak) : help.substr(lineBreak + 1);
}

}  // namespace

const SubmapCommandText* FindSubmapCommand(int id) {
  for (const SubmapCommandText& command : Commands()) {
    if (command.id == id) return &command;
  }
  // Null tells the caller that the id is not one of this program's commands; OnMenuCommand relies
  // on it to pass such events on.
  return nullptr;
}

std::string PromptOf(const SubmapCommandText& command) { return std::string(HelpPart(command, true)); }

std::string ToolTipOf(const SubmapCommandText& command) { return std::string(HelpPart(command, false)); }

const std::vector<SubmapMenu>& SubmapMenus() {
  // A 0 stands for a separator. Each other id needs an entry in Commands, because the menu builder
  // uses the looked-up text directly.
  static const std::vector<SubmapMenu> menus{
      {"&File", {kIdFileNew, kIdFileOpen, kIdFileSave, kIdFileSaveAs, 0, kIdFileExit}},
      {"&Mode", {kIdCornerMode, kIdLabelMode}},
      {"&Display", {kIdMapLabels, kIdJumpMap, 0, kIdZoomExtremeOut, kIdZoomOut2D, kIdZoomNormal2D}},
      {"&Options", {kIdPromptForMap, kIdHexOutlines, kIdBlinkHotSpot, kIdAutoScroll}},
      {"&Help", {kIdHelpContents, kIdHelpAbout}},
  };
  return menus;
}

const std::vector<SubmapAccelerator>& SubmapAccelerators() {
  // These keys act without a modifier. The digits go from the smallest view to the largest, so 1
  // is the extreme zoom-out and 3 the normal size.
  static const std::vector<SubmapAccelerator> keys{
      {WXK_F1, kIdHelpContents}, {WXK_UP, kIdLineUp},       {WXK_DOWN, kIdLineDown},      {WXK_LEFT, kIdLineLeft},
      {WXK_RIGHT, kIdLineRight}, {'1', kIdZoomExtremeOut}, {'2', kIdZoomOut2D}, {'3', kIdZoomNormal2D},
  };
  return keys;
}
