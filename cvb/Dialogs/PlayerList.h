#pragma once
// The owner-drawn list of one side's network players in the multi-player
// dialog. Each row shows the player's numbered mark from the "Players"
// picture (white shows through) and the name: bold for the first player, the
// side's Commander, and red while the player is done with the phase.

#include <wx/font.h>
#include <wx/vlbox.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xmfc/XCBitmap.h"

class Item;

// What the play modes' dialogs show of one player: the name, the flag word
// (bit 0: done with the phase) and the organisations assigned to him.
struct PlayerEntry {
  static constexpr uint32_t kDone = 0x1;

  std::string name;
  uint32_t flags = 0;
  std::vector<const Item*> organisations;
};

// Both sides' players in list order; the first of a side is its Commander.
using PlayerRoster = std::array<std::vector<PlayerEntry>, 2>;

inline constexpr char kPlayersBitmap[] = "Players";

class PlayerList : public wxVListBox {
 public:
  static constexpr int kItemHeight = 14;
  static constexpr int kTextOffset = 20;

  explicit PlayerList(int side);
  ~PlayerList() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

  int Side() const { return side; }
  // The rows anew: names and flag words.
  void SetEntries(const std::vector<PlayerEntry>& players);
  // Appends a row and selects it; answers its index.
  int AddEntry(const std::string& name, uint32_t flags);
  void RemoveEntry(size_t index);
  // A row's flag word (its done mark), repainted.
  void SetFlags(size_t index, uint32_t flags);
  size_t EntryCount() const { return rows.size(); }
  std::string Name(size_t index) const { return index < rows.size() ? rows[index].name : std::string(); }
  uint32_t Flags(size_t index) const { return index < rows.size() ? rows[index].flags : 0; }

  // Draws a row into any device context (the list's own paint and tests).
  void DrawEntry(wxDC& dc, const wxRect& rect, size_t index, bool selected) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t index) const override;
  wxCoord OnMeasureItem(size_t) const override { return kItemHeight; }

 private:
  struct Row {
    std::string name;
    uint32_t flags;
  };

  int side;
  std::vector<Row> rows;
  wxFont normalFont;
  wxFont boldFont;
  std::unique_ptr<XCBitmap> marks;
};

// The "Players" picture, white as its transparent colour; null when the
// picture is missing.
std::unique_ptr<XCBitmap> LoadPlayerMarks();
