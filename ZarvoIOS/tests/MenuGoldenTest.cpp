// The front end as a player first sees it, drawn by the program on the default data set with the
// stepped clock: the title screen of the start-up's save check, the main menu at rest, the location
// strip after PLAY, and WINDRUSH's event page after a tap on its card, each frame compared with a
// golden image; and the settings opened from the pause menu of a level, drawn with their sliders
// and subtitles switch as from the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    {380, "main_menu.png"},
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
                        "--capture-every", "20", "--capture-dir", frames.string(), "--touch-script", script});
    ProgramRun::ExpectNoSanitizerReports(run);
    ASSERT_EQ(run.miExitCode, 0) << run.mErr;
    for (const Shot& shot : K_SHOTS) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%08d.png", shot.frame);
        Platform::RgbaImage image;
        std::string error;
        ASSERT_TRUE(Platform::ReadPng((frames / name).string(), &image, &error)) << name << ": " << error;
        const Platform::GoldenResult result = Platform::CompareWithGolden(
            image, std::string(ZARVO_SOURCE_DIR "/ZarvoIOS/tests/golden/") + shot.golden, 2);
        EXPECT_TRUE(result.mbMatched) << shot.golden << ": " << result.mMessage;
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
    const Platform::GoldenResult result = Platform::CompareWithGolden(
        image, std::string(ZARVO_SOURCE_DIR "/ZarvoIOS/tests/golden/pause_settings.png"), 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
}

} // namespace
