/*
 * Holds the editor's one set of options and links it to the settings registry, to the Settings
 * menu and to the first zoom. The registry receives pointers into the set, which therefore has to
 * outlive it, as the process-wide set does.
 */
#include "EditorOptions.h"

namespace cvedit {

// The array has a fixed size of 20: a missing entry would compile and leave a null pointer at the
// end for RegisterEditorOptions to add.
std::array<GameOptions::SerializedOptionBase*, kEditorOptionCount> EditorOptionSet::InRegistrationOrder() {
  return {&prompt, &beep, &blink, &smooth, &outlines, &last, &initial, &autoScroll, &confirm, &complete,
          &nightShading, &info, &bases, &flags, &leaders, &units, &labels, &colors, &wheel, &altScriptColor};
}

// Null tells the caller that the id flips no option here; 1111 to 1113, for example, choose among
// unit symbols and are no on/off switch.
GameOptions::TypedOption<bool>* EditorOptionSet::ByCommand(int command) {
  switch (command) {
    case 1101: return &prompt;
    case 1102: return &beep;
    case 1103: return &blink;
    case 1104: return &smooth;
    case 1105: return &autoScroll;
    case 1106: return &wheel;
    case 1107: return &outlines;
    case 1108: return &confirm;
    case 1109: return &complete;
    case 1110: return &labels;
    case 1114: return &nightShading;
    default: return nullptr;
  }
}

EditorOptionSet& TheEditorOptions() {
  static EditorOptionSet options;
  return options;
}

bool RegisterEditorOptions(GameOptions::GameOptionsBase& registry, EditorOptionSet& options) {
  bool all = true;
  // Add stands before "&& all" so that it runs for each option even after one has failed; the
  // other way round, the first failure would skip the rest.
  for (GameOptions::SerializedOptionBase* option : options.InRegistrationOrder()) all = registry.Add(option) && all;
  return all;
}

int InitialZoomType(const EditorOptionSet& options) {
  const int type = static_cast<int>(options.initial.Get());
  // The stored number is checked before use as a zoom type: 5 or -1 gives the default, 0 to 4 pass
  // unchanged.
  return type >= 0 && type <= 4 ? type : static_cast<int>(options.initial.defaultValue);
}

}  // namespace cvedit
