#pragma once
// Dialog templates as C++ tables: each dialog's resource name in capitals, its
// caption and client size in pixels, and its controls with their numeric ids.
// A program registers its tables at start; the library's own ("BlankDialog",
// "VideoDialog") are always there.

#include <string>
#include <vector>

enum class ControlKind {
  Button,
  DefaultButton,
  Label,
  Edit,
  MultiLineEdit,
  CheckBox,
  RadioButton,
  RadioButtonFirst,  // starts a new group of radio buttons
  ListBox,
  ComboBox,
  GroupBox,
  Slider,
  VerticalSlider,  // the lowest value at the top
  TreeView,  // lines and buttons, selection always shown
  DropList,  // a closed list to choose one entry from, no typing
};

struct ControlTemplate {
  int id;
  ControlKind kind;
  const char* text;
  int x, y, width, height;  // client pixels
};

// Window styles of a template.
enum DialogStyle : unsigned {
  kDialogCaption = 1,    // a title bar with a close box
  kDialogResizable = 2,  // a resizable frame; controls follow the layout table
};

struct DialogTemplate {
  std::string name;
  std::string caption;
  int width = 0, height = 0;  // client pixels
  unsigned style = kDialogCaption;
  std::vector<ControlTemplate> controls;
};

// Adds or replaces templates by name.
void RegisterDialogTemplates(const std::vector<DialogTemplate>& templates);
// The template of that name, or null.
const DialogTemplate* FindDialogTemplate(const std::string& name);

// Dialog results and button ids: 1 (OK) and 2 (Cancel) at the library's
// interface, wx's own ids inside the windows.
int WxIdOf(int templateId);
int TemplateIdOf(int wxId);
