// The art generator: paints every picture sheet of the layout table into the
// home folder given on the command line ("Map/" and its season folders).
// The game's sounds come with them (SoundArt). Deterministic: no clock, no system fonts, fixed seeds; each file is written
// to a temporary name and renamed over the old one.

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "artgen/ContactSheet.h"
#include "artgen/Palette.h"
#include "artgen/PlaybackArt.h"
#include "artgen/SoundArt.h"
#include "artgen/TerrainArt.h"
#include "artgen/UnitArt.h"
#include "view/ArtLayout.h"

namespace {

constexpr const char* kSeasonFolders[5] = {"", "Snow/", "Frozen/", "Autumn/", "Arid/"};

// Writes a painted surface to its file and releases it.
bool WriteSurface(const std::filesystem::path& target, cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  // A name of this run's own: two builds may paint the same folder at once.
  const std::filesystem::path temporary = target.string() + ".tmp-" + std::to_string(getpid());
  const bool written = cairo_surface_write_to_png(surface, temporary.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::error_code error;
  if (written) std::filesystem::rename(temporary, target, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    std::fprintf(stderr, "artgen: cannot write %s\n", target.c_str());
    return false;
  }
  return true;
}

bool WriteSheet(const std::filesystem::path& target, ImageSet set, int size, const Palette& palette) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SheetWidth(set, size), SheetHeight(set, size));
  PaintTerrainSheet(surface, set, size, palette);
  return WriteSurface(target, surface);
}

bool WritePictureSheet(const std::filesystem::path& target, const PictureSheetLayout& sheet) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SheetWidth(sheet), SheetHeight(sheet));
  PaintPictureSheet(surface, sheet);
  return WriteSurface(target, surface);
}

}  // namespace

int main(int argc, char** argv) {
  // "--contact <folder>" after the home folder: only the contact sheets of
  // the pictures already painted there.
  const bool contact = argc == 4 && std::string(argv[2]) == "--contact";
  if (argc != 2 && !contact) {
    std::fprintf(stderr, "usage: artgen <home folder> [--contact <folder>]\n");
    return 2;
  }
  const std::filesystem::path home = argv[1];
  if (contact) return WriteContactSheets(home, argv[3]) == 0 ? 0 : 1;
  int failures = 0;
  for (int season = 0; season < 5; ++season) {
    const std::filesystem::path folder = home / "Map" / kSeasonFolders[season];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int set = 0; set < kImageSetCount; ++set) {
      const ImageSetLayout& layout = kImageSets[set];
      if (season != 0 && !layout.seasonal) continue;
      for (int i = 0; i < SizeCount(ImageSet(set)); ++i) {
        const int size = kSheetSizes[static_cast<size_t>(i)];
        const std::string name = std::string(layout.name) + std::to_string(size) + ".png";
        if (!WriteSheet(folder / name, ImageSet(set), size, SeasonPalettes()[static_cast<size_t>(season)])) ++failures;
      }
    }
  }
  for (const PictureSheetLayout& sheet : PictureSheets()) {
    const std::filesystem::path target = home / (sheet.name + ".png");
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (!WritePictureSheet(target, sheet)) ++failures;
  }
  failures += WritePlaybackButtons(home, WriteSurface);
  failures += WriteSounds(home);
  return failures == 0 ? 0 : 1;
}
