#pragma once
// A call queued to run from the event loop once everything waiting there
// (input, timers, repaints) has been handled: it runs when the loop falls
// idle. A step that queues the next one this way never holds back repaints
// or input, as a chain of CallAfter calls or of 0 ms timers would (both are
// served before the loop reads input or paints again).

#include <wx/event.h>

#include <functional>

class QueuedStep {
 public:
  explicit QueuedStep(std::function<void()> run);
  ~QueuedStep();
  QueuedStep(const QueuedStep&) = delete;
  QueuedStep& operator=(const QueuedStep&) = delete;

  // Queues the call (once; arming again before it ran changes nothing).
  void Arm();
  void Cancel() { armed = false; }
  bool Armed() const { return armed; }

 private:
  void OnIdle(wxIdleEvent& event);

  std::function<void()> run;
  bool armed = false;
  bool running = false;
  bool bound = false;
};
