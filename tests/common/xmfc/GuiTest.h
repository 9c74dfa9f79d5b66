#pragma once
// Shared by the window library's tests: whether a display was found when the
// test program started wx, and small helpers for driving windows.

#include <gtest/gtest.h>

// True when wx started on a display (the program runs under xvfb-run).
bool HaveDisplay();

// Skips a test that needs windows when the program runs without a display.
#define REQUIRE_DISPLAY()                                       \
  do {                                                          \
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";      \
  } while (0)

// Lets wx deliver pending events, paints and timers for a while.
void PumpFor(int milliseconds);
