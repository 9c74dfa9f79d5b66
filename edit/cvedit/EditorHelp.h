#pragma once
// The editor's manual at a named destination, for the Help buttons of the
// game's dialogs that the editor borrows.

#include "Base/Title.h"
#include "addons/Manuals.h"

namespace cvedit {

inline HelpTopic EditorHelp(const char* destination) {
  return {InstalledTitleTypeInfo().editorManual, destination};
}

}  // namespace cvedit
