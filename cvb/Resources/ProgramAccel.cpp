#include "cvb/Resources/ProgramAccel.h"

#include <wx/accel.h>
#include <wx/defs.h>

const std::vector<AccelRow>& ProgramAccelRows() {
  static const std::vector<AccelRow> rows = [] {
    std::vector<AccelRow> list = {
        {wxACCEL_CTRL, 'N', 201},
        // Steps of the selection: the numeric pad's digits around 5.
        {wxACCEL_NORMAL, WXK_NUMPAD1, 1601},
        {wxACCEL_NORMAL, WXK_NUMPAD2, 1602},
        {wxACCEL_NORMAL, WXK_NUMPAD3, 1603},
        {wxACCEL_NORMAL, WXK_NUMPAD7, 1604},
        {wxACCEL_NORMAL, WXK_NUMPAD8, 1605},
        {wxACCEL_NORMAL, WXK_NUMPAD9, 1606},
        {wxACCEL_NORMAL, WXK_HOME, 1607},
        {wxACCEL_CTRL, 'T', 1607},
        {wxACCEL_NORMAL, WXK_END, 1608},
        {wxACCEL_NORMAL, WXK_SPACE, 1614},
        // The computer opponent's pace.
        {wxACCEL_NORMAL, WXK_F5, 1612},
        {wxACCEL_NORMAL, WXK_F6, 1611},
        {wxACCEL_NORMAL, WXK_F7, 1610},
        {wxACCEL_NORMAL, WXK_F8, 1609},
        {wxACCEL_NORMAL, WXK_F9, 1613},
        // The manuals.
        {wxACCEL_NORMAL, WXK_F1, 1401},
        {wxACCEL_NORMAL, WXK_F2, 1402},
        {wxACCEL_NORMAL, WXK_F3, 1403},
        {wxACCEL_NORMAL, WXK_F4, 1404},
        // Zoom, stacks and roaming. The zoom keys are the main keyboard's
        // plus and minus: the numeric pad's belong to two highlights.
        {wxACCEL_NORMAL, '=', 1501},
        {wxACCEL_NORMAL, '-', 1502},
        {wxACCEL_NORMAL, 'N', 1503},
        {wxACCEL_NORMAL, 'P', 1504},
        {wxACCEL_NORMAL, 'R', 1505},
        // Continuous mode and verbose reports, hidden from the menus.
        {wxACCEL_CTRL | wxACCEL_ALT, WXK_F12, 1506},
        {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_F12, 1506},
        {wxACCEL_CTRL | wxACCEL_ALT, WXK_F11, 1508},
        {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_F11, 1508},
    };
    // Ctrl+Alt+0 to 9 set the log level.
    for (int digit = 0; digit <= 9; ++digit) list.push_back({wxACCEL_CTRL | wxACCEL_ALT, '0' + digit, 1408 + digit});
    return list;
  }();
  return rows;
}
