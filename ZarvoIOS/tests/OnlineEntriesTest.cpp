// Every online entry of the main menu, the settings and the pause menu, pressed by the program
// from a touch script with the stepped clock and no server running, with each answer a player can
// give: within a few seconds of game time the player is back on a screen with its usual buttons.
// That screen is proved by its frame: the main menu's title and its FERROBY, achievements,
// settings and MORE GAMES buttons match those of the menu's golden (PLAY pulses, and the light
// behind it fades in on the first entry only), and in a level the pause menu's settings button
// opens the settings page that matches its golden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/GoldenImage.h"
#include "Platform/PngFile.h"
#include "ProgramRun.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A tap at (x, y) in view points of the 480 x 320 screen: the touch begins in the frame and ends
// in the next.
std::string TapAt(int frame, int x, int y)
{
    return std::to_string(frame) + " began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 1) + " ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A finger drawn from right to left over the settings' title, which turns the settings to their
// second page (the sliders lie below it and would take the touch).
std::string SwipeToSecondPage(int frame)
{
    std::string script = std::to_string(frame) + " began 400 60\n";
    for (int i = 1; i <= 15; ++i)
        script += std::to_string(frame + i) + " moved " + std::to_string(400 - 20 * i) + " 60\n";
    return script + std::to_string(frame + 16) + " ended 100 60\n";
}

// Where the entries and answers are, in view points.
struct Point {
    int x;
    int y;
};
constexpr Point K_FERROBY = {267, 200};
constexpr Point K_MORE_GAMES = {450, 258};
constexpr Point K_SETTINGS = {104, 262};
// The social platform's icon sits in the screen's first corner when it is shown.
constexpr Point K_SOCIAL_ICON_CORNER = {16, 16};
constexpr Point K_YES = {98, 190};
constexpr Point K_NO = {387, 190};
constexpr Point K_BACK = {20, 300};
constexpr Point K_ACCOUNT_SETTINGS = {230, 133};
// The SDK's screens over the game: the sign-in screen's alert's OK (no server can be reached)
// and its category bar's logo at the top of the bar along the left edge, which closes it; the
// more-games catalogue's back button, on the catalogue shown two thirds of its size in the middle
// of the screen, and the OK of the alert that tells its page cannot be fetched.
constexpr Point K_SDK_ALERT_OK = {240, 217};
constexpr Point K_SDK_CLOSE = {40, 35};
constexpr Point K_CATALOGUE_BACK = {147, 15};
// The catalogue's alert (the list cannot be reached: nothing here fetches its page) over it.
constexpr Point K_CATALOGUE_ALERT_OK = {240, 195};
// In a level: the continue taps of the level load and the event card, then the pause button and
// the pause menu's game-service and settings images.
constexpr Point K_LEVEL_LOAD_CONTINUE = {300, 280};
constexpr Point K_EVENT_CARD_CONTINUE = {240, 206};
constexpr Point K_PAUSE = {465, 37};
constexpr Point K_PAUSE_GAME_SERVICE = {182, 267};
constexpr Point K_PAUSE_SETTINGS = {245, 267};

struct Step {
    int frame;
    Point point;
};

struct EntryCase {
    const char* name;
    bool inLevel; // started with --level classic1, so the pause menu is at hand
    std::vector<Step> taps;
    bool secondSettingsPage; // the settings are turned to their second page at frame 480
    // A multiple of 10: the player is back on the main menu in this frame, or in a level the
    // pause menu's settings button is tapped in it.
    int backFrame;
};

// The main menu rests from frame 380 and takes the first tap at 400. The social platform's
// sign-in screen opens over the game with an alert that no server can be reached; closed, it leaves
// the game's sign-in question up again. The usual button is pressed at most four seconds (120
// frames) after the last answer.
const std::vector<EntryCase>& Cases()
{
    static const std::vector<EntryCase> cases = {
        {"FERROBY, Yes: the sign-in screen, its alert's OK and its close, then the question's No",
         false,
         {{400, K_FERROBY}, {500, K_YES}, {560, K_SDK_ALERT_OK}, {600, K_SDK_CLOSE}, {640, K_NO}},
         false,
         760},
        {"FERROBY, Yes, the sign-in screen closed, Yes again and closed again, then No",
         false,
         {{400, K_FERROBY},
          {500, K_YES},
          {560, K_SDK_ALERT_OK},
          {600, K_SDK_CLOSE},
          {640, K_YES},
          {700, K_SDK_ALERT_OK},
          {740, K_SDK_CLOSE},
          {780, K_NO}},
         false,
         900},
        {"FERROBY, No", false, {{400, K_FERROBY}, {500, K_NO}}, false, 620},
        {"the social icon: the sign-in screen, its alert's OK and its close",
         false,
         {{400, K_SOCIAL_ICON_CORNER}, {460, K_SDK_ALERT_OK}, {480, K_SDK_CLOSE}},
         false,
         600},
        {"MORE GAMES, the catalogue's alert's OK (its page cannot be fetched), then its back button",
         false,
         {{400, K_MORE_GAMES}, {440, K_CATALOGUE_ALERT_OK}, {480, K_CATALOGUE_BACK}},
         false,
         600},
        {"Account Settings, No, then the settings' back button",
         false,
         {{400, K_SETTINGS}, {560, K_ACCOUNT_SETTINGS}, {660, K_NO}, {760, K_BACK}},
         true,
         880},
        {"Account Settings, Yes, the sign-in screen's OK and close, No, then the settings' back button",
         false,
         {{400, K_SETTINGS},
          {560, K_ACCOUNT_SETTINGS},
          {660, K_YES},
          {720, K_SDK_ALERT_OK},
          {760, K_SDK_CLOSE},
          {800, K_NO},
          {900, K_BACK}},
         true,
         1020},
        {"Account Settings, Yes, the sign-in screen closed with its alert up, No, then the settings' back "
         "button",
         false,
         {{400, K_SETTINGS},
          {560, K_ACCOUNT_SETTINGS},
          {660, K_YES},
          {700, K_SDK_CLOSE},
          {720, K_SDK_ALERT_OK},
          {760, K_SDK_CLOSE},
          {800, K_NO},
          {900, K_BACK}},
         true,
         1020},
        {"the pause menu's game service, then its settings",
         true,
         {{360, K_LEVEL_LOAD_CONTINUE},
          {400, K_EVENT_CARD_CONTINUE},
          {560, K_PAUSE},
          {620, K_PAUSE_GAME_SERVICE}},
         false,
         700},
    };
    return cases;
}

// Parts of the main menu's frame (pixels of the 960 x 640 frame) that show it with its usual
// buttons whatever came before.
struct Region {
    const char* what;
    int x;
    int y;
    int width;
    int height;
};
constexpr Region K_MAIN_MENU_REGIONS[] = {
    {"the title", 320, 16, 420, 136},
    {"FERROBY", 350, 350, 370, 100},
    {"the achievements and settings buttons", 64, 482, 190, 88},
    {"MORE GAMES", 850, 466, 104, 104},
};
// The menu's background light differs a little from the first entry's.
constexpr int K_REGION_TOLERANCE = 24;

Platform::RgbaImage Crop(const Platform::RgbaImage& image, const Region& region)
{
    Platform::RgbaImage part;
    if (region.x + region.width > image.miWidth || region.y + region.height > image.miHeight)
        return part;
    part.miWidth = region.width;
    part.miHeight = region.height;
    part.maPixels.resize(static_cast<size_t>(region.width) * region.height * 4);
    for (int y = 0; y < region.height; ++y) {
        const uint8_t* from = image.Row(region.y + y) + static_cast<size_t>(region.x) * 4;
        std::copy(from, from + static_cast<size_t>(region.width) * 4, part.Row(y));
    }
    return part;
}

class OnlineEntries : public ::testing::TestWithParam<size_t> { };

TEST_P(OnlineEntries, EachEntryAndAnswerComesBackToTheUsualButtons)
{
    const EntryCase& c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    TestSupport::TempDir home{"online-entries"};
    std::string dataError;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &dataError)) << dataError;
    std::string script;
    for (const Step& step : c.taps) {
        if (c.secondSettingsPage && step.frame > 480 && script.find(" moved ") == std::string::npos)
            script += SwipeToSecondPage(480);
        script += TapAt(step.frame, step.point.x, step.point.y);
    }
    // In a level the settings are at rest 80 frames after the pause menu's button.
    const int shotFrame = c.inLevel ? c.backFrame + 80 : c.backFrame;
    if (c.inLevel)
        script += TapAt(c.backFrame, K_PAUSE_SETTINGS.x, K_PAUSE_SETTINGS.y);
    const fs::path frames = home.Path() / "frames";
    std::vector<std::string> arguments = {"--home",
                                          home.Path().string(),
                                          "--clock",
                                          "stepped",
                                          "--headless",
                                          "--frames",
                                          std::to_string(shotFrame + 1),
                                          "--capture-every",
                                          "10",
                                          "--capture-dir",
                                          frames.string(),
                                          "--draw-captures-only",
                                          "--touch-script",
                                          home.WriteFile("script.txt", script)};
    if (c.inLevel) {
        arguments.push_back("--level");
        arguments.push_back("classic1");
    }
    const ProgramRun::Outcome run = ProgramRun::RunProgram(ZARVO_PROGRAM, arguments);
    ProgramRun::ExpectNoSanitizerReports(run);
    ASSERT_EQ(run.miExitCode, 0) << run.mErr;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%08d.png", shotFrame);
    Platform::RgbaImage image;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng((frames / name).string(), &image, &error)) << name << ": " << error;
    const std::string goldens = ZARVO_SOURCE_DIR + "/ZarvoIOS/tests/golden/";
    if (c.inLevel) {
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, goldens + "pause_settings.png", 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;
        return;
    }
    Platform::RgbaImage menu;
    ASSERT_TRUE(Platform::ReadPng(goldens + "main_menu.png", &menu, &error)) << error;
    for (const Region& region : K_MAIN_MENU_REGIONS) {
        const Platform::GoldenResult result =
            Platform::CompareImages(Crop(image, region), Crop(menu, region), K_REGION_TOLERANCE);
        EXPECT_TRUE(result.mbMatched) << region.what << ": " << result.mMessage;
    }
}

INSTANTIATE_TEST_SUITE_P(Program, OnlineEntries, ::testing::Range<size_t>(0, Cases().size()));

} // namespace
