#pragma once
// Memory device contexts from one program-wide pool. The map views make many
// short off-screen drawings; each takes a context from the pool and gives it
// back, instead of creating and deleting one every time. On it stand
// XCBackingDC (saves a rectangle of a picture and puts it back) and, in
// XCBitmap.h, the transparent bitmap.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>

#include "xmfc/XCRect.h"

class XCMemoryDC {
 public:
  // Takes the oldest pooled context, or makes one compatible with the screen.
  XCMemoryDC();
  // Selects back the bitmap it held when taken and returns it to the pool.
  virtual ~XCMemoryDC();
  XCMemoryDC(const XCMemoryDC&) = delete;
  XCMemoryDC& operator=(const XCMemoryDC&) = delete;

  wxMemoryDC& Dc() { return *context; }
  wxMemoryDC* operator->() { return context.get(); }
  operator wxDC&() { return *context; }  // NOLINT: used wherever a DC is
  // The context itself, to tell pooled contexts apart.
  const wxMemoryDC* Handle() const { return context.get(); }

  void SelectObject(wxBitmap& bitmap) { context->SelectObject(bitmap); }
  // Puts back the bitmap the context held when it was taken.
  void SelectFirstBitmap();

 private:
  std::unique_ptr<wxMemoryDC> context;
  wxBitmap firstBitmap;
};

// Contexts waiting in the pool.
size_t MemoryDCPoolSize();
// Deletes every pooled context (wx shutdown does this; tests may too).
void ClearMemoryDCPool();

// A memory context with a picture of its own, for saving what lies under a
// moving sprite and putting it back afterwards.
class XCBackingDC : public XCMemoryDC {
 public:
  XCBackingDC(wxDC& reference, int width, int height);
  ~XCBackingDC() override;

  // Remembers the rectangle and copies it from the source to (0, 0).
  void Save(wxDC& source, const XCRect& rect);
  // Copies the saved picture back onto the remembered rectangle.
  void Restore(wxDC& destination);
  bool HoldsData() const { return holdsData; }
  const XCRect& SavedRect() const { return saved; }

 private:
  wxBitmap picture;
  XCRect saved;
  bool holdsData = false;
};
