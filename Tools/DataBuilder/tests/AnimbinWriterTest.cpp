/*
 * Checks the animation layout files from two sides: the exact bytes and refusals of the writer,
 * and the content of the default layouts. The layout tests fetch the built-in list afresh and pick
 * entries by position or file name, so the order of that list is part of what they hold fixed.
 * Further tests look for layers by their source strings and measure whether generated images cover
 * the screen. One test writes the whole set to a temporary folder and compares file sizes with a
 * second build.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <fstream>
#include <set>

#include "DataBuilder/AnimbinWriter.h"
#include "DataBuilder/DefaultAnimations.h"
#include "TestSupport/TempDir.h"

namespace {

using DataBuilder::AnimbinLayer;
using DataBuilder::AnimbinSet;

// The bytes are copied in the machine's own order, so they match the little-endian file on a
// little-endian machine.
std::vector<uint8_t> F32(float value)
{
    uint8_t b[4];
    std::memcpy(b, &value, 4);
    return {b[0], b[1], b[2], b[3]};
}

// Joins the pieces in the order given, so an expected file can be laid out field by field.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The total of 100 is 28 bytes of header and set fields, 4 of names, 8 of times, 24 of key counts,
// then 12 for the position key, 16 for two rotation keys and 8 for the tint key. The three tracks
// left empty count zero and add no keys.
TEST(AnimbinWriter, WritesTheHeaderLayerTableAndKeysFieldByFieldLittleEndian)
{
    AnimbinSet set;
    set.version = 3;
    set.idleIn = 1.0f;
    set.idleOut = -1.0f;
    AnimbinLayer layer;
    layer.name = "ab";
    layer.startTime = 0.5f;
    layer.endTime = 2.0f;
    layer.position = {{1.0f, 2.0f, 3.0f}};
    layer.rotation = {{0.0f, 90.0f}, {1.0f, -90.0f}};
    layer.tint = {{2.0f, 0.25f}};
    set.layers = {layer};

    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildAnimbin(set, &bytes, &error)) << error;
    const std::vector<uint8_t> expected = Cat({
        {0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0}, // free, total size 100, free
        {3, 0, 0, 0},
        F32(1.0f),
        F32(-1.0f),
        {1, 0, 0, 0},
        {'a', 'b', 0, 0},
        F32(0.5f),
        F32(2.0f), // name, empty source, start, end
        {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        F32(1.0f),
        F32(2.0f),
        F32(3.0f), // position
        F32(0.0f),
        F32(90.0f),
        F32(1.0f),
        F32(-90.0f), // rotation
        F32(2.0f),
        F32(0.25f), // tint
    });
    EXPECT_EQ(bytes, expected);
}

TEST(AnimbinWriter, RefusesNamesTheReaderWouldCutShort)
{
    AnimbinSet set;
    set.layers.resize(1);
    // The explicit length of 6 keeps the zero and the B. Built from the literal alone, the string
    // would end at A and be a valid name.
    set.layers[0].source = std::string("UI/A\0B", 6);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(DataBuilder::BuildAnimbin(set, &bytes, &error));
    EXPECT_FALSE(error.empty());
}

TEST(DefaultAnimations, TwentyThreeLayoutsInTheGamesOrderEveryLayerKeyedOnItsFiveMainTracks)
{
    const auto layouts = DataBuilder::MakeDefaultAnimations();
    // Stops the test on a wrong count, since entries up to index 22 are read next.
    ASSERT_EQ(layouts.size(), 23u);
    EXPECT_EQ(layouts[0].fileName, "QUENLARIS_GAMES.ANIMBIN");
    EXPECT_EQ(layouts[3].fileName, "PAUSE.ANIMBIN");
    EXPECT_EQ(layouts[6].fileName, "event_overlay.ANIMBIN");
    EXPECT_EQ(layouts[22].fileName, "GLINT.ANIMBIN");
    int idling = 0;
    for (const auto& layout : layouts) {
        const AnimbinSet& set = layout.set;
        // The splash has to be tested first: its idleIn of 0 would otherwise reach the `>= 0`
        // branch, where it would be counted as idling and held to the shared times. An idle time
        // of -1 marks a layout without an idle section.
        if (layout.fileName == "QUENLARIS_GAMES.ANIMBIN") {
            // The splash is all out part: it plays from its start when played out.
            EXPECT_EQ(set.idleIn, 0.0f);
            EXPECT_EQ(set.idleOut, 0.0f);
        } else if (layout.fileName == "EVENT_4x4.ANIMBIN") {
            ++idling;
            EXPECT_EQ(set.idleIn, DataBuilder::KF_EVENT_VEHICLE_IDLE_IN);
            EXPECT_EQ(set.idleOut, DataBuilder::KF_EVENT_VEHICLE_IDLE_OUT);
        } else if (set.idleIn >= 0.0f) {
            ++idling;
            EXPECT_EQ(set.idleIn, DataBuilder::KF_LAYOUT_IDLE_IN);
            EXPECT_EQ(set.idleOut, DataBuilder::KF_LAYOUT_IDLE_OUT);
        } else {
            EXPECT_EQ(set.idleOut, -1.0f) << layout.fileName;
        }
        ASSERT_FALSE(set.layers.empty());
        for (const AnimbinLayer& layer : set.layers) {
            // The tint track is not among the five, so a layer may leave it empty.
            EXPECT_FALSE(layer.position.empty() || layer.rotation.empty() || layer.scale.empty() ||
                         layer.alpha.empty() || layer.handle.empty())
                << layout.fileName << " " << layer.name;
            EXPECT_LE(layer.startTime, layer.endTime);
        }
    }
    // All but the splash, the glint and the two unlocks (location and event page), played
    // straight through; the bus idles, as the about screens wait for it to.
    EXPECT_EQ(idling, 19);
}

TEST(DefaultAnimations, LayoutsAreWrittenUnderUpperCaseNamesAndTheirImagesAreDistinct)
{
    const TestSupport::TempDir folder("animations");
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultAnimations(folder.Path(), &error)) << error;
    // The name is raised to upper case on the way to the path, which matters on file systems that
    // tell the cases apart. The loop below finds the written files through the same function.
    EXPECT_EQ(DataBuilder::AnimbinFilePath("/d", "event_overlay.ANIMBIN"),
              std::filesystem::path("/d/UI/IOS_STYLE/EVENT_OVERLAY.ANIMBIN"));
    for (const auto& layout : DataBuilder::MakeDefaultAnimations()) {
        const auto path = DataBuilder::AnimbinFilePath(folder.Path(), layout.fileName);
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DataBuilder::BuildAnimbin(layout.set, &bytes, &error));
        // Compares lengths alone; the bytes themselves are held by the field-by-field test above.
        EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
    }
    std::set<std::string> images;
    for (const std::string& image : DataBuilder::DefaultAnimationImagePaths()) {
        // `second` is false when the path was already in the set, so a path listed twice fails
        // here.
        EXPECT_TRUE(images.insert(image).second) << image;
        EXPECT_EQ(DataBuilder::BuildDefaultAnimationImage(image).size(), 64u * 64u * 4u);
    }
    EXPECT_TRUE(DataBuilder::BuildDefaultAnimationImage("UI/ios_style/OTHER").empty());
}

// The awards screen looks its layers up by source name: each must be there once.
TEST(DefaultAnimations, TheAwardsLayoutHoldsEveryLayerTheRewardScreenLooksUp)
{
    const auto layouts = DataBuilder::MakeDefaultAnimations();
    // Pins the position as well as the name, so that a reordered list stops the test here instead
    // of checking another layout's layers.
    ASSERT_EQ(layouts[16].fileName, "AWARDS.ANIMBIN");
    const AnimbinSet& awards = layouts[16].set;
    EXPECT_GE(awards.idleIn, 0.0f) << "the screen jumps to the idle section when snapped to";
    // Sources are compared exactly, with backslashes and the extension, in the case written here.
    for (const char* source : {"UI\\ios_style\\POST.png", "UI\\ios_style\\AWARDS_BLOCK_BACKING.png",
                               "UI\\ios_style\\AWARDS_TINT.png", "UI\\ios_style\\STAR_COLLECTION.png",
                               "UI\\ios_style\\texturepass.png"}) {
        const auto count = std::count_if(awards.layers.begin(), awards.layers.end(),
                                         [&](const AnimbinLayer& layer) { return layer.source == source; });
        // A count of 0 means the lookup finds nothing, and 2 that the name no longer picks out a
        // single layer.
        EXPECT_EQ(count, 1) << source;
    }
}

TEST(DefaultAnimations, TheSettingsLayoutHoldsEveryLayerTheSettingsScreenLooksUp)
{
    const auto layouts = DataBuilder::MakeDefaultAnimations();
    // The layout is again taken by position and confirmed by name before its layers are searched.
    ASSERT_EQ(layouts[1].fileName, "SETTINGS.ANIMBIN");
    const AnimbinSet& settings = layouts[1].set;
    EXPECT_GE(settings.idleIn, 0.0f) << "the screen jumps to the idle section when snapped to";
    for (const char* source :
         {"UI\\ios_style\\POST.png", "UI\\ios_style\\SETTINGS_BACKING.png",
          "UI\\ios_style\\SETTINGS_YELLOW_BUTTON.png", "UI\\ios_style\\SETTINGS_RED_BUTTON.png",
          "UI\\ios_style\\SETTINGS_BLUE_BUTTON.png", "UI\\ios_style\\texturepass.png"}) {
        const auto count = std::count_if(settings.layers.begin(), settings.layers.end(),
                                         [&](const AnimbinLayer& layer) { return layer.source == source; });
        EXPECT_EQ(count, 1) << source;
    }
    // The bus layout is taken by position alone, so this index must follow any reordering of the
    // list.
    EXPECT_GE(layouts[5].set.idleIn, 0.0f) << "the about screens wait for the bus layout to idle";
}

// The Ferroby screens draw their lists and their white empty-list texts under every layer of the
// layout but the texture pass ones and the road, which they move under the lists. Those must hold
// an opaque-enough ground over the whole screen (else the pages are white, their texts invisible),
// and the post the title plate hangs from must stand under the plate rather than as a short bar
// beside the lists.
TEST(DefaultAnimations, TheFerrobyLayoutsLayAGroundUnderTheListsAndThePostUnderTheTitle)
{
    // The layouts' own pictures are 64 square; the shared post's is 128 high.
    const float image = 64.0f, postHeight = 128.0f, width = 1150.0f, height = 768.0f;
    for (const auto& layout : DataBuilder::MakeDefaultAnimations()) {
        // `rfind` from position 0 can match only at the start, which makes this a prefix test.
        if (layout.fileName.rfind("FERROBY_", 0) != 0)
            continue;
        bool ground = false;
        for (const AnimbinLayer& layer : layout.set.layers) {
            // Key 1 of the scale track gives the size measured below, so one key is not enough.
            ASSERT_GE(layer.scale.size(), 2u) << layout.fileName << " " << layer.source;
            const float x = layer.position[0].x, y = layer.position[0].y;
            const float w = image * layer.scale[1].x, h = image * layer.scale[1].y;
            if (layer.source == "UI\\ios_style\\POST.png") {
                // The title plate's top-left corner is 440 above the post's place and about 60
                // high; the lists start at 310.
                ASSERT_GE(layer.handle.size(), 1u) << layout.fileName;
                // The handle is a fraction of the scaled height, and y grows downwards. For
                // example, y 600, scale 1 and a handle of 3.375 put the top at 600 - 432 = 168,
                // within the allowed 160 to 220, and the bottom at 296, above the lists.
                const float top = y - layer.handle[0].y * postHeight * layer.scale[1].y;
                const float bottom = top + postHeight * layer.scale[1].y;
                EXPECT_GE(top, y - 440.0f) << layout.fileName << ": the post above the plate";
                EXPECT_LE(top, y - 440.0f + 60.0f) << layout.fileName << ": the post's top under the plate";
                EXPECT_LE(bottom, 310.0f) << layout.fileName << ": the post beside the lists";
                continue;
            }
            if (layer.source.find("UI\\ios_style\\texturepass") == std::string::npos)
                continue;
            // Turns a layer source into the form the image builder takes: the four characters of
            // ".png" go and the slashes turn, so "UI\ios_style\texturepass.png" becomes
            // "UI/ios_style/texturepass".
            std::string path = layer.source.substr(0, layer.source.size() - 4);
            std::replace(path.begin(), path.end(), '\\', '/');
            const std::vector<uint8_t> pixels = DataBuilder::BuildDefaultAnimationImage(path);
            ASSERT_FALSE(pixels.empty()) << path;
            // Alpha is every fourth byte from index 3. The lowest value decides, so a single pixel
            // below 128 rules the image out as ground.
            uint8_t least = 255;
            for (size_t i = 3; i < pixels.size(); i += 4)
                least = std::min(least, pixels[i]);
            // The position is taken as the image's centre. Centred on the screen at 575, 384, a
            // 64-pixel image needs a scale of about 18 across and 12 down. One layer must cover
            // the screen by itself; two halves do not add up.
            if (least >= 128 && x - w / 2.0f <= 0.0f && x + w / 2.0f >= width && y - h / 2.0f <= 0.0f &&
                y + h / 2.0f >= height)
                ground = true;
        }
        EXPECT_TRUE(ground) << layout.fileName << ": no ground under the lists";
    }
}

} // namespace
