#pragma once
// Writes texture sheets and their index under the data root:
//   TEXTURESHEETS/PHONE/<SHEET>.PVR             PVRTC 4bpp, for a sheet name without "HIRES"
//   TEXTURESHEETS/PHONE/<SHEET>.PVRU and .TXT   uncompressed RGBA and its size, with "HIRES"
//   TEXTURESHEETS/PHONE/TEXTURESOUT.CSV          the index
// The index is ASCII, one row per image, no header: image name, sheet name, X, Y, Width,
// Height (the image's rectangle on the sheet, in sheet pixels), logical width and height (the
// size the game lays the image out at), cut at commas with no quoting.
//
// The game tells a sheet's family from its name alone (a name holding "GLOBAL" is global, else
// one holding "UI" is a front-end sheet, else an in-game one) and finds an image by its name with
// ".png" and ".tga" removed, so the writer refuses, saying why and writing nothing: a sheet name
// that does not tell its family (an in-game sheet "BUILDINGS" holds "UI"), an image name holding
// ".png" or ".tga" in any case, a comma, a character outside printable ASCII or white space at
// either end, two images whose names the game cannot tell apart (letter case, slashes), and
// images that do not fit one sheet.
//
// Images are packed on shelves, tallest first, each inside a gutter of its own edge pixels
// (2 pixels, 4 on PVRTC sheets whose images sit on the 4-pixel block grid) so that filtering and
// the compression's blocks do not pull in a neighbour's colours. Sheet sides are powers of two.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

enum class SheetFamily { GLOBAL, FRONT_END, IN_GAME };

constexpr int K_MAX_SHEET_SIDE = 2048;

struct SheetImage {
    // As the game asks for it: "/" between folders, no extension, any letter case.
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width x height x 4, rows from the top
    // The size the game lays the image out at; 0 takes the stored size.
    float logicalWidth = 0;
    float logicalHeight = 0;
};

struct SheetPage {
    std::string name;
    SheetFamily family = SheetFamily::IN_GAME;
    std::vector<SheetImage> images;
};

// One image's place on its packed sheet.
struct PackedImage {
    int x = 0;
    int y = 0;
};

struct PackedSheet {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::vector<PackedImage> places; // in the page's image order
};

// The family the game gives a sheet name.
SheetFamily FamilyOfSheetName(const std::string& name);
// Whether the game reads the sheet uncompressed (its name holds "HIRES").
bool IsUncompressedSheet(const std::string& name);

// Checks every page and image as described above; false, saying why, for the first fault.
bool CheckTextureSheets(const std::vector<SheetPage>& pages, std::string* error);
// Packs one page; false, saying why, when its images do not fit K_MAX_SHEET_SIDE squared.
bool PackTextureSheet(const SheetPage& page, PackedSheet* sheet, std::string* error);
// The index's text for the pages as packed (one packed sheet per page, in page order).
std::string BuildTextureSheetIndex(const std::vector<SheetPage>& pages,
                                   const std::vector<PackedSheet>& sheets);

// Checks, packs, encodes (the PVRTC sheets on threads of their own) and writes the sheets, then
// the index.
bool WriteTextureSheets(const std::filesystem::path& dataRoot, const std::vector<SheetPage>& pages,
                        std::string* error);

std::filesystem::path TextureSheetIndexPath(const std::filesystem::path& dataRoot);
// The sheet's image file, ".PVR" or ".PVRU" by its name.
std::filesystem::path TextureSheetFilePath(const std::filesystem::path& dataRoot,
                                           const std::string& sheetName);

} // namespace DataBuilder
