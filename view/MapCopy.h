#pragma once
// The map view layer that holds the unit pictures: the 2D symbol sheets of
// the three symbol styles, the unit and leader pictures and the 3D symbol,
// unit and base sheets, loaded when the window is created and freed with the
// view. (The map mouse comes to this layer too.)

#include <array>
#include <memory>

#include "view/JumpMap.h"

// The "Unit Symbols" setting: which of the three 2D symbol sheets is drawn.
enum UnitSymbolStyle { SymbolsGraphical = 0, SymbolsNato = 1, SymbolsBlock = 2, kSymbolStyleCount = 3 };

class MapCopy : public JumpMap {
 public:
  static constexpr int k2DZoomCount = 3;
  static constexpr int k3DZoomCount = 2;
  static constexpr int k3DSheetCount = 7;

  explicit MapCopy(const Map* map);
  ~MapCopy() override;
  // Creates the window (MapDraw) and loads the unit pictures.
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);
  void LoadUnitImages();

  int unitSymbols = SymbolsGraphical;

 protected:
  using Sheet = std::shared_ptr<XCSheet>;
  // [style][2D zoom type]: "2DSymbols25a" ... "2DSymbols100c".
  std::array<std::array<Sheet, k2DZoomCount>, kSymbolStyleCount> symbols2D;
  // [0] for 2D 100 %, [1] for 2D 200 %: "Units50", "Leaders50", "Anon50" ...
  std::array<Sheet, 2> unitPictures, leaderPictures, anonPictures;
  // [3D zoom]: "3DSymbols50", "3DSymbols100".
  std::array<Sheet, k3DZoomCount> symbols3D;
  // [3D zoom][letter a-g]: "3DUnits50a" ... and "3DBases50a" ...
  std::array<std::array<Sheet, k3DSheetCount>, k3DZoomCount> units3D, bases3D;
};
