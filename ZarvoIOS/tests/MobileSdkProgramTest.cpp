// The program as a player starts it, on a copy of the default data set with no server named: the
// mobile SDK is made and attached at launch, and pressing MORE GAMES on the main menu (which opens
// the SDK's catalogue) leaves the game running frame after frame to the end of the run. Answering
// FERROBY's sign-in question with Yes shows the SDK's sign-in screen over the game, which takes
// the touches until its bar's logo closes it; the game's question then comes back and the menu
// answers again.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/GoldenImage.h"
#include "Platform/PngFile.h"
#include "ProgramRun.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/TempDir.h"

namespace {

TEST(MobileSdkProgramTest, TheProgramStartsTheSdkAndMoreGamesLeavesTheGameRunning)
{
    TestSupport::TempDir home("sdkprogram");
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    // The main menu is up by frame 400; MORE GAMES is its bottom right button.
    const std::string script = home.WriteFile("script.txt", "420 began 450 258\n421 ended 450 258\n");
    const ProgramRun::Outcome outcome =
        ProgramRun::RunProgram(ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped",
                                               "--headless", "--frames", "480", "--touch-script", script});
    ProgramRun::ExpectNoSanitizerReports(outcome);
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    EXPECT_NE(outcome.mOut.find("zarvo: the mobile SDK is made and attached (server: none configured)"),
              std::string::npos)
        << outcome.mOut;
    EXPECT_NE(outcome.mOut.find("the run ended by the frame limit after 480 frames (480 presented)"),
              std::string::npos)
        << outcome.mOut;
    EXPECT_EQ(outcome.mErr.find("not started"), std::string::npos) << outcome.mErr;
}

// The frame captured in that frame.
Platform::RgbaImage Frame(const std::filesystem::path& frames, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame_%08d.png", frame);
    Platform::RgbaImage image;
    std::string error;
    EXPECT_TRUE(Platform::ReadPng((frames / name).string(), &image, &error)) << name << ": " << error;
    return image;
}

// The share of the pixels of the box (pixels of the 960 x 640 frame) that differ between the two
// pictures by more than a little.
double ChangedShare(const Platform::RgbaImage& a, const Platform::RgbaImage& b, int x0, int y0, int x1,
                    int y1)
{
    if (a.miWidth != b.miWidth || a.miHeight != b.miHeight || x1 > a.miWidth || y1 > a.miHeight)
        return -1.0;
    int changed = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.Row(y) + x * 4;
            const uint8_t* q = b.Row(y) + x * 4;
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 48)
                ++changed;
        }
    }
    return double(changed) / double((x1 - x0) * (y1 - y0));
}

// The share of the pixels of the box that the test picks.
template <class Pick>
double Share(const Platform::RgbaImage& image, int x0, int y0, int x1, int y1, Pick pick)
{
    if (x1 > image.miWidth || y1 > image.miHeight)
        return -1.0;
    int picked = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            picked += pick(image.Row(y) + x * 4) ? 1 : 0;
    return double(picked) / double((x1 - x0) * (y1 - y0));
}

TEST(MobileSdkProgramTest, TheSignInScreenShowsOverTheGameTakesTheTouchesAndClosesBackToTheMenu)
{
    TestSupport::TempDir home("sdkscreen");
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    auto tap = [](int frame, int x, int y) {
        return std::to_string(frame) + " began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame + 1) + " ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    // FERROBY at 400 and its question's Yes at 500 open the SDK's sign-in screen; with no server
    // its alert says so, and OK at 560 dismisses it. At 580 a tap where the game's question's No
    // would be goes to the screen, not the game. The category bar's logo at 600 closes the screen:
    // the question is back by 620, and its No at 640 brings the menu back by 760; FERROBY at 780
    // asks the question again.
    const std::string script = home.WriteFile(
        "script.txt", tap(400, 267, 200) + tap(500, 98, 190) + tap(560, 240, 217) + tap(580, 387, 190) +
                          tap(600, 40, 35) + tap(640, 387, 190) + tap(780, 267, 200));
    const std::filesystem::path frames = home.Path() / "frames";
    const ProgramRun::Outcome outcome = ProgramRun::RunProgram(
        ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--frames", "881",
                        "--capture-every", "20", "--capture-dir", frames.string(), "--draw-captures-only",
                        "--touch-script", script});
    ProgramRun::ExpectNoSanitizerReports(outcome);
    ASSERT_EQ(outcome.miExitCode, 0) << outcome.mErr;

    const Platform::RgbaImage question = Frame(frames, 480);
    const Platform::RgbaImage screen = Frame(frames, 580);
    // The screen's title and its e-mail field, drawn over what the game shows, in the content
    // column beside the category bar.
    EXPECT_GT(ChangedShare(question, screen, 200, 25, 520, 75), 0.05) << "the sign-in title";
    EXPECT_GT(ChangedShare(question, screen, 204, 412, 756, 466), 0.5) << "the e-mail field";
    // Laid out for the landscape screen: the Continue button whole under the field, the category
    // bar whole along the left edge, neither over the other.
    const auto green = [](const uint8_t* p) { return p[1] - p[0] >= 50 && p[1] - p[2] >= 50; };
    const auto bar = [](const uint8_t* p) { return p[2] - p[0] >= 25 && !(p[1] - p[0] >= 50); };
    EXPECT_GT(Share(screen, 210, 506, 750, 574, green), 0.95) << "the Continue button";
    EXPECT_EQ(Share(screen, 0, 0, 200, 640, green), 0.0) << "nothing of it left of the column";
    EXPECT_GT(Share(screen, 148, 12, 152, 628, bar), 0.99) << "the category bar";
    // The tap at 580 did not answer the game's question: after the screen closed it is back.
    const Platform::RgbaImage back = Frame(frames, 620);
    EXPECT_LT(ChangedShare(question, back, 100, 220, 860, 420), 0.02) << "the question as before";
    EXPECT_GT(ChangedShare(screen, back, 204, 412, 756, 466), 0.5) << "the screen is gone";

    const std::string goldens = ZARVO_SOURCE_DIR + "/ZarvoIOS/tests/golden/";
    Platform::RgbaImage golden;
    ASSERT_TRUE(Platform::ReadPng(goldens + "main_menu.png", &golden, &error)) << error;
    const Platform::RgbaImage menuAgain = Frame(frames, 760);
    // FERROBY and MORE GAMES as on the menu's golden.
    EXPECT_LT(ChangedShare(golden, menuAgain, 350, 350, 720, 450), 0.02) << "FERROBY";
    EXPECT_LT(ChangedShare(golden, menuAgain, 850, 466, 954, 570), 0.02) << "MORE GAMES";
    // And it answers: FERROBY asks the question again.
    EXPECT_LT(ChangedShare(question, Frame(frames, 880), 100, 220, 860, 420), 0.02);
}

// The dark pixels (the typed text's, black on the field's white) of the box.
int DarkPixels(const Platform::RgbaImage& image, int x0, int y0, int x1, int y1)
{
    int dark = 0;
    for (int y = y0; y < y1 && y < image.miHeight; ++y) {
        for (int x = x0; x < x1 && x < image.miWidth; ++x) {
            const uint8_t* p = image.Row(y) + x * 4;
            if (p[0] + p[1] + p[2] < 150)
                ++dark;
        }
    }
    return dark;
}

TEST(MobileSdkProgramTest, ScriptedTypingAndKeysGoToTheSignInScreensFieldBeingEdited)
{
    TestSupport::TempDir home("sdktyping");
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    // The sign-in screen as above; its alert's OK at 560, then a tap on its e-mail field at 570
    // starts editing, and the script types into it.
    const std::string script = home.WriteFile("script.txt", "400 began 267 200\n401 ended 267 200\n"
                                                            "500 began 98 190\n501 ended 98 190\n"
                                                            "560 began 240 217\n561 ended 240 217\n"
                                                            "570 began 240 219\n571 ended 240 219\n"
                                                            "575 type WWWWWWWWX\n"
                                                            "576 key backspace\n");
    const std::filesystem::path frames = home.Path() / "frames";
    const ProgramRun::Outcome outcome = ProgramRun::RunProgram(
        ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--frames", "581",
                        "--capture-every", "10", "--capture-dir", frames.string(), "--draw-captures-only",
                        "--touch-script", script});
    ProgramRun::ExpectNoSanitizerReports(outcome);
    ASSERT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    // The field's text area: the grey placeholder before, the typed text in black after.
    const int before = DarkPixels(Frame(frames, 570), 204, 412, 756, 466);
    const int typed = DarkPixels(Frame(frames, 580), 204, 412, 756, 466);
    EXPECT_LT(before, 50) << "the placeholder is grey";
    EXPECT_GT(typed, 500) << "the typed text";
    // Backspace took the last character back: nothing typed reaches past the eight W.
    EXPECT_EQ(DarkPixels(Frame(frames, 580), 204 + 8 * 34, 412, 756, 466), 0);
}

} // namespace
