#pragma once
// wxGTK reports a double click as press, release, press, double click,
// release, where the map mouse expects press, release, double click,
// release. The toolkit calls a second press a double click when it comes
// within the double-click time and distance of the first press, and starts
// counting afresh after that pair; this filter makes the same decision for
// each press, so that the second press of a pair can be dropped.

#include <cstdlib>

class SecondPressFilter {
 public:
  SecondPressFilter(long milliseconds, int distance) : milliseconds(milliseconds), distance(distance) {}

  // True when the press at the time (ms) and point is the second press of a
  // double click.
  bool IsSecondPress(long time, int x, int y) {
    const bool second = havePress && !lastWasSecond && time - lastTime >= 0 && time - lastTime <= milliseconds &&
                        std::abs(x - lastX) <= distance && std::abs(y - lastY) <= distance;
    havePress = true;
    lastWasSecond = second;
    lastTime = time, lastX = x, lastY = y;
    return second;
  }

 private:
  long milliseconds;
  int distance;
  bool havePress = false;
  bool lastWasSecond = false;
  long lastTime = 0;
  int lastX = 0, lastY = 0;
};
