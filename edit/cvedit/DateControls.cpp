/*
 * Moves a date between a Date value and five dialog controls, and supplies the list and number
 * helpers for that. The lists rely on position: an entry's index is the value itself or a fixed
 * step away from it, so filling and reading must use the same offsets. Reading builds a whole date
 * first and then validates it, naming the field to blame on failure.
 */
#include "DateControls.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "xmfc/DialogTemplate.h"

namespace cvedit {

namespace {

constexpr int kYearCharacters = 4;
// The day list does not follow the chosen month; an impossible pair such as 31 April is left for
// Read to refuse.
constexpr int kDaysInLongestMonth = 31;
constexpr int kMinuteStep = 5;

}  // namespace

void FillDropList(wxChoice* list, const std::vector<std::string>& entries, int selected) {
  if (!list) return;
  list->Clear();
  for (const std::string& entry : entries) list->Append(wxString::FromUTF8(entry));
  // Clearing the list dropped the earlier choice, so an index out of range leaves nothing
  // selected.
  if (selected >= 0 && selected < static_cast<int>(entries.size())) list->SetSelection(selected);
}

int DropListPosition(const wxChoice* list, int otherwise) {
  return list && list->GetSelection() != wxNOT_FOUND ? list->GetSelection() : otherwise;
}

std::vector<std::string> HourEntries() {
  std::vector<std::string> entries;
  for (const char* word : {"AM", "PM"}) {
    // Hour 0 of each half is written as 12: position 0 is "12 AM", 12 is "12 PM" and 13 is "1 PM".
    for (int hour = 0; hour < 12; ++hour) entries.push_back(std::to_string(hour == 0 ? 12 : hour) + " " + word);
  }
  return entries;
}

std::vector<std::string> MinuteEntries() {
  std::vector<std::string> entries;
  for (int minute = 0; minute < 60; minute += kMinuteStep) {
    entries.push_back((minute < 10 ? "0" : "") + std::to_string(minute));
  }
  return entries;
}

std::optional<int32_t> FieldNumber(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  const long long value = std::strtoll(start, &end, 10);
  if (end == start || errno == ERANGE) return std::nullopt;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

// A control that is absent or of another type becomes null, which the methods below tolerate.
DateControls::DateControls(wxWindow* dialog, const DateControlIds& ids)
    : year(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(ids.year)))),
      month(dynamic_cast<wxChoice*>(dialog->FindWindow(WxIdOf(ids.month)))),
      day(dynamic_cast<wxChoice*>(dialog->FindWindow(WxIdOf(ids.day)))),
      hour(dynamic_cast<wxChoice*>(dialog->FindWindow(WxIdOf(ids.hour)))),
      minute(dynamic_cast<wxChoice*>(dialog->FindWindow(WxIdOf(ids.minute)))) {}

void DateControls::Fill(const Date& date) {
  std::vector<std::string> months, days;
  for (int m = 1; m <= 12; ++m) months.push_back(MonthName(m));
  for (int d = 1; d <= kDaysInLongestMonth; ++d) days.push_back(std::to_string(d));
  FillDropList(month, months, date.month - 1);
  FillDropList(day, days, date.day - 1);
  FillDropList(hour, HourEntries(), date.hour);
  // Integer division picks the step below: minute 37 gives position 7, "35", and reads back as 35.
  FillDropList(minute, MinuteEntries(), date.minute / kMinuteStep);
  if (year) {
    // A longer year from the file is shown whole rather than cut.
    const std::string text = std::to_string(date.year);
    // The limit is four characters, or the length of the year's text if that is longer: 1944 gives
    // 4, 12345 gives 5.
    year->SetMaxLength(std::max<unsigned long>(kYearCharacters, text.size()));
    year->ChangeValue(text);
  }
}

// A list with nothing chosen counts as its first entry. A missing year control reads as empty text
// and is refused as "Year".
std::optional<Date> DateControls::Read(std::string& refusedField) const {
  const std::optional<int32_t> number = FieldNumber(year ? year->GetValue().utf8_string() : std::string());
  Date date;
  date.year = number.value_or(0);
  date.month = DropListPosition(month, 0) + 1;
  date.day = DropListPosition(day, 0) + 1;
  date.hour = DropListPosition(hour, 0);
  date.minute = DropListPosition(minute, 0) * kMinuteStep;
  // The year is tried with 1 January at midnight, so a failure here can only come from the year
  // and not from the chosen day.
  if (!number || !Date(date.year, 1, 1, 0, 0).IsValid()) {
    refusedField = "Year";
    return std::nullopt;
  }
  if (!date.IsValid()) {
    refusedField = "Day";
    return std::nullopt;
  }
  return date;
}

}  // namespace cvedit
