#pragma once
// The small modal dialogs of network play: the player's name and side, the
// host's address, the session key and the turn timer. Each reads its fields
// when it closes, however it closed; the command that opened it applies the
// results only after OK.

#include <optional>
#include <string>

#include "xmfc/CSmartDialog.h"

// A modal play-mode dialog on one of the play modes' templates, centred on
// its owner.
class PlayModeDialog : public CSmartDialog {
 public:
  // Runs the dialog: 1 for OK, 2 for Cancel; the results are read either way.
  int DoModal();

 protected:
  PlayModeDialog(const char* templateName, wxWindow* parent);
  virtual void TakeResults() = 0;
  // An edit field's text, cut to `maxChars` characters.
  std::string FieldText(int id, size_t maxChars) const;
  // Sets a field's text and how many characters it takes.
  void SetField(int id, const std::string& text, size_t maxChars);
};

// Who the local player is: the name shown to the others and whether he
// plays the host's side.
struct PlayerIdentity {
  std::string name;
  bool hostSide = false;
};

class PlayerDialog : public PlayModeDialog {
 public:
  static constexpr int kNameField = 101, kHostSideBox = 102;
  static constexpr size_t kMaxName = 79;

  // The name field starts with the start's name; a start on the host's side
  // ticks the box and locks it (the host itself).
  PlayerDialog(wxWindow* parent, PlayerIdentity start);
  bool OnInitDialog() override;
  // A name left blank is the name the field started with.
  const PlayerIdentity& Result() const { return identity; }

 private:
  void TakeResults() override;

  const PlayerIdentity start;
  PlayerIdentity identity;
};

class IPAddressDialog : public PlayModeDialog {
 public:
  static constexpr int kAddressField = 101;
  static constexpr size_t kMaxAddress = 255;

  explicit IPAddressDialog(wxWindow* parent);
  bool OnInitDialog() override;
  // The address as typed, without blanks around it.
  const std::string& Address() const { return address; }

 private:
  void TakeResults() override;

  std::string address;
};

class KeyDialog : public PlayModeDialog {
 public:
  static constexpr int kKeyField = 101, kPromptLabel = 102;
  static constexpr size_t kMaxKey = 29;

  // `side` 0 or 1 names the side in the prompt; any other asks plainly.
  KeyDialog(wxWindow* parent, int side);
  bool OnInitDialog() override;
  const std::string& Key() const { return key; }

  // "<side A> encryption key:", "<side B> encryption key:" or "Encryption key:".
  static std::string PromptFor(int side);

 private:
  void TakeResults() override;

  int side;
  std::string key;
};

class TimerDialog : public PlayModeDialog {
 public:
  static constexpr int kMinutesField = 101;
  static constexpr int kMaxMinutes = 1440;  // one day, the most a peer accepts
  static constexpr char kRangeRefusal[] = "Enter a timeout from 0 to 1440 minutes";

  TimerDialog(wxWindow* parent, int minutes);
  bool OnInitDialog() override;
  // OK is refused, with a box, while the field holds a number out of range.
  void OnOK() override;
  // The minutes, within 0 to kMaxMinutes.
  int Minutes() const { return minutes; }

  // The minutes a text gives: its leading number, 0 for text that is no
  // number; nothing for a number outside 0 to kMaxMinutes.
  static std::optional<int> MinutesOf(const std::string& text);

 private:
  void TakeResults() override;

  int minutes;
};
