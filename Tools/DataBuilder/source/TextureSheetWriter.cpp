/*
 * Packs images into power-of-two texture sheets, encodes them and writes them under the data root
 * with a CSV index that gives each image's place. WriteTextureSheets drives the work in stages: it
 * checks the pages, packs them, encodes them and then writes, so a refused name or an overfull
 * sheet stops it before a file is touched. Pages, packed sheets and encoded bytes are matched by
 * their index in the page list. The sheet's name decides its padding, encoding and file extension,
 * through IsUncompressedSheet.
 */
#include "DataBuilder/TextureSheetWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <thread>

#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/PvrWriter.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "WriteError.h"

namespace DataBuilder {

namespace {

constexpr const char* K_SHEET_FOLDER = "TEXTURESHEETS/PHONE";

// Folds ASCII letters only, so the result does not depend on the locale.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

const char* FamilyName(SheetFamily family)
{
    switch (family) {
    case SheetFamily::GLOBAL:
        return "global";
    case SheetFamily::FRONT_END:
        return "front-end";
    case SheetFamily::IN_GAME:
        break;
    }
    return "in-game";
}

// The family read back from the name must equal the one the page declares. An in-game page called
// "BUILDINGS" is refused, because the "UI" inside it reads as front-end.
bool CheckSheetName(const SheetPage& page, std::string* error)
{
    const std::string quoted = "sheet \"" + page.name + "\"";
    if (page.name.empty())
        return Fail(error, "a sheet has no name");
    for (char c : page.name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return Fail(error, quoted + " may hold only letters, digits and '_'");
    const SheetFamily named = FamilyOfSheetName(page.name);
    if (named == page.family)
        return true;
    if (page.family == SheetFamily::IN_GAME && named == SheetFamily::FRONT_END)
        return Fail(error,
                    "in-game " + quoted + " holds \"UI\", so the game would take it for a front-end sheet");
    if (named == SheetFamily::GLOBAL)
        return Fail(error, std::string(FamilyName(page.family)) + " " + quoted +
                               " holds \"GLOBAL\", so the game would take it for a global sheet");
    // Left for names that hold too little: a global page without "GLOBAL", or a front-end page
    // with neither word.
    return Fail(error, std::string(FamilyName(page.family)) + " " + quoted + " must hold \"" +
                           (page.family == SheetFamily::GLOBAL ? "GLOBAL" : "UI") +
                           "\" for the game to take it for one");
}

bool CheckImage(const SheetImage& image, const std::string& sheet, std::string* error)
{
    const std::string quoted = "image \"" + image.name + "\" of sheet \"" + sheet + "\"";
    if (image.name.empty())
        return Fail(error, "an image of sheet \"" + sheet + "\" has no name");
    // The name is the first field of an unquoted CSV line, so a comma or a line break would shift
    // what follows. Bytes from 0x80 up are refused whether char is signed (negative, below 0x20)
    // or not (above 0x7E).
    for (char c : image.name)
        if (c < 0x20 || c > 0x7E || c == ',')
            return Fail(error, quoted + " holds a comma or a character outside printable ASCII");
    if (image.name.front() == ' ' || image.name.back() == ' ')
        return Fail(error, quoted + " starts or ends with a space, which the index reader trims");
    const std::string lower = LowerCase(image.name);
    for (const char* extension : {".png", ".tga"})
        if (lower.find(extension) != std::string::npos)
            return Fail(error, quoted + " holds \"" + extension +
                                   "\", which the game's look-up removes, so it could never be found");
    // The signs are tested before the cast, which would turn a negative width into a huge one. At
    // four bytes a pixel, a 16 x 8 image needs exactly 512. Blit relies on this when it indexes
    // the pixels.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return Fail(error, quoted + " has no pixels of its size");
    return true;
}

// Gutter on each side of an image, in pixels; it keeps texture filtering from picking up a
// neighbour's colours.
int Padding(bool compressed)
{
    return compressed ? 4 : 2;
}

// Integer division drops the remainder: 18 in steps of 4 gives 21 / 4 * 4 = 20, and 20 stays 20.
int RoundUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

// Never below 8: 1 gives 8, and 300 gives 512.
int PowerOfTwo(int value)
{
    int side = 8;
    while (side < value)
        side *= 2;
    return side;
}

// Slots of the images in one shelf layout of the given width; the height used.
int Shelves(const std::vector<std::pair<int, int>>& slots, const std::vector<size_t>& order, int width,
            std::vector<PackedImage>* places)
{
    int x = 0, y = 0, shelf = 0;
    for (size_t index : order) {
        const auto [w, h] = slots[index];
        // One slot wider than the sheet rules this width out; the caller skips it on -1.
        if (w > width)
            return -1;
        // A new shelf starts below the tallest slot of the last one. At width 64, a 40 x 20 slot
        // followed by a 30 x 16 one would reach 70, so the second goes to (0, 20) and the used
        // height is 36.
        if (x + w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        (*places)[index] = {x, y};
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

// Copies the image into the sheet at its place, its edge pixels repeated into the gutter.
void Blit(const SheetImage& image, int left, int top, int pad, PackedSheet* sheet)
{
    // Clamping picks the nearest real pixel, so the gutter's corners repeat the image's corners.
    // The place must lie at least pad inside the sheet on every side, which PackTextureSheet gets
    // by adding pad to the slot's origin.
    for (int y = -pad; y < image.height + pad; ++y) {
        const int sy = std::clamp(y, 0, image.height - 1);
        for (int x = -pad; x < image.width + pad; ++x) {
            const int sx = std::clamp(x, 0, image.width - 1);
            const uint8_t* from = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
            uint8_t* to = &sheet->rgba[(static_cast<size_t>(top + y) * sheet->width + left + x) * 4];
            std::copy(from, from + 4, to);
        }
    }
}

// %g drops trailing zeros and keeps six significant digits: 64.0 becomes "64", 12.5 stays "12.5".
std::string SheetNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

// "GLOBAL" is looked for first, so it wins in a name that holds both words. Case counts: "Menu_ui"
// is in-game.
SheetFamily FamilyOfSheetName(const std::string& name)
{
    if (name.find("GLOBAL") != std::string::npos)
        return SheetFamily::GLOBAL;
    if (name.find("UI") != std::string::npos)
        return SheetFamily::FRONT_END;
    return SheetFamily::IN_GAME;
}

bool IsUncompressedSheet(const std::string& name)
{
    return name.find("HIRES") != std::string::npos;
}

bool CheckTextureSheets(const std::vector<SheetPage>& pages, std::string* error)
{
    std::map<std::string, std::string> sheets; // upper-case file name -> sheet
    std::map<std::string, std::string> images; // the game's key -> name
    for (const SheetPage& page : pages) {
        if (!CheckSheetName(page, error))
            return false;
        // Compared in upper case, as TextureSheetFilePath names the files. A failed emplace keeps
        // the earlier entry, so the message can name both sheets.
        if (!sheets.emplace(UpperCase(page.name), page.name).second)
            return Fail(error, "sheet \"" + page.name + "\" and sheet \"" + sheets[UpperCase(page.name)] +
                                   "\" would be one file");
        for (const SheetImage& image : page.images) {
            if (!CheckImage(image, page.name, error))
                return false;
            // Image names must be unique over all the sheets, not just within one: "UI\Icon" and
            // "ui/icon" share a key and clash.
            std::string key = LowerCase(image.name);
            std::replace(key.begin(), key.end(), '\\', '/');
            const auto [found, added] = images.emplace(key, image.name);
            if (!added)
                return Fail(error, "images \"" + found->second + "\" and \"" + image.name +
                                       "\" are one name to the game");
        }
    }
    return true;
}

// Expects images that CheckImage has accepted. During the search the sheet's width and height hold
// the best layout so far.
bool PackTextureSheet(const SheetPage& page, PackedSheet* sheet, std::string* error)
{
    const bool compressed = !IsUncompressedSheet(page.name);
    const int pad = Padding(compressed);
    // On a compressed sheet each slot, and each image inside its gutter, starts on a multiple of
    // 4. A 10 x 6 image takes 18 x 14 with its gutter, rounded to 20 x 16.
    const int align = compressed ? 4 : 1;
    std::vector<std::pair<int, int>> slots;
    for (const SheetImage& image : page.images)
        slots.emplace_back(RoundUp(image.width + 2 * pad, align), RoundUp(image.height + 2 * pad, align));
    std::vector<size_t> order(page.images.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Tallest first, so the first slot of a shelf sets its height. The stable sort keeps equal
    // heights in page order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return slots[a].second > slots[b].second; });

    // The power-of-two width whose shelves give the smallest sheet, the squarer of two equal ones.
    int bestArea = -1;
    std::vector<PackedImage> places(page.images.size());
    for (int width = 8; width <= K_MAX_SHEET_SIDE; width *= 2) {
        std::vector<PackedImage> trial(page.images.size());
        const int used = Shelves(slots, order, width, &trial);
        if (used < 0 || used > K_MAX_SHEET_SIDE)
            continue;
        // A page without images uses no height and ends as an empty 8 x 8 sheet.
        const int height = PowerOfTwo(std::max(used, 1));
        // For equal areas, 256 x 256 replaces an earlier 128 x 512, and a later 512 x 128 does not
        // replace it.
        const bool squarer =
            width * height == bestArea && std::abs(width - height) < std::abs(sheet->width - sheet->height);
        if (bestArea < 0 || width * height < bestArea || squarer) {
            bestArea = width * height;
            sheet->width = width;
            sheet->height = height;
            places = trial;
        }
    }
    if (bestArea < 0)
        return Fail(error, "the images of sheet \"" + page.name + "\" do not fit " +
                               std::to_string(K_MAX_SHEET_SIDE) + " x " + std::to_string(K_MAX_SHEET_SIDE));
    sheet->rgba.assign(static_cast<size_t>(sheet->width) * sheet->height * 4, 0);
    sheet->places.clear();
    for (size_t i = 0; i < page.images.size(); ++i) {
        sheet->places.push_back({places[i].x + pad, places[i].y + pad});
        Blit(page.images[i], places[i].x + pad, places[i].y + pad, pad, sheet);
    }
    return true;
}

// Needs sheets[p] to be packed from pages[p]. A 10 x 6 image "icon", first on the compressed sheet
// "HUD_UI" and without a logical size, gives "icon,HUD_UI,4,4,10,6,10,6".
std::string BuildTextureSheetIndex(const std::vector<SheetPage>& pages,
                                   const std::vector<PackedSheet>& sheets)
{
    std::string text;
    for (size_t p = 0; p < pages.size() && p < sheets.size(); ++p) {
        for (size_t i = 0; i < pages[p].images.size(); ++i) {
            const SheetImage& image = pages[p].images[i];
            const PackedImage& place = sheets[p].places[i];
            const float width = image.logicalWidth > 0 ? image.logicalWidth : static_cast<float>(image.width);
            const float height =
                image.logicalHeight > 0 ? image.logicalHeight : static_cast<float>(image.height);
            text += image.name + "," + pages[p].name + "," + std::to_string(place.x) + "," +
                    std::to_string(place.y) + "," + std::to_string(image.width) + "," +
                    std::to_string(image.height) + "," + SheetNumber(width) + "," + SheetNumber(height) +
                    "\n";
        }
    }
    return text;
}

bool WriteTextureSheets(const std::filesystem::path& dataRoot, const std::vector<SheetPage>& pages,
                        std::string* error)
{
    if (!CheckTextureSheets(pages, error))
        return false;
    std::vector<PackedSheet> sheets(pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        if (!PackTextureSheet(pages[i], &sheets[i], error))
            return false;

    // PVRTC encoding is the slow part: each compressed sheet gets a thread of its own.
    std::vector<std::vector<uint8_t>> files(pages.size());
    // Each thread writes only its own element of files, and neither vector is resized before the
    // joins, so no lock is needed.
    std::vector<std::thread> encoders;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (IsUncompressedSheet(pages[i].name))
            files[i] = BuildPvru(sheets[i].rgba.data(), sheets[i].width, sheets[i].height);
        else
            encoders.emplace_back([&sheets, &files, i] {
                files[i] = BuildPvr(sheets[i].rgba.data(), sheets[i].width, sheets[i].height);
            });
    }
    for (std::thread& encoder : encoders)
        encoder.join();

    for (size_t i = 0; i < pages.size(); ++i) {
        const std::filesystem::path path = TextureSheetFilePath(dataRoot, pages[i].name);
        // A failure here leaves the sheets of earlier pages on disk and the index unwritten.
        if (files[i].empty())
            return Fail(error, "sheet \"" + pages[i].name + "\" could not be encoded");
        if (!WriteFileBytes(path, files[i], error))
            return false;
        if (IsUncompressedSheet(pages[i].name) &&
            !WriteTextureSize(path, sheets[i].width, sheets[i].height, error))
            return false;
    }
    return WriteFileText(TextureSheetIndexPath(dataRoot), BuildTextureSheetIndex(pages, sheets), error);
}

std::filesystem::path TextureSheetIndexPath(const std::filesystem::path& dataRoot)
{
    return dataRoot / K_SHEET_FOLDER / "TEXTURESOUT.CSV";
}

std::filesystem::path TextureSheetFilePath(const std::filesystem::path& dataRoot,
                                           const std::string& sheetName)
{
    return dataRoot / K_SHEET_FOLDER /
           (UpperCase(sheetName) + (IsUncompressedSheet(sheetName) ? ".PVRU" : ".PVR"));
}

} // namespace DataBuilder
