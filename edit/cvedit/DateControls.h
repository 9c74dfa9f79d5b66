#pragma once
// The editor's one way of entering a date in a dialog: a year edit, month
// and day lists, an hour list on the 12-hour dial ("12 AM", "1 AM" ...
// "11 PM") and a minute list in steps of five minutes. The dialog's
// template places the five controls (an edit and four drop lists); this
// class fills them from a date and reads them back. Also the drop-list and
// number-field helpers that the editor's dialogs share.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Base/Date.h"

class wxWindow;
class wxChoice;
class wxTextCtrl;

namespace cvedit {

// The template ids of the five controls in one dialog.
struct DateControlIds {
  int year, month, day, hour, minute;
};

// The entries of the hour list (position = hour of the day) and of the
// minute list (position = minute / 5).
std::vector<std::string> HourEntries();
std::vector<std::string> MinuteEntries();

// A drop list's entries, with one chosen (none when out of range).
void FillDropList(wxChoice* list, const std::vector<std::string>& entries, int selected);
// The chosen position, or `otherwise` when nothing is chosen.
int DropListPosition(const wxChoice* list, int otherwise);

// The number a field holds, read as the C library reads one (leading blanks,
// a sign, digits, anything after them ignored); nothing when it has no
// digit or leaves the 32-bit range, so that the caller keeps what it had.
std::optional<int32_t> FieldNumber(const std::string& text);

class DateControls {
 public:
  // Finds the controls in the dialog (after its template was built).
  DateControls(wxWindow* dialog, const DateControlIds& ids);

  // Fills the lists and shows the date; a minute between the steps shows
  // the step below it.
  void Fill(const Date& date);
  // The date the controls show. When a field gives no date of the calendar
  // the answer is empty and `refusedField` names it ("Year", "Day").
  std::optional<Date> Read(std::string& refusedField) const;

 private:
  wxTextCtrl* year = nullptr;
  wxChoice* month = nullptr;
  wxChoice* day = nullptr;
  wxChoice* hour = nullptr;
  wxChoice* minute = nullptr;
};

}  // namespace cvedit
