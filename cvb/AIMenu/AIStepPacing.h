#pragma once

#include <string>

// The action dialog's pacing: the speed, the running and paused flags, and
// the action text it shows (its own timer 1 gives a step while running).
class AIStepPacing {
 public:
  virtual ~AIStepPacing() = default;
  virtual int Interval() const = 0;
  virtual bool Paused() const = 0;
  virtual void SetInterval(int ms) = 0;
  virtual void SetSpeed(int ms, bool dialogMode) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void ShowAndToggleRun() = 0;
  virtual void SetRunning(bool running) = 0;
  virtual void ShowAction(const std::string& text) = 0;
};
