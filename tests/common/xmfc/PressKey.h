#pragma once
// Presses a key on a frame as its accelerators see it: the command the
// frame's accelerator table gives the key, else the menu item whose label
// names the key, is sent to the frame.

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>

namespace press_key {

inline int MenuCommandOfKey(const wxMenu& menu, int keyCode) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->GetSubMenu()) {
      if (int command = MenuCommandOfKey(*item->GetSubMenu(), keyCode); command != wxID_NONE) return command;
      continue;
    }
    const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
    if (accelerator && accelerator->GetKeyCode() == keyCode && accelerator->GetFlags() == wxACCEL_NORMAL)
      return item->GetId();
  }
  return wxID_NONE;
}

}  // namespace press_key

// The command an unmodified key carries in the frame; wxID_NONE when none.
inline int CommandOfKey(wxFrame& frame, int keyCode) {
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = keyCode;
  if (const wxAcceleratorTable* table = frame.GetAcceleratorTable(); table && table->IsOk()) {
    if (const int command = table->GetCommand(key); command != -1) return command;
  }
  if (const wxMenuBar* bar = frame.GetMenuBar()) {
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
      if (int command = press_key::MenuCommandOfKey(*bar->GetMenu(i), keyCode); command != wxID_NONE) return command;
  }
  return wxID_NONE;
}

// Sends the frame the command of the key; false when the key carries none.
inline bool PressKey(wxFrame& frame, int keyCode) {
  const int command = CommandOfKey(frame, keyCode);
  if (command == wxID_NONE) return false;
  wxCommandEvent event(wxEVT_MENU, command);
  frame.ProcessWindowEvent(event);
  return true;
}
