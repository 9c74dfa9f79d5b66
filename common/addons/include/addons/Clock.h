#pragma once
// The one seam through which the program reads time. Logging, the millisecond
// counter, the week of the year used in unit seeds and every clock-seeded
// generator ask this clock, so a test can pin it and replay the same draws.

#include <cstdint>

struct LocalTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall-clock time.
  virtual LocalTime Now() const = 0;
  // A millisecond counter that only moves forward (its origin is arbitrary).
  virtual uint32_t Milliseconds() const = 0;
  // A nanosecond counter that only moves forward (its origin is arbitrary),
  // for budgets finer than a whole millisecond.
  virtual uint64_t Nanoseconds() const = 0;
  // The same counter read more cheaply, for checks made very often (the path
  // solver's budget): never ahead of Nanoseconds, behind it by at most
  // CoarseLag nanoseconds.
  virtual uint64_t CoarseNanoseconds() const { return Nanoseconds(); }
  virtual uint64_t CoarseLag() const { return 0; }
  // The local week of the year, 0..53, weeks starting on Sunday ("%U").
  virtual int WeekOfYear() const = 0;
  // Lets the time pass: the system clock sleeps the thread; a test clock
  // moves on at once.
  virtual void Sleep(uint32_t milliseconds);
};

// The clock in force: the system clock unless a test installed another.
Clock& GetClock();
// Installs a clock (not owned); nullptr restores the system clock.
void SetClock(Clock* clock);

// A clock that stands still unless told to move; for tests.
class FixedClock : public Clock {
 public:
  LocalTime now;
  uint32_t milliseconds = 0;
  uint64_t nanoseconds = 0;
  int weekOfYear = 0;

  LocalTime Now() const override { return now; }
  uint32_t Milliseconds() const override { return milliseconds; }
  uint64_t Nanoseconds() const override { return nanoseconds; }
  int WeekOfYear() const override { return weekOfYear; }
  void Sleep(uint32_t ms) override {
    milliseconds += ms;
    nanoseconds += uint64_t{ms} * 1000000;
  }
};

// Installs a clock for the lifetime of a scope (tests).
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) { SetClock(&clock); }
  ~ScopedClock() { SetClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};
