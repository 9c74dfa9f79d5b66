#include "Base/Date.h"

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

}  // namespace

Date::Date(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute)
    : year(year), month(month), day(day), hour(hour), minute(minute) {}

void Date::SetDefault() {
  int32_t defaultYear = 0;
  if (TitleDefaultYear(TitleType(), defaultYear)) year = defaultYear;
  month = 1;
  day = 1;
  hour = 12;
  minute = 0;
}

bool Date::Differs(const Date& a, const Date& b) { return !DatesEqual(a, b); }

void Date::AddMinutes(int32_t minutes) {
  if (minutes <= 0) return;
  // Whole years first: without leap years a year is always 365 days, so this
  // keeps a huge span from walking day by day.
  year += minutes / kMinutesPerYear;
  minutes %= kMinutesPerYear;
  // The single carry below is exact for any span up to 60 minutes on a valid
  // date, so longer spans are fed through it in steps of at most 60.
  while (minutes > 0) {
    int32_t step = minutes < kLongestSingleCarry ? minutes : kLongestSingleCarry;
    minutes -= step;
    minute += step;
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
      year += 1;
      month = 1;
    }
  }
}

std::istream& Date::Read(std::istream& in) {
  Date read;
  if (in >> read.year >> read.month >> read.day >> read.hour >> read.minute) *this = read;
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
  if (hour == 12 && minute == 0) return "N ";
  if (hour == 0 && minute == 0) return "M ";
  if (hour >= 12) return "PM";
  return "AM";
}

bool DatesEqual(const Date& a, const Date& b) { return a == b; }

bool DateNotAfter(const Date& a, const Date& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute) <=
         std::tie(b.year, b.month, b.day, b.hour, b.minute);
}

bool DateBefore(const Date& a, const Date& b) { return DateNotAfter(a, b) && !DatesEqual(a, b); }

int32_t HoursBetween(const Date& a, const Date& b) {
  return ((a.year - b.year) * 365 + (a.month - b.month) * 30 + (a.day - b.day)) * 24 +
         (a.hour - b.hour);
}
