/*
 * Holds the editor's commands in fixed tables and answers lookups on them. One table ties each
 * command id to its menu text and two-part help string; a search finds an entry by id, and two
 * helpers cut the help string into prompt and tool tip. The toolbar and Data lists hold ids alone,
 * so their texts come from that search. Each table is a function-local static, built on the first
 * call and then handed out by reference.
 */
#include "CampaignCommands.h"

#include <cstring>

const std::vector<CommandText>& CommandTexts() {
  static const std::vector<CommandText> texts{
      {kIdFileNew, "&New", "Create new campaign\nNew Campaign"},
      {kIdFileOpen, "&Open...", "Open existing campaign\nOld Campaign"},
      {kIdFileSave, "&Save", "Save current campaign\nSave Campaign"},
      {kIdFileSaveAs, "Save &As...", "Save current campaign under different filename\nSave Campaign As"},
      {kIdFileExit, "E&xit", "Exit campaign editor\nExit"},
      {kIdDataAdd, "&Add", "Add Situation or Choice\nAdd Data"},
      {kIdDataEdit, "&Edit", "Edit data associated with selected item\nEdit Data"},
      {kIdDataDelete, "&Delete", "Delete data associated with selected item\nDelete Data"},
      {kIdDataRaise, "&Raise", "Raise data in its list\nRaise Data"},
      {kIdDataLower, "&Lower", "Lower data in its list\nLower Data"},
      {kIdDataGoto, "&Goto Situation", "Goto Situation associated with selected item\nGoto Situation"},
      {kIdDataBranching, "&View Branching", "View Situation branching\nView Branching"},
      {kIdDataCheck, "&Check Expected Values",
       "Check expected values for saddle points and dominant values\nCheck Expected Values"},
      {kIdHelpContents, "&Contents\tF1", "Display help file contents\nHelp File"},
      {kIdHelpAbout, "&About", "Display info about program\nAbout"},
  };
  return texts;
}

// The result points into the static table, so it stays valid and must not be freed. An id without
// an entry, such as the separator 0, gives null.
const CommandText* FindCommandText(int id) {
  for (const CommandText& text : CommandTexts())
    if (text.id == id) return &text;
  return nullptr;
}

std::string CommandPrompt(const CommandText& text) {
  const char* brk = std::strchr(text.helpText, '\n');
  return brk ? std::string(text.helpText, brk) : std::string(text.helpText);
}

std::string CommandToolTip(const CommandText& text) {
  const char* brk = std::strchr(text.helpText, '\n');
  // Adding 1 skips the break itself, so "Create new campaign\nNew Campaign" gives "New Campaign".
  // Text without a break has no tool tip, while the prompt takes all of it.
  return brk ? std::string(brk + 1) : std::string();
}

const std::vector<unsigned>& ToolBarButtons() {
  static const std::vector<unsigned> buttons{
      kIdFileNew, kIdFileOpen, kIdFileSave, 0, kIdDataAdd, kIdDataEdit, kIdDataDelete,
      kIdDataRaise, kIdDataLower, kIdDataGoto, kIdDataBranching, 0, kIdHelpContents,
  };
  return buttons;
}

const std::vector<int>& DataCommands() {
  static const std::vector<int> commands{kIdDataAdd,   kIdDataEdit, kIdDataDelete,    kIdDataRaise,
                                         kIdDataLower, kIdDataGoto, kIdDataBranching, kIdDataCheck};
  return commands;
}
