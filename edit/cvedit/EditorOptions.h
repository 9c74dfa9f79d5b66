#pragma once
// The scenario editor's 20 settings, in the order they are registered and
// stored. They live in section "Options" of the game's settings file: an
// option with the name of one of the game's reads and writes the game's value.
// The frame installs the change callbacks that carry a value into the view,
// the panel or the toolbar.

#include <array>

#include "addons/GameOptions/GameOptions.h"

namespace cvedit {

inline constexpr unsigned kEditorOptionCount = 20;

struct EditorOptionSet {
  EditorOptionSet() = default;
  EditorOptionSet(const EditorOptionSet&) = delete;
  EditorOptionSet& operator=(const EditorOptionSet&) = delete;

  GameOptions::TypedOption<bool> prompt{"prompt", true};
  GameOptions::TypedOption<bool> beep{"beep", true};
  GameOptions::TypedOption<bool> blink{"blink", true};
  GameOptions::TypedOption<bool> smooth{"smooth", false};
  GameOptions::TypedOption<bool> outlines{"outlines", true};
  GameOptions::TypedOption<bool> last{"last", false};
  GameOptions::TypedOption<GameOptions::ZoomLevel> initial{"initial", GameOptions::ZoomLevel::Zoom3DOut};
  GameOptions::TypedOption<bool> autoScroll{"auto", true};
  GameOptions::TypedOption<bool> confirm{"confirm", true};
  GameOptions::TypedOption<bool> complete{"complete", false};
  GameOptions::TypedOption<bool> nightShading{"nightshading", false};
  GameOptions::TypedOption<GameOptions::HexInfoPosition> info{"info", GameOptions::HexInfoPosition::Left};
  GameOptions::TypedOption<bool> bases{"bases", true};
  GameOptions::TypedOption<bool> flags{"flags", true};
  GameOptions::TypedOption<bool> leaders{"leaders", true};
  GameOptions::TypedOption<GameOptions::Units2DValue> units{"units", GameOptions::Units2DValue::Graphical};
  GameOptions::TypedOption<bool> labels{"labels", true};
  GameOptions::TypedOption<bool> colors{"colors", false};
  GameOptions::TypedOption<bool> wheel{"wheel", true};
  GameOptions::TypedOption<bool> altScriptColor{"altscriptcolor", false};

  std::array<GameOptions::SerializedOptionBase*, kEditorOptionCount> InRegistrationOrder();
  // Every boolean option by the Settings command that flips it.
  GameOptions::TypedOption<bool>* ByCommand(int command);
};

using EditorOptionRegistry = GameOptions::GameOptionsImpl<kEditorOptionCount>;

// The editor's option set: process-wide, at its defaults until loaded.
EditorOptionSet& TheEditorOptions();

// Adds the 20 options to the registry in their order; false when the
// registry could not take them all.
bool RegisterEditorOptions(GameOptions::GameOptionsBase& registry, EditorOptionSet& options = TheEditorOptions());

// The zoom type a stored "initial" gives: 0 to 4, anything else the default.
int InitialZoomType(const EditorOptionSet& options);

}  // namespace cvedit
