/*
 * Lends out memory device contexts from one pool shared by the whole program, so drawing code can
 * reuse them. Construction takes the front context, or makes a new one when the pool is empty;
 * destruction puts the first bitmap back and queues the context again at the rear. A backing
 * context adds its own bitmap, into which Save copies a rectangle that Restore later draws back in
 * place.
 */
#include "xmfc/XCMemoryDC.h"

#include <wx/module.h>

#include <deque>

namespace {

// First in, first out: the context given back longest ago is taken first.
std::deque<std::unique_ptr<wxMemoryDC>>& Pool() {
  static std::deque<std::unique_ptr<wxMemoryDC>> pool;
  return pool;
}

// Empties the pool while wx can still delete its contexts.
class MemoryDCPoolModule : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override { ClearMemoryDCPool(); }

 private:
  wxDECLARE_DYNAMIC_CLASS(MemoryDCPoolModule);
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MemoryDCPoolModule, wxModule);

size_t MemoryDCPoolSize() { return Pool().size(); }

void ClearMemoryDCPool() { Pool().clear(); }

XCMemoryDC::XCMemoryDC() {
  if (Pool().empty()) {
    context = std::make_unique<wxMemoryDC>();
  } else {
    context = std::move(Pool().front());
    Pool().pop_front();
  }
  firstBitmap = context->GetSelectedBitmap();
}

XCMemoryDC::~XCMemoryDC() {
  SelectFirstBitmap();
  Pool().push_back(std::move(context));
}

void XCMemoryDC::SelectFirstBitmap() {
  if (firstBitmap.IsOk()) context->SelectObject(firstBitmap);
  else context->SelectObject(wxNullBitmap);
}

XCBackingDC::XCBackingDC(wxDC& reference, int width, int height) : picture(width, height, reference) {
  SelectObject(picture);
}

// Lets go of picture while it still exists; the base destructor runs only after the members are
// gone.
XCBackingDC::~XCBackingDC() { SelectFirstBitmap(); }

void XCBackingDC::Save(wxDC& source, const XCRect& rect) {
  saved = rect;
  Dc().Blit(0, 0, rect.Width(), rect.Height(), &source, rect.left, rect.top);
  holdsData = true;
}

void XCBackingDC::Restore(wxDC& destination) {
  destination.Blit(saved.left, saved.top, saved.Width(), saved.Height(), &Dc(), 0, 0);
}
