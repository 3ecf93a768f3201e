/*
 * Runs the sheet code from its checks to its files: names the game would misread are refused,
 * images are packed with gutters, and the packed sheets and their index are written to a temporary
 * folder and read back. The packer's own result is used to work out what the files should hold.
 * The last two tests look at the default sheets, asking whether every picture wanted by name is
 * there, and on the right family of sheet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataBuilder/DefaultAnimations.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"

namespace {

using DataBuilder::PackedSheet;
using DataBuilder::SheetFamily;
using DataBuilder::SheetImage;
using DataBuilder::SheetPage;

// An image of one colour with a different last column and row, so that its edges show.
SheetImage Image(const std::string& name, int width, int height, uint8_t shade = 100)
{
    // The logical size isn't set here, so the index is expected to fall back to the size in
    // pixels.
    SheetImage image{name, width, height,
                     std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, shade)};
    // The edge value goes into all four bytes of a pixel. An image one pixel wide or high would be
    // nothing but edge.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x == width - 1 || y == height - 1)
                image.rgba[(static_cast<size_t>(y) * width + x) * 4] = 250;
    return image;
}

// Uses the packed sheet's own width, which the packer chooses, so it can't be known before
// packing. The caller keeps x and y inside the sheet.
const uint8_t* At(const PackedSheet& sheet, int x, int y)
{
    return &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
}

TEST(TextureSheetWriter, RefusesNamesTheGameWouldMisreadSayingWhy)
{
    // The checks look for parts of names: BUILDINGS is refused because "UI" stands inside it.
    // Names are compared as the game sees them, so INGAME_A and ingame_a are one file, and
    // UI/Score and ui\SCORE are one image even on two different sheets.
    const struct {
        const char* why;
        std::vector<SheetPage> pages;
        const char* message;
    } cases[] = {
        {"an in-game sheet holding UI",
         {{"BUILDINGS", SheetFamily::IN_GAME, {Image("a", 4, 4)}}},
         "in-game sheet \"BUILDINGS\" holds \"UI\", so the game would take it for a front-end sheet"},
        {"an in-game sheet holding GLOBAL",
         {{"INGAME_GLOBALS", SheetFamily::IN_GAME, {}}},
         "holds \"GLOBAL\""},
        {"a front-end sheet without UI", {{"MENUS", SheetFamily::FRONT_END, {}}}, "must hold \"UI\""},
        {"a global sheet without GLOBAL", {{"SHAREDHIRES", SheetFamily::GLOBAL, {}}}, "must hold \"GLOBAL\""},
        {"a sheet name with a slash", {{"INGAME/X", SheetFamily::IN_GAME, {}}}, "letters, digits and '_'"},
        {"two sheets in one file",
         {{"INGAME_A", SheetFamily::IN_GAME, {}}, {"ingame_a", SheetFamily::IN_GAME, {}}},
         "would be one file"},
        {"a .png name",
         {{"INGAME_A", SheetFamily::IN_GAME, {Image("Effects/glow.png", 4, 4)}}},
         "holds \".png\""},
        {"a .TGA name",
         {{"INGAME_A", SheetFamily::IN_GAME, {Image("Effects/GLOW.TGA", 4, 4)}}},
         "holds \".tga\""},
        {"a comma", {{"INGAME_A", SheetFamily::IN_GAME, {Image("a,b", 4, 4)}}}, "holds a comma"},
        {"a line feed",
         {{"INGAME_A", SheetFamily::IN_GAME, {Image("a\nb", 4, 4)}}},
         "outside printable ASCII"},
        {"a space at the end", {{"INGAME_A", SheetFamily::IN_GAME, {Image("a ", 4, 4)}}}, "trims"},
        {"no name", {{"INGAME_A", SheetFamily::IN_GAME, {Image("", 4, 4)}}}, "has no name"},
        {"names one to the game",
         {{"INGAME_A", SheetFamily::IN_GAME, {Image("UI/Score", 4, 4)}},
          {"GLOBAL_B", SheetFamily::GLOBAL, {Image("ui\\SCORE", 4, 4)}}},
         "are one name to the game"},
        {"pixels missing", {{"INGAME_A", SheetFamily::IN_GAME, {{"a", 4, 4, {}}}}}, "has no pixels"},
    };
    const TestSupport::TempDir folder("sheets");
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DataBuilder::CheckTextureSheets(c.pages, &error)) << c.why;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.why << ": " << error;
        // Writing has to refuse by itself too, for a caller that never ran the check.
        EXPECT_FALSE(DataBuilder::WriteTextureSheets(folder.Path(), c.pages, &error)) << c.why;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "TEXTURESHEETS")) << "a refusal writes nothing";
}

TEST(TextureSheetWriter, PacksImagesApartInsideGuttersOfTheirOwnEdges)
{
    // One name with HIRES and one without, because the name alone decides whether a sheet is
    // compressed, and with that the width of the gutter and the grid the images lie on.
    for (const char* name : {"INGAMEHIRES_A", "INGAME_A"}) {
        SCOPED_TRACE(name);
        const bool compressed = std::string(name).find("HIRES") == std::string::npos;
        const int pad = compressed ? 4 : 2;
        SheetPage page{name, SheetFamily::IN_GAME, {}};
        // Widths from 5 to 33 and heights from 3 to 36, mostly not multiples of four, so that the
        // packer has to round. Each image has its own shade, from 10 to 39, so a swapped pair
        // would show.
        for (int i = 0; i < 30; ++i) {
            std::string image = "i";
            image += std::to_string(i);
            page.images.push_back(
                Image(image, 5 + 7 * (i % 5), 3 + 11 * (i % 4), static_cast<uint8_t>(10 + i)));
        }
        PackedSheet sheet;
        std::string error;
        ASSERT_TRUE(DataBuilder::PackTextureSheet(page, &sheet, &error)) << error;
        // A power of two has a single bit set, so this leaves nothing: 256 & 255 is 0. Zero would
        // pass as well, but the bounds checked for each place rule it out.
        EXPECT_EQ(sheet.width & (sheet.width - 1), 0);
        EXPECT_EQ(sheet.height & (sheet.height - 1), 0);
        ASSERT_EQ(sheet.places.size(), page.images.size());
        for (size_t i = 0; i < page.images.size(); ++i) {
            const SheetImage& image = page.images[i];
            const auto& p = sheet.places[i];
            // The gutter has to fit inside the sheet on all four sides. This stops the test on
            // failure, because the pixel reads below would otherwise leave the buffer.
            ASSERT_TRUE(p.x >= pad && p.y >= pad && p.x + image.width + pad <= sheet.width &&
                        p.y + image.height + pad <= sheet.height)
                << i;
            if (compressed) {
                // Neither remainder can be negative after the bounds check, so the sum is zero
                // only if both are. It is the gutter's corner that lies on the 4 x 4 grid, which
                // keeps a compressed block from mixing two images.
                EXPECT_EQ((p.x - pad) % 4 + (p.y - pad) % 4, 0) << "on the block grid";
            }
            // The image itself, then its gutter repeating its edges.
            EXPECT_EQ(At(sheet, p.x, p.y)[1], image.rgba[1]);
            // The far corner of the gutter repeats the image's top left pixel, so filtering at the
            // edge blends the image with itself.
            EXPECT_EQ(At(sheet, p.x - pad, p.y - pad)[1], image.rgba[1]);
            // The outermost gutter pixels to the right and below must be 250, the value of the
            // last column and row, and not the shade of the inside.
            EXPECT_EQ(At(sheet, p.x + image.width + pad - 1, p.y)[0], 250);
            EXPECT_EQ(At(sheet, p.x, p.y + image.height + pad - 1)[0], 250);
            // No other image's gutter overlaps this one's.
            for (size_t j = 0; j < i; ++j) {
                const auto& q = sheet.places[j];
                // Both rectangles are grown by the gutter, and a gap along one axis is enough.
                // With a gutter of 4, an image 5 wide at x = 4 reaches to 13, so a neighbour on
                // its right starts at 17 or later, which the grid makes 20.
                const bool apart =
                    p.x + image.width + pad <= q.x - pad || q.x + page.images[j].width + pad <= p.x - pad ||
                    p.y + image.height + pad <= q.y - pad || q.y + page.images[j].height + pad <= p.y - pad;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
    // 2048 pixels would fit by themselves, but the gutters on both sides bring the width to 2056.
    SheetPage huge{"INGAME_A", SheetFamily::IN_GAME, {Image("big", 2048, 8)}};
    PackedSheet sheet;
    std::string error;
    EXPECT_FALSE(DataBuilder::PackTextureSheet(huge, &sheet, &error));
    EXPECT_NE(error.find("do not fit 2048 x 2048"), std::string::npos) << error;
}

TEST(TextureSheetWriter, WritesEachSheetInTheLoadersFormatAndTheIndexLast)
{
    const TestSupport::TempDir folder("sheets");
    // A logical size that differs from the pixels, and isn't whole, shows that the index keeps the
    // two apart and writes the fraction.
    SheetImage logical = Image("UI/ios_style/Title", 10, 6);
    logical.logicalWidth = 20;
    logical.logicalHeight = 12.5f;
    const std::vector<SheetPage> pages = {
        {"UIHIRES_MENUS", SheetFamily::FRONT_END, {logical, Image("UI/ios_style/Tick", 4, 4)}},
        {"INGAME_EFFECTS", SheetFamily::IN_GAME, {Image("Effects/glow", 8, 8)}},
    };
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteTextureSheets(folder.Path(), pages, &error)) << error;

    const auto root = folder.Path() / "TEXTURESHEETS" / "PHONE";
    // The sheet's name is put in upper case for the file. The extension tells the format: PVRU for
    // an uncompressed sheet, PVR for a compressed one.
    EXPECT_EQ(DataBuilder::TextureSheetFilePath(folder.Path(), "UIHIRES_menus"), root / "UIHIRES_MENUS.PVRU");
    EXPECT_EQ(DataBuilder::TextureSheetFilePath(folder.Path(), "INGAME_EFFECTS"),
              root / "INGAME_EFFECTS.PVR");
    EXPECT_EQ(DataBuilder::TextureSheetIndexPath(folder.Path()), root / "TEXTURESOUT.CSV");

    // Packs the page a second time to learn where the images went. This works only as long as the
    // same page is always packed the same way.
    PackedSheet menus;
    ASSERT_TRUE(DataBuilder::PackTextureSheet(pages[0], &menus, &error));
    const std::string size = TestSupport::ReadFile(root / "UIHIRES_MENUS.TXT");
    EXPECT_EQ(size, std::to_string(menus.width) + "\n" + std::to_string(menus.height) + "\n");
    // A header of 52 bytes and then four bytes a pixel, just as packed.
    EXPECT_EQ(std::filesystem::file_size(root / "UIHIRES_MENUS.PVRU"), 52u + menus.rgba.size());
    // The 8 x 8 image with a gutter of 4 on each side fills 16 x 16, which at half a byte a pixel
    // is 128 bytes after the header.
    EXPECT_EQ(std::filesystem::file_size(root / "INGAME_EFFECTS.PVR"), 52u + 16u * 16u / 2u)
        << "PVRTC 4bpp, 16 x 16";
    // Only the uncompressed sheet has its size in a text file next to it.
    EXPECT_FALSE(std::filesystem::exists(root / "INGAME_EFFECTS.TXT"));

    const std::string index = TestSupport::ReadFile(root / "TEXTURESOUT.CSV");
    // Built by appends: g++ 12 warns falsely (-Wrestrict) on chains of operator+ here.
    const auto& t = menus.places;
    // A line holds the image's name, its sheet, x and y, the size in pixels and the logical size.
    // The position is that of the image itself, inside its gutter: 4,4 for the glow.
    std::string expected = "UI/ios_style/Title,UIHIRES_MENUS,";
    expected.append(std::to_string(t[0].x))
        .append(",")
        .append(std::to_string(t[0].y))
        .append(",10,6,20,12.5\n");
    expected.append("UI/ios_style/Tick,UIHIRES_MENUS,").append(std::to_string(t[1].x)).append(",");
    expected.append(std::to_string(t[1].y)).append(",4,4,4,4\n");
    expected.append("Effects/glow,INGAME_EFFECTS,4,4,8,8,8,8\n");
    EXPECT_EQ(index, expected);
}

TEST(DefaultTextureSheets, HoldEveryFrameAndTheLayoutsPicturesUnderNamesTheGameReads)
{
    const std::vector<SheetPage> pages = DataBuilder::MakeDefaultTextureSheets();
    std::string error;
    EXPECT_TRUE(DataBuilder::CheckTextureSheets(pages, &error)) << error;
    std::set<std::string> names;
    int compressed = 0;
    for (const SheetPage& page : pages) {
        // The negated bool adds one for each compressed sheet.
        compressed += !DataBuilder::IsUncompressedSheet(page.name);
        PackedSheet sheet;
        EXPECT_TRUE(DataBuilder::PackTextureSheet(page, &sheet, &error)) << error;
        for (const SheetImage& image : page.images) {
            names.insert(image.name);
            // Comes back empty for a name that isn't one of the layouts' pictures; such an image
            // is only noted by name.
            const std::vector<uint8_t> layout = DataBuilder::BuildDefaultAnimationImage(image.name);
            if (layout.empty())
                continue;
            // The layouts' own pictures, pixel for pixel where anything shows.
            ASSERT_EQ(image.rgba.size(), layout.size()) << image.name;
            // Alpha has to agree for every pixel. The colour is compared only where alpha isn't
            // zero, since the colour of a fully clear pixel can't be seen and may differ.
            int differ = 0;
            for (size_t i = 0; i < layout.size(); i += 4)
                differ += layout[i + 3] != image.rgba[i + 3] ||
                          (layout[i + 3] != 0 && !std::equal(&layout[i], &layout[i + 3], &image.rgba[i]));
            EXPECT_EQ(differ, 0) << image.name;
        }
    }
    // The soft effect images' sheet and the transition pictures' sheet.
    EXPECT_EQ(compressed, 2);
    for (const DataBuilder::FrameSetName& set : DataBuilder::DefaultFrameSets()) {
        // The last number belongs to the set, hence <=.
        for (int number = set.first; number <= set.last; ++number) {
            // Fills up with zeros on the left: 7 with three digits becomes 007. A number already
            // longer than that is left as it is; the max comes before the cast because a negative
            // count would turn into a huge size_t.
            std::string digits = std::to_string(number);
            digits.insert(0, static_cast<size_t>(std::max(0, set.digits - static_cast<int>(digits.size()))),
                          '0');
            // A set can't show a name used twice; CheckTextureSheets above is what refuses that.
            EXPECT_EQ(names.count(set.prefix + digits), 1u) << set.prefix << digits;
        }
    }
    for (const std::string& path : DataBuilder::DefaultAnimationImagePaths())
        EXPECT_EQ(names.count(path), 1u) << path;
    for (const std::string& path : DataBuilder::DefaultAnimationSharedImagePaths())
        EXPECT_EQ(names.count(path), 1u) << path;
}

// The settings open from the main menu and from a level's pause menu: every picture they show (the
// backdrop, the two pages' panels, the sliders' knobs, the check box's tick and the page dots, which
// the other paged menus show too) lies on a global sheet, resident in the menus and in play alike.
TEST(DefaultTextureSheets, HoldTheSettingsPicturesOnGlobalSheets)
{
    // Maps each image's name to the family of the sheet it lies on, over all the default sheets.
    std::map<std::string, SheetFamily> families;
    for (const SheetPage& page : DataBuilder::MakeDefaultTextureSheets())
        for (const SheetImage& image : page.images)
            families[image.name] = page.family;
    for (const char* name :
         {"UI/ios_style/ONLINE_BACKGROUND", "UI/ios_style/SETTINGS_BACKING", "UI/ios_style/SETTINGS_BACKING2",
          "UI/ios_style/SETTINGS_YELLOW_BUTTON", "UI/ios_style/SETTINGS_RED_BUTTON",
          "UI/ios_style/SETTINGS_BLUE_BUTTON", "UI/ios_style/TICK", "UI/ios_style/SCROLL_PIP_ACTIVE",
          "UI/ios_style/SCROLL_PIP_UNACTIVE"}) {
        // This has to come before the lookup: operator[] would add a missing name with a zero
        // family and compare that instead of reporting the gap.
        ASSERT_EQ(families.count(name), 1u) << name;
        EXPECT_EQ(families[name], SheetFamily::GLOBAL) << name;
    }
}

} // namespace
