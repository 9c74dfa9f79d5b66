#pragma once
// A picture sheet known by its file and decoded the first time it is drawn
// from. A view names every sheet of every zoom, season and title it may
// draw, and pays the decoding and the memory only for those it does draw.
// Copies share the one decoded sheet.

#include <memory>
#include <string>
#include <vector>

#include "xmfc/XCSurface.h"

class SheetFile {
 public:
  // One file that may hold the sheet: a PNG is taken by its alpha, a BMP is
  // keyed by its first pixel when keyed is set.
  struct Source {
    std::string path;
    bool keyed = false;
  };

  // No file: get() is null.
  SheetFile() = default;
  // The files in the order they are tried; the first that decodes is the sheet.
  explicit SheetFile(std::vector<Source> sources);
  // A sheet decoded already.
  static SheetFile Of(std::shared_ptr<XCSheet> sheet);

  // The sheet, decoded on the first call; null when no file decodes.
  const XCSheet* get() const;
  std::shared_ptr<XCSheet> Shared() const;
  // Whether a file was named (without decoding it).
  bool HasFile() const { return state != nullptr; }
  bool IsDecoded() const { return state && state->tried; }

  // Decodes one file as a sheet; null when it does not decode.
  static std::shared_ptr<XCSheet> Decode(const Source& source);

 private:
  void DecodeFirstSource() const;

  struct State {
    std::vector<Source> sources;
    std::shared_ptr<XCSheet> sheet;
    bool tried = false;
  };
  std::shared_ptr<State> state;
};
