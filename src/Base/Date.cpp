/*
 * Keeps the battle clock on a fixed 365-day calendar: moves it forward, checks and orders dates,
 * and turns them into text and back. MonthLength serves both the day carry in AddMinutes and the
 * range check in IsValid, and Read adopts a date only once IsValid accepts it. Comparisons work on
 * the fields themselves, from year down to minute.
 */
#include "Base/Date.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "Base/Title.h"

namespace {

constexpr int32_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};
constexpr int32_t kMinutesPerDay = 24 * 60;
constexpr int32_t kMinutesPerYear = 365 * kMinutesPerDay;
constexpr int32_t kLongestSingleCarry = 60;

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, so a year at the limit
// stays there instead of wrapping.
int32_t SaturatingAdd(int32_t value, int32_t add) {
  const int64_t sum = int64_t{value} + add;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

Date::Date(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute)
    : year(year), month(month), day(day), hour(hour), minute(minute) {}

void Date::SetDefault() {
  int32_t defaultYear = 0;
  // In the default constructor a title type without a default year leaves the member initialiser's
  // 0.
  if (TitleDefaultYear(TitleType(), defaultYear)) year = defaultYear;
  month = 1;
  day = 1;
  hour = 12;
  minute = 0;
}

bool Date::Differs(const Date& a, const Date& b) { return !DatesEqual(a, b); }

// 525690 minutes add one year and leave 90, taken as steps of 60 and 30. The loop runs at most
// 8760 times, whatever the span.
void Date::AddMinutes(int32_t minutes) {
  if (minutes <= 0) return;
  // Whole years first: without leap years a year is always 365 days, so this
  // keeps a huge span from walking day by day.
  year = SaturatingAdd(year, minutes / kMinutesPerYear);
  minutes %= kMinutesPerYear;
  // The single carry below is exact for any span up to 60 minutes on a valid
  // date, so longer spans are fed through it in steps of at most 60.
  while (minutes > 0) {
    int32_t step = minutes < kLongestSingleCarry ? minutes : kLongestSingleCarry;
    minutes -= step;
    minute += step;
    // The carries must run from minute up to year, as each feeds the next: 31 December 23:50 plus
    // 20 minutes passes through hour 24, day 32 and month 13 to reach 1 January 00:10.
    if (minute >= 60) {
      hour += 1;
      minute -= 60;
    }
    if (hour > 23) {
      day += 1;
      hour = 0;
    }
    if (day > MonthLength(month)) {
      day = 1;
      month += 1;
    }
    if (month > 12) {
      year = SaturatingAdd(year, 1);
      month = 1;
    }
  }
}

bool Date::IsValid() const {
  return year >= -kMaxYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= MonthLength(month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

std::istream& Date::Read(std::istream& in) {
  Date read;
  if (!(in >> read.year >> read.month >> read.day >> read.hour >> read.minute)) return in;
  if (!read.IsValid()) {
    in.setstate(std::ios::failbit);
    return in;
  }
  *this = read;
  return in;
}

std::ostream& Date::Write(std::ostream& out) const {
  return out << year << ' ' << month << ' ' << day << ' ' << hour << ' ' << minute;
}

std::string Date::LongText() const {
  int32_t twelveHour = hour % 12 == 0 ? 12 : hour % 12;
  char text[96];
  std::snprintf(text, sizeof text, "%2d:%02d%s %s %d %d", twelveHour, minute,
                AmPmText(hour, minute), MonthName(month), day, year);
  return text;
}

std::string Date::ShortText() const {
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d %02d/%02d/%d", hour, minute, month, day, year);
  return text;
}

int32_t MonthLength(int32_t month) {
  return month >= 1 && month <= 12 ? kMonthLengths[month - 1] : 0;
}

const char* MonthName(int32_t month) {
  return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

const char* AmPmText(int32_t hour, int32_t minute) {
  // Only the exact minute counts, so 12:01 is PM and 00:01 is AM; both tests must come before the
  // plain hour test.
  if (hour == 12 && minute == 0) return "N ";
  if (hour == 0 && minute == 0) return "M ";
  if (hour >= 12) return "PM";
  return "AM";
}

bool DatesEqual(const Date& a, const Date& b) { return a == b; }

bool DateNotAfter(const Date& a, const Date& b) {
  // Tuples compare from the first element on, so a later field matters only when all earlier ones
  // are equal.
  return std::tie(a.year, a.month, a.day, a.hour, a.minute) <=
         std::tie(b.year, b.month, b.day, b.hour, b.minute);
}

bool DateBefore(const Date& a, const Date& b) { return DateNotAfter(a, b) && !DatesEqual(a, b); }

int32_t HoursBetween(const Date& a, const Date& b) {
  // 1 March 06:00 against 28 February 12:00 gives 30 - 27 = 3 days, then 72 - 6 = 66 hours.
  const int64_t days = (int64_t{a.year} - b.year) * 365 + (int64_t{a.month} - b.month) * 30 + (int64_t{a.day} - b.day);
  const int64_t hours = days * 24 + (int64_t{a.hour} - b.hour);
  return static_cast<int32_t>(std::clamp<int64_t>(hours, INT32_MIN, INT32_MAX));
}
