// The time of day from the battle clock and the table's dawn, dusk and
// hours of twilight. Times compare as minutes of the day, which orders them
// as hour then minute.

#include <cstdint>

#include "Units/Count/Count.h"

namespace {

// In 64 bits: the table's hours and twilight are whatever its file says.
int64_t MinuteOfDay(int64_t hour, int64_t minute) { return hour * 60 + minute; }

}  // namespace

bool Count::IsDaylight() const {
  const int64_t now = MinuteOfDay(hour, minute);
  const int64_t dawn = MinuteOfDay(parameters->Value(IntParameter::DawnHour),
                               parameters->Value(IntParameter::DawnMinute));
  const int64_t dusk = MinuteOfDay(parameters->Value(IntParameter::DuskHour),
                               parameters->Value(IntParameter::DuskMinute));
  return now >= dawn && now < dusk;
}

bool Count::IsDawn() const {
  const int twilight = parameters->Value(IntParameter::HoursOfTwilight);
  if (twilight == 0) return false;
  const int64_t now = MinuteOfDay(hour, minute);
  const int dawnHour = parameters->Value(IntParameter::DawnHour);
  const int dawnMinute = parameters->Value(IntParameter::DawnMinute);
  return now >= MinuteOfDay(dawnHour, dawnMinute) &&
         now < MinuteOfDay(static_cast<int64_t>(dawnHour) + twilight, dawnMinute);
}

bool Count::IsDusk() const {
  const int twilight = parameters->Value(IntParameter::HoursOfTwilight);
  if (twilight == 0) return false;
  const int64_t now = MinuteOfDay(hour, minute);
  const int duskHour = parameters->Value(IntParameter::DuskHour);
  const int duskMinute = parameters->Value(IntParameter::DuskMinute);
  return now >= MinuteOfDay(static_cast<int64_t>(duskHour) - twilight, duskMinute) &&
         now < MinuteOfDay(duskHour, duskMinute);
}

bool Count::IsFullDay() const { return IsDaylight() && !IsDawn() && !IsDusk(); }

bool Count::IsNight() const { return !IsDaylight() && !IsDawn() && !IsDusk(); }
