#include "cvb/Appl/MenuLabels.h"

#include <array>
#include <utility>

std::string MenuLabelForWx(const std::string& text) {
  static const std::array<std::pair<const char*, const char*>, 5> kKeyNames = {{
      {"Numpad /", "KP_Divide"},
      {"Numpad -", "KP_Subtract"},
      {"Numpad *", "KP_Multiply"},
      {"Numpad +", "KP_Add"},
      {"Backspace", "Back"},
  }};
  // GTK takes no Tab accelerator: the label keeps the text only, and the key
  // reaches the view through its own key handling.
  const size_t tab = text.find('\t');
  if (tab == std::string::npos) return text;
  const std::string key = text.substr(tab + 1);
  if (key == "Tab") return text.substr(0, tab);
  for (const auto& [shown, wxName] : kKeyNames) {
    if (key == shown) return text.substr(0, tab + 1) + wxName;
  }
  return text;
}
