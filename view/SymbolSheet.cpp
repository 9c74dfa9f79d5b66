/*
 * Holds one shared sheet for the program; publishing replaces it, and readers get null before the
 * first.
 */
#include "view/SymbolSheet.h"

namespace {

std::shared_ptr<const XCSheet>& Published() {
  static std::shared_ptr<const XCSheet> sheet;
  return sheet;
}

}  // namespace

void PublishSymbolSheet(std::shared_ptr<const XCSheet> sheet) { Published() = std::move(sheet); }

std::shared_ptr<const XCSheet> PublishedSymbolSheet() { return Published(); }
