#include "addons/Clock.h"

#include <time.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

class SystemClock : public Clock {
 public:
  LocalTime Now() const override {
    std::tm parts = LocalParts();
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour, parts.tm_min, parts.tm_sec};
  }

  uint32_t Milliseconds() const override {
    auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }

  uint64_t Nanoseconds() const override {
    auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
  }

  // The steady clock is the monotonic clock; its coarse reading is the time
  // of the last timer tick, which costs a third as much to read.
  uint64_t CoarseNanoseconds() const override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
  }

  uint64_t CoarseLag() const override {
    static const uint64_t lag = [] {
      timespec resolution{};
      clock_getres(CLOCK_MONOTONIC_COARSE, &resolution);
      return static_cast<uint64_t>(resolution.tv_sec) * 1'000'000'000u +
             static_cast<uint64_t>(resolution.tv_nsec);
    }();
    return lag;
  }

  int WeekOfYear() const override {
    std::tm parts = LocalParts();
    // Weeks start on Sunday; days before the first Sunday are week 0.
    return (parts.tm_yday + 7 - parts.tm_wday) / 7;
  }

 private:
  static std::tm LocalParts() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
  }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

void Clock::Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

Clock& GetClock() { return *current; }

void SetClock(Clock* clock) { current = clock ? clock : &systemClock; }
