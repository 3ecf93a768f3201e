// The front end as a player first sees it, drawn by the program on the default data set with the
// stepped clock: the title screen of the start-up's save check, the main menu at rest, the location
// strip after PLAY, and WINDRUSH's event page after a tap on its card, each frame compared with a
// golden image; and the settings opened from the pause menu of a level, drawn with their sliders
// and subtitles switch as from the main menu. The runs draw in full only the frames they capture
// (a capture is the same picture either way, as LevelThroughTheMenus holds).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "Platform/GoldenImage.h"
#include "Platform/PngFile.h"
#include "ProgramRun.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

namespace fs = std::filesystem;

// Touches in view points of the 480 x 320 screen: PLAY once the menu rests, then the WINDRUSH
// card once the strip rests.
constexpr const char* K_SCRIPT = "400 began 267 120\n"
                                 "401 ended 267 120\n"
                                 "540 began 240 160\n"
                                 "541 ended 240 160\n";

struct Shot {
    int frame;
    const char* golden;
};
constexpr Shot K_SHOTS[] = {
    {340, "start_up.png"},
    {390, "main_menu.png"},
    {520, "location_strip.png"},
    {680, "event_page.png"},
};

TEST(MenuGolden, TheStartUpTheMainMenuTheLocationStripAndAnEventPageMatchTheirGoldens)
{
    TestSupport::TempDir home{"menu-golden"};
    std::string dataError;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &dataError)) << dataError;
    const fs::path frames = home.Path() / "frames";
    const std::string script = home.WriteFile("script.txt", K_SCRIPT);
    const ProgramRun::Outcome run = ProgramRun::RunProgram(
        ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--frames", "681",
                        "--capture-every", "10", "--capture-dir", frames.string(), "--draw-captures-only",
                        "--touch-script", script});
    ProgramRun::ExpectNoSanitizerReports(run);
    ASSERT_EQ(run.miExitCode, 0) << run.mErr;
    for (const Shot& shot : K_SHOTS) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%08d.png", shot.frame);
        Platform::RgbaImage image;
        std::string error;
        ASSERT_TRUE(Platform::ReadPng((frames / name).string(), &image, &error)) << name << ": " << error;
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, ZARVO_SOURCE_DIR + "/ZarvoIOS/tests/golden/" + shot.golden, 2);
        EXPECT_TRUE(result.mbMatched) << shot.golden << ": " << result.mMessage;
    }
}

// The inside of the main menu's PLAY button in a 960 x 640 frame: the button alone, without the
// backdrop around it, which fades in and out on its own as the menu replaces the screen before it.
Platform::RgbaImage PlayButtonInside(const Platform::RgbaImage& frame)
{
    constexpr int K_LEFT = 420, K_TOP = 190, K_WIDTH = 230, K_HEIGHT = 110;
    Platform::RgbaImage inside;
    inside.miWidth = K_WIDTH;
    inside.miHeight = K_HEIGHT;
    for (int y = K_TOP; y < K_TOP + K_HEIGHT; ++y) {
        const uint8_t* row = frame.Row(y) + K_LEFT * 4;
        inside.maPixels.insert(inside.maPixels.end(), row, row + K_WIDTH * 4);
    }
    return inside;
}

// The main menu answers no touch before its layout's entry has ended (PLAY first answers a tap at
// frame 388), so PLAY must not look settled before then: every captured frame of the menu's entry,
// up to 4 frames before that tap, shows the button changed from the one before it.
TEST(MenuGolden, ThePlayButtonKeepsEnteringUntilItAnswersATap)
{
    TestSupport::TempDir home{"menu-entry"};
    std::string dataError;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &dataError)) << dataError;
    const fs::path frames = home.Path() / "frames";
    const ProgramRun::Outcome run = ProgramRun::RunProgram(
        ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--frames", "385",
                        "--capture-every", "4", "--capture-dir", frames.string(), "--draw-captures-only"});
    ProgramRun::ExpectNoSanitizerReports(run);
    ASSERT_EQ(run.miExitCode, 0) << run.mErr;
    Platform::RgbaImage previous;
    for (int frame = 360; frame <= 384; frame += 4) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%08d.png", frame);
        Platform::RgbaImage image;
        std::string error;
        ASSERT_TRUE(Platform::ReadPng((frames / name).string(), &image, &error)) << name << ": " << error;
        ASSERT_EQ(image.miWidth, 960);
        ASSERT_EQ(image.miHeight, 640);
        Platform::RgbaImage button = PlayButtonInside(image);
        if (frame > 360) {
            EXPECT_FALSE(Platform::CompareImages(button, previous, 2).mbMatched)
                << name << ": PLAY looks as 4 frames before, settled before it answers";
        }
        previous = std::move(button);
    }
}

// The settings opened from a level's pause menu: play's texture sheets are resident then, not the
// menus', and the page still shows its panel with the three sliders and the subtitles switch.
TEST(MenuGolden, TheSettingsOpenedFromThePauseMenuMatchTheirGolden)
{
    TestSupport::TempDir home{"pause-settings-golden"};
    std::string dataError;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &dataError)) << dataError;
    const fs::path frames = home.Path() / "frames";
    // Continue from the level load and from the event card, the pause button while the level plays,
    // then the pause menu's settings button.
    const std::string script = home.WriteFile("script.txt", "360 began 300 280\n"
                                                            "361 ended 300 280\n"
                                                            "400 began 240 206\n"
                                                            "401 ended 240 206\n"
                                                            "560 began 465 37\n"
                                                            "561 ended 465 37\n"
                                                            "620 began 245 267\n"
                                                            "621 ended 245 267\n");
    const ProgramRun::Outcome run = ProgramRun::RunProgram(
        ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--level",
                        "classic1", "--frames", "701", "--capture-every", "700", "--capture-dir",
                        frames.string(), "--draw-captures-only", "--touch-script", script});
    ProgramRun::ExpectNoSanitizerReports(run);
    ASSERT_EQ(run.miExitCode, 0) << run.mErr;
    Platform::RgbaImage image;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng((frames / "frame_00000700.png").string(), &image, &error)) << error;
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_SOURCE_DIR + "/ZarvoIOS/tests/golden/pause_settings.png", 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
}

} // namespace
