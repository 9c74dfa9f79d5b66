/*
 * Both the toolbar strip and the program icon are cut from one PNG, which is loaded anew for each;
 * a missing file gives an invalid image, not an error.
 */
#include "SubmapArt.h"

#include <wx/icon.h>
#include <wx/image.h>

#include <optional>
#include <string>

#include "addons/Paths.h"
#include "xmfc/XCDrawnToolBar.h"

namespace {

wxImage ToolbarPictures() {
  const std::optional<std::string> path = LocateGameFile(kSubmapToolbarPictures);
  wxImage pictures;
  // wxWidgets can load a PNG only once its handler is registered, and the test avoids adding a
  // second one.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (path && IsRegularFile(*path)) pictures.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG);
  return pictures;
}

}  // namespace

wxBitmap SubmapToolButtonStrip() {
  return ButtonStripFromPictures(ToolbarPictures(), kSubmapToolPictureSize, kSubmapToolButtonWidth,
                                 kSubmapToolButtonHeight);
}

wxIconBundle SubmapProgramIcons() {
  wxIconBundle icons;
  const wxImage pictures = ToolbarPictures();
  // Without a usable first picture the bundle stays empty.
  if (!pictures.IsOk() || pictures.GetWidth() < kSubmapToolPictureSize) return icons;
  wxImage first = pictures.GetSubImage(wxRect(0, 0, kSubmapToolPictureSize, kSubmapToolPictureSize));
  // White becomes the transparent colour of the icon.
  first.SetMaskColour(255, 255, 255);
  for (int size : {16, 32}) {
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(first.Scale(size, size, wxIMAGE_QUALITY_HIGH)));
    icons.AddIcon(icon);
  }
  return icons;
}
