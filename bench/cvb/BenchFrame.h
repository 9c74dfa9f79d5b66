#pragma once
// The game's frame chain as benchmarks use it: every menu layer, and the
// document hooks that only the File layer above would give, left empty.

#include <istream>
#include <ostream>

#include "cvb/DisplayMenu/DisplayMenu.h"

class BenchFrame : public DisplayMenu {
 public:
  using DisplayMenu::DisplayMenu;
  void NewDocument() override {}
  bool ReadDocument(std::istream&, const CharString&) override { return false; }
  bool WriteDocument(std::ostream&) override { return false; }
  void GetOpenFileData(XCData&) override {}
  void GetSaveFileData(XCData&) override {}
};
