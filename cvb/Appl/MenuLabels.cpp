/*
 * Translates the key part of a menu text into wx's names and, from the same translated label,
 * derives the table row for a key without Ctrl or Alt. BareMenuKey goes through MenuLabelForWx
 * first, so a Tab key has already gone and yields no row.
 */
#include "cvb/Appl/MenuLabels.h"

#include <wx/accel.h>

#include <array>
#include <utility>

#include "cvb/Resources/ProgramAccel.h"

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
  // The whole key text must match: "Numpad /" becomes "KP_Divide", while a key not listed passes
  // unchanged.
  if (tab == std::string::npos) return text;
  const std::string key = text.substr(tab + 1);
  if (key == "Tab") return text.substr(0, tab);
  for (const auto& [shown, wxName] : kKeyNames) {
    if (key == shown) return text.substr(0, tab + 1) + wxName;
  }
  return text;
}

std::optional<AccelRow> BareMenuKey(int command, const std::string& text) {
  const std::string label = MenuLabelForWx(text);
  const size_t tab = label.find('\t');
  if (tab == std::string::npos) return std::nullopt;
  wxAcceleratorEntry entry;
  if (!entry.FromString(wxString::FromUTF8(label))) return std::nullopt;
  // Shift is let through and stays in the row's flags.
  if (entry.GetFlags() & (wxACCEL_CTRL | wxACCEL_ALT)) return std::nullopt;
  return AccelRow{entry.GetFlags(), entry.GetKeyCode(), command};
}
