#pragma once
// The battle clock: year, month, day, hour and minute. The calendar has no
// leap years (February always has 28 days). The lowest layer of the game
// object; `Phase` builds on it.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

// The years a file may give: far beyond any battle, and far enough from the
// integer's limits that the clock can run for ever without wrapping.
inline constexpr int32_t kMaxYear = 1000000;

class Date {
 public:
  int32_t year = 0;
  int32_t month = 1;   // 1..12
  int32_t day = 1;     // 1..month length
  int32_t hour = 12;   // 0..23
  int32_t minute = 0;  // 0..59

  // January 1, 12:00 in the installed title's default year.
  Date() { SetDefault(); }
  Date(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute);

  // January 1, 12:00 in the default year of the title type (types 0..4; any
  // other type keeps the year).
  void SetDefault();
  static Date MakeDefault() { return Date(); }
  void Assign(const Date& other) { *this = other; }
  static bool Differs(const Date& a, const Date& b);

  // Advances the clock; a turn length of 0..60 carries each field at most
  // once. Longer spans carry as often as needed, negative spans change nothing.
  void AddMinutes(int32_t minutes);

  // A date of the calendar: month 1..12, a day of that month, hour 0..23,
  // minute 0..59, and a year within kMaxYear either way.
  bool IsValid() const;

  // Five whitespace-separated integers; on a failed read the date is
  // unchanged. A date that is not valid fails the stream.
  std::istream& Read(std::istream& in);
  // "year month day hour minute", no line end.
  std::ostream& Write(std::ostream& out) const;

  // " 1:30PM June 18 1234": 12-hour clock and the month's name.
  std::string LongText() const;
  // "13:30 06/18/1234".
  std::string ShortText() const;

  friend bool operator==(const Date&, const Date&) = default;
};

// Days in a month 1..12 (no leap years); 0 for any other month.
int32_t MonthLength(int32_t month);
// "January".."December"; "" for any other month.
const char* MonthName(int32_t month);
// "AM", "PM", "N " at noon and "M " at midnight.
const char* AmPmText(int32_t hour, int32_t minute);

bool DatesEqual(const Date& a, const Date& b);
// a is earlier than or the same as b.
bool DateNotAfter(const Date& a, const Date& b);
// a is strictly earlier than b.
bool DateBefore(const Date& a, const Date& b);
// Hours from b to a, counting months as 30 days and years as 365 (minutes
// ignored); held to the integer's range.
int32_t HoursBetween(const Date& a, const Date& b);
