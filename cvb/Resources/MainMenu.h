#pragma once
// The game's menu bar "MainMenu" as a table: each row opens a submenu, adds
// an item or a separator, or closes the submenu it is in. Ids are the
// program's command numbers; texts carry their key after a tab, as shown.
// Layers above the frame wire the commands; the frame's creation prunes the
// rows a battle or title does not offer.

#include <vector>

enum class MenuRowKind { Popup, Item, Separator, End };

struct MenuRow {
  MenuRowKind kind;
  int id;  // 0 for popups, separators and ends
  const char* text;
};

inline constexpr char kMainMenuName[] = "MainMenu";

// The rows of "MainMenu", in menu order. The second menu is "Turn".
const std::vector<MenuRow>& MainMenuRows();
