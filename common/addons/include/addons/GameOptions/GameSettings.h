#pragma once
// The game's 44 options with their value names and defaults, and the order in
// which the game window registers them (the order of loading and of the
// first callbacks). The window installs the change callbacks, calls
// RegisterGameOptions, then LoadFromRegistry, and hands "rules" to the game
// object; at exit it calls SaveToRegistry.

#include <array>
#include <climits>

#include "addons/GameOptions/GameOptions.h"

namespace GameOptions {

inline constexpr unsigned kGameOptionCount = 44;
inline constexpr int32_t kDefaultOptionalRules = 0x0EF97FAA;

struct GameOptionSet {
  GameOptionSet() = default;
  GameOptionSet(const GameOptionSet&) = delete;
  GameOptionSet& operator=(const GameOptionSet&) = delete;

  TypedOption<bool> intro{"intro", true};
  TypedOption<bool> prompt{"prompt", true};
  // Set: the next start opens the getting-started manual and clears it.
  TypedOption<bool> started{"started", false};
  TypedOption<bool> beep{"beep", true};
  TypedOption<bool> blink{"blink", true};
  TypedOption<bool> smooth{"smooth", false};
  TypedOption<ToolBarTypeValue> toolBarType{"toolbartype", ToolBarTypeValue::Medium};
  TypedOption<ToolBarCategoryValue> toolBarCategory{"toolbarcategory", ToolBarCategoryValue::All};
  TypedOption<CursorSizeValue> cursorSize{"cursorsize", CursorSizeValue::Standard};
  TypedOption<bool> outlines{"outlines", true};
  TypedOption<bool> slopes{"slopes", true};
  TypedOption<bool> contours{"contours", false};
  TypedOption<bool> sound{"sound", true};
  TypedOption<int> volumeGlobal{"volume_global", 100, 0, 100};
  TypedOption<int> volumeFx{"volume_fx", 100, 0, 100};
  TypedOption<int> volumeBg{"volume_bg", 100, 0, 100};
  TypedOption<int> volumeMx{"volume_mx", 40, 0, 100};
  TypedOption<bool> music{"music", true};
  TypedOption<bool> back{"back", true};
  TypedOption<bool> save{"save", true};
  TypedOption<bool> last{"last", false};
  TypedOption<ZoomLevel> initial{"initial", ZoomLevel::Zoom2DOut};
  TypedOption<bool> autoScroll{"auto", true};
  TypedOption<bool> encrypt{"encrypt", false};
  TypedOption<HexInfoPosition> info{"info", HexInfoPosition::Left};
  TypedOption<bool> ask{"ask", false};
  TypedOption<bool> bases{"bases", true};
  TypedOption<bool> flags{"flags", true};
  TypedOption<bool> leaders{"leaders", true};
  TypedOption<bool> carnage{"carnage", true};
  TypedOption<int> contoursColor{"contourscolor", 0, 0, 2};  // brown, green, grey
  TypedOption<int> contoursWidth{"contourswidth", 1, 0, 2};  // widths 1, 2 and 3
  TypedOption<Units2DValue> units{"units", Units2DValue::Graphical};
  TypedOption<bool> altOutline{"altoutline", false};
  TypedOption<bool> highlight{"highlight", false};
  TypedOption<bool> labels{"labels", true};
  TypedOption<bool> altLabels{"alt_labels", false};
  TypedOption<bool> nightShading{"nightshading", true};
  TypedOption<bool> noSave{"nosave", false};
  TypedOption<bool> onMap{"onmap", true};
  TypedOption<bool> colors{"colors", false};
  TypedOption<bool> wheel{"wheel", true};
  TypedOption<bool> dragPath{"drag_path", false};
  // The optional-rule word: every bit pattern is a rule set.
  TypedOption<int> rules{"rules", kDefaultOptionalRules, INT32_MIN, INT32_MAX};

  // All options in the order the window registers them.
  std::array<SerializedOptionBase*, kGameOptionCount> InRegistrationOrder();
};

// The game's registry type.
using GameOptionRegistry = GameOptionsImpl<kGameOptionCount>;

// The game's own option set, for every part of the program that reads a
// setting.
GameOptionSet& TheGameOptions();

// Adds the 44 options to the registry in the window's order; false when the
// registry could not take them all.
bool RegisterGameOptions(GameOptionsBase& registry, GameOptionSet& options = TheGameOptions());

// "Clear Settings": every option back to its default (callbacks run) and the
// saved dialog places forgotten.
void ClearSettings(GameOptionsBase& registry);

}  // namespace GameOptions
