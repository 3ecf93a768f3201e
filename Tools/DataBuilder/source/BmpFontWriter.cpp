/*
 * Turns characters of a scalable font into white texture sheets with coverage in alpha, plus a
 * line-based text that describes them. BakeBmpFont does this in memory: it maps characters to
 * glyph ids, renders each id once, packs the images onto sheets, draws them, collects kerning and
 * builds the text last, because the text reads all the other results. The rendered glyphs stay in
 * ascending id order throughout; packing sorts pointers to them and fills in their placements.
 * Steps that can fail return false and leave a message in error. Writing to disk is separate and
 * needs only the finished BakedBmpFont.
 */
#include "DataBuilder/BmpFontWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <system_error>

#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/OutputFiles.h"
#include "FreeTypeFace.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/PngFile.h"
#include "WriteError.h"

namespace DataBuilder {

namespace {

// The reader keeps 511 characters of a line; lists are cut well before.
constexpr size_t K_LIST_LINE_LIMIT = 400;
// Counts the characters of a line without its line end; BakeBmpFont measures the finished text
// against it.
constexpr size_t K_READER_LINE_LIMIT = 511;
constexpr size_t K_FAMILY_LIMIT = 31;
constexpr unsigned K_MIN_SHEET_SIZE = 64;
// Pen positions are kept in 12 signed bits.
constexpr unsigned K_MAX_SHEET_SIZE = 2048;
// The range of a 12-bit signed number, checked for both pen coordinates once a glyph has its
// place.
constexpr int K_PEN_MIN = -2048;
constexpr int K_PEN_MAX = 2047;
// Ids from here up are refused, so 0xFFFD is the highest glyph id that can be baked.
constexpr uint16_t K_FIRST_RESERVED_GLYPH_ID = 0xFFFE;
constexpr float K_MIN_WIDTH_SCALE = 0.25f;
constexpr float K_MAX_WIDTH_SCALE = 4.0f;

// Control characters (U+0000-U+001F, U+007F-U+009F) are never drawn.
bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string Hex(char16_t c)
{
    // A char16_t never needs more than four hex digits, so the text takes six characters and a
    // terminator. The letter A gives U+0041.
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// The shortest text that reads back as the same float.
std::string FormatFloat(float value)
{
    char buffer[32];
    // to_chars writes no terminator, so the string's length comes from result.ptr. It also ignores
    // the locale, so the decimal sign is a point everywhere: 1.5 becomes 1.5, and 2 becomes 2
    // without a fraction.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// A glyph's image together with its place. RenderGlyph fills the image and the measures,
// PlaceGlyphs later sets sheet, left and top, and DrawSheets needs both.
struct RenderedGlyph {
    BakedGlyph placement;
    // Rows follow each other without gaps, one byte per pixel; empty for a glyph without an image,
    // such as a space.
    std::vector<uint8_t> coverage; // width x height
};

bool RenderGlyph(FT_Face face, uint16_t glyphId, RenderedGlyph* glyph, std::string* error)
{
    // The face has one glyph slot, which the next load overwrites, so everything needed from it is
    // copied out below.
    if (FT_Load_Glyph(face, glyphId, FT_LOAD_RENDER) != 0)
        return Fail(error, "cannot render glyph " + std::to_string(glyphId));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank glyph has no pixels whose format could matter, so it passes and keeps its advance.
    if (bitmap.width > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return Fail(error, "glyph " + std::to_string(glyphId) + " did not render as coverage");
    BakedGlyph& placement = glyph->placement;
    placement.glyphId = glyphId;
    placement.width = static_cast<int>(bitmap.width);
    placement.height = static_cast<int>(bitmap.rows);
    placement.bearingX = slot->bitmap_left;
    placement.bearingY = slot->bitmap_top;
    // FreeType gives the advance in 64ths of a pixel, so 640 stands for 10 pixels.
    placement.advance = FromF26Dot6(slot->advance.x);
    glyph->coverage.resize(static_cast<size_t>(placement.width) * placement.height);
    for (int row = 0; row < placement.height; ++row) {
        // FreeType's rows lie pitch bytes apart, which can be more than the glyph's width.
        // Stepping by pitch but copying width bytes drops the filler.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + placement.width,
                  glyph->coverage.begin() + static_cast<ptrdiff_t>(row) * placement.width);
    }
    return true;
}

// Shelves left to right, top to bottom, tallest glyphs first; a new sheet when one is full.
bool PlaceGlyphs(std::vector<RenderedGlyph>& glyphs, const BmpFontBakeOptions& options, unsigned* sheetCount,
                 std::string* error)
{
    // Pointers into glyphs: the vector must not grow while they are in use, and its own order
    // stays as it was.
    std::vector<RenderedGlyph*> order;
    for (RenderedGlyph& glyph : glyphs)
        order.push_back(&glyph);
    // The stable sort keeps glyphs of equal height in id order, so the same input gives the same
    // sheets.
    std::stable_sort(order.begin(), order.end(), [](const RenderedGlyph* a, const RenderedGlyph* b) {
        return a->placement.height > b->placement.height;
    });
    const int size = static_cast<int>(options.sheetSize);
    const int padding = static_cast<int>(options.padding);
    // The index of the sheet being filled. The count handed back is one more, or 0 when there are
    // no glyphs at all.
    unsigned sheet = 0;
    int x = 0, y = 0, shelfHeight = 0;
    for (RenderedGlyph* glyph : order) {
        BakedGlyph& placement = glyph->placement;
        // Padding is added to the right and below, not to the left or above, so a glyph in the
        // first column touches the sheet's edge.
        const int width = placement.width + padding;
        const int height = placement.height + padding;
        // Without this check an oversized glyph would open a new sheet and still reach past its
        // end.
        if (width > size || height > size)
            return Fail(error, "glyph " + std::to_string(placement.glyphId) + " does not fit a sheet of " +
                                   std::to_string(size) + " pixels");
        // With a 64 pixel sheet, padding 1 and glyphs of 30x20, cells are 31x21: two fill a shelf,
        // and the third would end at 93, so it starts a shelf at y 21.
        if (x + width > size) {
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        // Must follow the shelf step, which may just have moved y. Heights never increase, so a
        // glyph that stays on its shelf fits; this happens only to the first glyph of a shelf. In
        // the 64 pixel example shelves start at 0, 21 and 42, and a fourth at 63 would not fit.
        if (y + height > size) {
            ++sheet;
            x = y = shelfHeight = 0;
        }
        placement.sheet = sheet;
        placement.left = x;
        placement.top = y;
        x += width;
        shelfHeight = std::max(shelfHeight, height);
        // Asked after left and top are set, as the pen position belongs to the glyph's place on
        // the sheet.
        if (placement.PenX() < K_PEN_MIN || placement.PenX() > K_PEN_MAX || placement.PenY() < K_PEN_MIN ||
            placement.PenY() > K_PEN_MAX)
            return Fail(error,
                        "glyph " + std::to_string(placement.glyphId) + " has a pen position out of range");
    }
    *sheetCount = order.empty() ? 0 : sheet + 1;
    return true;
}

// The font must come in without sheets, because placement.sheet is used directly as an index into
// the list filled here.
void DrawSheets(const std::vector<RenderedGlyph>& glyphs, const BmpFontBakeOptions& options,
                unsigned sheetCount, BakedBmpFont* font)
{
    const size_t size = options.sheetSize;
    for (unsigned i = 0; i < sheetCount; ++i) {
        BakedSheet sheet;
        const bool pvru = options.sheetFormat == BmpFontBakeOptions::SheetFormat::Pvru;
        // A prefix FONT gives FONT_0.PNG, FONT_1.PNG and so on. The same name goes into the font
        // text and the output path.
        sheet.name = options.sheetPrefix + "_" + std::to_string(i) + (pvru ? ".PVRU" : ".PNG");
        sheet.size = options.sheetSize;
        sheet.format = options.sheetFormat;
        // White everywhere: coverage goes into alpha only, so filtering at glyph edges stays white.
        sheet.rgba.assign(size * size * 4, 0xFF);
        for (size_t p = 3; p < sheet.rgba.size(); p += 4)
            sheet.rgba[p] = 0;
        // Moved, as a sheet of 2048 pixels holds 16 MiB.
        font->sheets.push_back(std::move(sheet));
    }
    for (const RenderedGlyph& glyph : glyphs) {
        const BakedGlyph& placement = glyph.placement;
        std::vector<uint8_t>& rgba = font->sheets[placement.sheet].rgba;
        for (int row = 0; row < placement.height; ++row) {
            for (int column = 0; column < placement.width; ++column) {
                // With a 64 pixel sheet, top 2, left 5, row 1 and column 0 this is (3 * 64 + 5) *
                // 4 = 788, and the alpha byte is 791.
                const size_t pixel =
                    (static_cast<size_t>(placement.top + row) * size + placement.left + column) * 4;
                // Plain assignment is enough, since the packed cells never overlap.
                rgba[pixel + 3] = glyph.coverage[static_cast<size_t>(row) * placement.width + column];
            }
        }
    }
}

// "Key: count e, e, e," lines; a line that goes on ends with ','.
void AppendList(std::string& text, const char* key, const std::vector<std::string>& entries)
{
    // The count is the total over all lines of the list. An empty list still gets its line, such
    // as "KerningMap: 0".
    std::string line = std::string(key) + ": " + std::to_string(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0) {
            // The first entry stays on the key's line whatever its length.
            line += " " + entries[i];
        } else if (line.size() + 2 + entries[i].size() > K_LIST_LINE_LIMIT) {
            // The comma added here is not in the length test, so a cut line can reach 401
            // characters. The next line starts directly with an entry, without the key.
            text += line + ",\n";
            line = entries[i];
        } else {
            line += ", " + entries[i];
        }
    }
    text += line + "\n";
}

// The value is written as it is, which is why CheckOptions refuses line ends in the names that get
// here.
void AppendValue(std::string& text, const char* key, const std::string& value)
{
    text.append(key).append(": ").append(value).append("\n");
}

std::string BuildFileText(const FreeTypeFace& face, const BmpFontBakeOptions& options,
                          const BakedBmpFont& font)
{
    const FT_Face ftFace = face.Get();
    const FT_Size_Metrics& size = ftFace->size->metrics;
    // Null when the font has no such table; each use below has a fallback for that.
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
    const float ascent = FromF26Dot6(size.ascender);
    // FreeType measures the descender upwards from the baseline, so it is normally negative.
    const float descent = FromF26Dot6(size.descender);
    const float lineHeight = FromF26Dot6(size.height);
    // The OS/2 table of older versions has no x and capital heights: then the letters tell.
    const float xHeight = os2 && os2->sxHeight ? face.Scaled(os2->sxHeight) : face.LetterTop(u'x');
    const float capsHeight = os2 && os2->sCapHeight ? face.Scaled(os2->sCapHeight) : face.LetterTop(u'H');

    std::string text;
    AppendValue(text, "Family", options.family);
    AppendValue(text, "Size", std::to_string(options.pixelSize));
    AppendValue(text, "Style", options.style);
    AppendValue(text, "Weight", FormatFloat(options.weight));
    AppendValue(text, "Stretch", "1");
    AppendValue(text, "Smooth", "Yes");
    AppendValue(text, "Variant", "Normal");
    AppendValue(text, "FixedPitch", FT_IS_FIXED_WIDTH(ftFace) ? "Yes" : "No");
    // The transform set on the face changes loaded glyphs but not these size metrics, so the width
    // scale is applied by hand.
    AppendValue(text, "HAdvanceXMax", FormatFloat(FromF26Dot6(size.max_advance) * options.widthScale));
    AppendValue(text, "VAdvanceYMax", FormatFloat(lineHeight));
    AppendValue(text, "Ascent", FormatFloat(ascent));
    AppendValue(text, "Descent", FormatFloat(descent));
    // The line height beyond ascent and descent: with ascent 12, descent -3 and height 17 it is 17
    // - 15 = 2.
    AppendValue(text, "Leading", FormatFloat(lineHeight - (ascent - descent)));
    AppendValue(text, "Baseline", FormatFloat(ascent));
    AppendValue(text, "LineHeight", FormatFloat(lineHeight));
    AppendValue(text, "XHeight", FormatFloat(xHeight));
    AppendValue(text, "CapsHeight", FormatFloat(capsHeight));
    AppendValue(text, "UnderlinePosition", FormatFloat(face.Scaled(ftFace->underline_position)));
    AppendValue(text, "UnderlineThickness", FormatFloat(face.Scaled(ftFace->underline_thickness)));
    AppendValue(text, "LinethroughPosition",
                FormatFloat(os2 ? face.Scaled(os2->yStrikeoutPosition) : xHeight / 2));
    AppendValue(text, "LinethroughThickness",
                FormatFloat(face.Scaled(os2 ? os2->yStrikeoutSize : ftFace->underline_thickness)));
    for (size_t i = 0; i < font.sheets.size(); ++i) {
        const std::string side = std::to_string(font.sheets[i].size);
        AppendValue(text, ("Texture" + std::to_string(i)).c_str(),
                    std::to_string(i) + " " + side + " " + side + " " + font.sheets[i].name);
    }

    std::vector<std::string> entries;
    // The fields are glyph id, sheet, pen x, pen y, width, height, bearing x, bearing y and
    // advance. The order is part of the file format.
    for (const BakedGlyph& g : font.glyphs) {
        entries.push_back(
            std::to_string(g.glyphId) + " " + std::to_string(g.sheet) + " " + std::to_string(g.PenX()) + " " +
            std::to_string(g.PenY()) + " " + std::to_string(g.width) + " " + std::to_string(g.height) + " " +
            std::to_string(g.bearingX) + " " + std::to_string(g.bearingY) + " " + FormatFloat(g.advance));
    }
    AppendList(text, "GlyphMetricsMap", entries);
    entries.clear();
    for (const auto& [pair, kernX] : font.kerning)
        entries.push_back(std::to_string(pair.first) + " " + std::to_string(pair.second) + " " +
                          FormatFloat(kernX));
    AppendList(text, "KerningMap", entries);
    entries.clear();
    // Characters are written as decimal code units, so the letter A appears as 65.
    for (const auto& [c, glyphId] : font.charMap)
        entries.push_back(std::to_string(static_cast<unsigned>(c)) + " " + std::to_string(glyphId));
    AppendList(text, "CharMapSet", entries);
    return text;
}

bool CheckOptions(const BmpFontBakeOptions& options, std::string* error)
{
    // The length is counted in bytes.
    if (options.family.empty() || options.family.size() > K_FAMILY_LIMIT)
        return Fail(error, "the family name must have 1 to 31 characters");
    if (options.sheetSize < K_MIN_SHEET_SIZE || options.sheetSize > K_MAX_SHEET_SIZE)
        return Fail(error, "sheets must be 64 to 2048 pixels wide");
    if (options.pixelSize == 0)
        return Fail(error, "the pixel size must not be 0");
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!(options.widthScale >= K_MIN_WIDTH_SCALE && options.widthScale <= K_MAX_WIDTH_SCALE))
        return Fail(error, "the width scale must be 0.25 to 4");
    const std::string lineTexts[] = {options.family, options.style, options.sheetPrefix};
    for (const std::string& value : lineTexts) {
        if (value.find_first_of("\r\n") != std::string::npos)
            return Fail(error, "names must not hold line ends");
    }
    return true;
}

} // namespace

bool BakeBmpFont(const BmpFontBakeOptions& options, BakedBmpFont* font, std::string* error)
{
    *font = BakedBmpFont();
    // The font is already cleared here, so a failure never leaves results of an earlier bake. A
    // later failure can leave it partly filled.
    if (!CheckOptions(options, error))
        return false;
    FreeTypeFace face;
    if (!face.Open(options.fontFile, options.pixelSize, error))
        return false;
    // Every glyph is loaded through the scale: its image, bearing and advance come out narrowed.
    FT_Matrix widthScale{static_cast<FT_Fixed>(std::lround(options.widthScale * 65536.0f)), 0, 0, 0x10000};
    // The matrix is in 16.16 fixed point, where a scale of 0.5 is 32768. Only x is scaled, and it
    // has to be set before the first glyph is loaded.
    FT_Set_Transform(face.Get(), &widthScale, nullptr);

    // Characters that share a glyph lead to one rendered image. The set also gives the ascending
    // id order that the glyph list keeps.
    std::set<uint16_t> glyphIds;
    for (char16_t c : options.characters) {
        if (IsControl(c))
            continue;
        const FT_UInt index = FT_Get_Char_Index(face.Get(), c);
        // Index 0 is the font's missing-glyph entry, so a character the font lacks stops the bake
        // instead of drawing a placeholder box.
        if (index == 0)
            return Fail(error, "the font " + options.fontFile.string() + " has no glyph for " + Hex(c));
        if (index >= K_FIRST_RESERVED_GLYPH_ID)
            return Fail(error, "the glyph of " + Hex(c) + " has an id the font file cannot hold");
        font->charMap[c] = static_cast<uint16_t>(index);
        glyphIds.insert(static_cast<uint16_t>(index));
    }

    std::vector<RenderedGlyph> rendered(glyphIds.size());
    size_t n = 0;
    for (uint16_t glyphId : glyphIds) {
        if (!RenderGlyph(face.Get(), glyphId, &rendered[n++], error))
            return false;
    }
    unsigned sheetCount = 0;
    if (!PlaceGlyphs(rendered, options, &sheetCount, error))
        return false;
    DrawSheets(rendered, options, sheetCount, font);
    // Copied only after PlaceGlyphs, which completes the placements.
    for (const RenderedGlyph& glyph : rendered)
        font->glyphs.push_back(glyph.placement);

    if (options.kerning && FT_HAS_KERNING(face.Get())) {
        // Asks for all ordered pairs, a glyph with itself included, so 200 glyphs mean 40000
        // lookups.
        for (uint16_t first : glyphIds) {
            for (uint16_t second : glyphIds) {
                FT_Vector kerning{};
                // Unfitted kerning keeps fractions of a pixel. The transform does not touch it,
                // hence the width scale below. Pairs with zero kerning, or whose lookup fails, get
                // no entry.
                if (FT_Get_Kerning(face.Get(), first, second, FT_KERNING_UNFITTED, &kerning) == 0 &&
                    kerning.x != 0)
                    font->kerning[{first, second}] = FromF26Dot6(kerning.x) * options.widthScale;
            }
        }
    }

    font->fileText = BuildFileText(face, options, *font);
    size_t lineStart = 0;
    // Every line of the text ends with a line feed, so find always succeeds. List lines are cut
    // early enough; a long style or sheet prefix is what can exceed the limit.
    while (lineStart < font->fileText.size()) {
        const size_t lineEnd = font->fileText.find('\n', lineStart);
        if (lineEnd - lineStart > K_READER_LINE_LIMIT)
            return Fail(error, "a line of the font file is longer than its reader keeps");
        lineStart = lineEnd + 1;
    }
    return true;
}

bool WriteBmpFont(const std::filesystem::path& root, const std::string& fontPath, const BakedBmpFont& font,
                  std::string* error)
{
    // The text goes first, and when that fails no sheet is written.
    return WriteFileText(root / fontPath, font.fileText, error) && WriteBmpFontSheets(root, font, error);
}

// Stops at the first failure; sheets written before it stay on disk.
bool WriteBmpFontSheets(const std::filesystem::path& root, const BakedBmpFont& font, std::string* error)
{
    for (const BakedSheet& sheet : font.sheets) {
        const std::filesystem::path path = root / sheet.name;
        std::error_code ec;
        // The prefix may contain folders, so they are made for each sheet. A folder that already
        // exists is no error.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return Fail(error, "cannot create folder " + path.parent_path().string() + ": " + ec.message());
        const int size = static_cast<int>(sheet.size);
        if (sheet.format == BmpFontBakeOptions::SheetFormat::Pvru) {
            // A PVRU sheet also has its size written through WriteTextureSize for the same path;
            // both must succeed.
            if (!WritePvru(path, sheet.rgba.data(), size, size, error) ||
                !WriteTextureSize(path, size, size, error))
                return false;
            continue;
        }
        Platform::RgbaImage image;
        image.miWidth = size;
        image.miHeight = size;
        image.maPixels = sheet.rgba;
        if (!Platform::WritePng(path.string(), image, error))
            return false;
    }
    return true;
}

// The folder used by Debian-based systems. Nothing is checked here; a missing font shows when the
// bake opens it.
std::filesystem::path DejaVuFontPath(const std::string& fileName)
{
    return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName;
}

// Options not set here keep their defaults.
BmpFontBakeOptions DejaVuSansSample(unsigned pixelSize, const std::string& sheetPrefix)
{
    BmpFontBakeOptions options;
    options.fontFile = DejaVuFontPath("DejaVuSans.ttf");
    options.family = "DejaVu Sans";
    options.pixelSize = pixelSize;
    options.characters = DefaultCharacterSet();
    options.sheetPrefix = sheetPrefix;
    return options;
}

} // namespace DataBuilder
