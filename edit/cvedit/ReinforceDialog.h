#pragma once
// The "Reinforce Dialog" of the Units menu: the arrival date, chance,
// protection and hex of a scheduled reinforcement and its alternate arrival
// hexes, and the "Add Alternate Dialog" that adds one of those. Both work on
// copies; OK refuses a field without a number and alternates the arrival
// draw cannot use (a hex off the map, a chance outside 0-100, chances above
// 100 in all), tells why and stays open. The command applies the copy.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DateControls.h"
#include "Units/Records/Schedules.h"
#include "xmfc/CSmartDialog.h"

class Map;

namespace cvedit {

inline constexpr char kReinforceDialogTemplate[] = "ReinforceDialog";
inline constexpr char kAddAlternateDialogTemplate[] = "AddAlternateDialog";

// What the reinforcement dialog edits.
struct ReinforcementValues {
  Date date;
  int32_t chance = 100;
  int32_t protection = 5;
  HexCoor hex;
  std::vector<EntryHex> alternates;
};

// Why the arrival draw cannot use the alternates; empty when it can. The
// draw walks their chances as a running sum and gives the arrival hex the
// rest, so each lies on the map, each chance is 0-100 and all add up to at
// most 100.
std::string AlternatesRefusal(const std::vector<EntryHex>& alternates, const Map& map);

// Two numbers, column then row, as a "Location" field holds them.
std::optional<HexCoor> LocationField(const std::string& text);

// The refusal of a field without a usable value.
std::string FieldRefusal(const std::string& field);
// OK of a dialog that checks what it reads: true when nothing was refused,
// else the refusal is shown, captioned with the dialog's name.
bool AcceptedOrTold(const wxDialog& dialog, const std::string& refusal);

class AddAlternateDialog : public CSmartDialog {
 public:
  static constexpr int kChance = 106, kLocation = 108;

  // `held`: the alternates the reinforcement has already.
  AddAlternateDialog(wxWindow* parent, const Map& map, std::vector<EntryHex> held);
  void OnOK() override;
  // Reads the new alternate; empty when it reads and the alternates with it
  // are accepted, else the refusal to show.
  std::string ReadControls();
  const EntryHex& Value() const { return value; }

 private:
  const Map& map;
  std::vector<EntryHex> held;
  EntryHex value;
};

class ReinforceDialog : public CSmartDialog {
 public:
  static constexpr int kYear = 101, kMonth = 102, kDay = 103, kHour = 104, kMinute = 105;
  static constexpr int kChance = 106, kProtection = 107, kLocation = 108;
  static constexpr int kAlternates = 200, kAddAlternate = 201, kDeleteAlternate = 202, kHelp = 9;

  ReinforceDialog(wxWindow* parent, const Map& map, const ReinforcementValues& values);
  ~ReinforceDialog() override;

  bool OnInitDialog() override;
  void OnOK() override;
  // Reads the controls into the copy. Empty when every field reads and the
  // alternates are accepted, else the refusal to show; a refused field keeps
  // its old value.
  std::string ReadControls();
  const ReinforcementValues& Values() const { return values; }

 private:
  void FillAlternates();
  void OnAddAlternate(wxCommandEvent&);
  void OnDeleteAlternate(wxCommandEvent&);

  const Map& map;
  ReinforcementValues values;
  std::unique_ptr<DateControls> date;
};

}  // namespace cvedit
