// The whole game as a person meets it, played by the program from a touch script with the stepped
// clock: the start-up screens, the main menu, WINDRUSH's event page, a Vova Ra level played to its
// zudav-over message, the rewards, the high scores and back to the event page. A second process on
// the same home loads the profile the first one saved: the level it played is no longer new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Platform/GoldenImage.h"
#include "Platform/PngFile.h"
#include "ProgramRun.h"
#include "TestSupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Touches in view points of the 480 x 320 screen: PLAY, the WINDRUSH card, VOVA RA on its event
// page, continue from the level load and from the event card, three taps for the smashbreaker
// once the car has crashed into the traffic, continue from the zudav-over message, from the
// rewards and from the high scores.
constexpr const char* K_LOOP_SCRIPT = "400 began 267 120\n401 ended 267 120\n"
                                      "540 began 240 160\n541 ended 240 160\n"
                                      "700 began 208 197\n701 ended 208 197\n"
                                      "800 began 300 280\n801 ended 300 280\n"
                                      "840 began 240 206\n841 ended 240 206\n"
                                      "1060 began 240 160\n1061 ended 240 160\n"
                                      "1100 began 240 160\n1101 ended 240 160\n"
                                      "1140 began 240 160\n1141 ended 240 160\n"
                                      "3000 began 240 248\n3001 ended 240 248\n"
                                      "3300 began 360 290\n3301 ended 360 290\n"
                                      "3600 began 358 287\n3601 ended 358 287\n";
constexpr int K_LOOP_FRAMES = 3851;

// The second run: PLAY and the WINDRUSH card, then the event page at rest.
constexpr const char* K_RETURN_SCRIPT = "400 began 267 120\n401 ended 267 120\n"
                                        "540 began 240 160\n541 ended 240 160\n";
constexpr int K_RETURN_FRAMES = 681;

struct Shot {
    int frame;
    const char* golden;
};

void ExpectShotsMatch(const fs::path& frames, std::initializer_list<Shot> shots)
{
    for (const Shot& shot : shots) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%08d.png", shot.frame);
        Platform::RgbaImage image;
        std::string error;
        ASSERT_TRUE(Platform::ReadPng((frames / name).string(), &image, &error)) << name << ": " << error;
        const Platform::GoldenResult result = Platform::CompareWithGolden(
            image, std::string(ZARVO_SOURCE_DIR "/ZarvoIOS/tests/golden/loop/") + shot.golden, 2);
        EXPECT_TRUE(result.mbMatched) << shot.golden << ": " << result.mMessage;
    }
}

// The loudest 16-bit sample of a WAV file written by the game (a 44-byte header, then samples).
int LoudestSample(const fs::path& wav)
{
    std::FILE* file = std::fopen(wav.string().c_str(), "rb");
    if (file == nullptr)
        return -1;
    int loudest = 0;
    unsigned char sample[2];
    std::fseek(file, 44, SEEK_SET);
    while (std::fread(sample, 1, 2, file) == 2) {
        const int value = static_cast<int16_t>(static_cast<uint16_t>(sample[0] | (sample[1] << 8)));
        loudest = std::max(loudest, value < 0 ? -value : value);
    }
    std::fclose(file);
    return loudest;
}

ProgramRun::Outcome Play(const TestSupport::TempDir& home, const std::string& script, int frames,
                         const fs::path& captures)
{
    return ProgramRun::RunProgram(ZARVO_PROGRAM,
                                  {"--home", home.Path().string(), "--clock", "stepped", "--headless",
                                   "--machine", "iPhone1,1", "--frames", std::to_string(frames),
                                   "--capture-every", "50", "--capture-dir", captures.string(),
                                   "--touch-script", script, "--audio-wav", captures.string() + ".wav"});
}

TEST(GameLoop, AVovaRaLevelFromTheMainMenuToTheRewardsAndBackToItsEventPage)
{
    if (ProgramRun::K_SANITIZED)
        GTEST_SKIP() << "four thousand frames take too long under the sanitizers";
    TestSupport::TempDir home{"game-loop"};
    const ProgramRun::Outcome built =
        ProgramRun::RunProgram(ZARVO_DATABUILDER, {"--bundle", (home.Path() / "zarvo.app").string()});
    ASSERT_EQ(built.miExitCode, 0) << built.mErr;

    const fs::path loopFrames = home.Path() / "loop";
    const ProgramRun::Outcome loop =
        Play(home, home.WriteFile("loop.txt", K_LOOP_SCRIPT), K_LOOP_FRAMES, loopFrames);
    ASSERT_EQ(loop.miExitCode, 0) << loop.mErr;
    ExpectShotsMatch(loopFrames, {{1250, "level_in_play.png"},
                                  {2600, "aftermath.png"},
                                  {2950, "zudav_over.png"},
                                  {3150, "rewards.png"},
                                  {3550, "high_scores.png"},
                                  {3850, "event_page_back.png"}});
    // The level's end saved the profile once, and kept the file it replaced as the backup.
    EXPECT_TRUE(fs::is_regular_file(home.Path() / "Documents" / "0_25.SAV"));
    EXPECT_EQ(loop.mErr.find("refused"), std::string::npos) << loop.mErr;
    // The mix is not silent: the level's crashes and the menus' sounds were heard.
    EXPECT_GT(LoudestSample(loopFrames.string() + ".wav"), 1000);

    const fs::path returnFrames = home.Path() / "return";
    const ProgramRun::Outcome back =
        Play(home, home.WriteFile("return.txt", K_RETURN_SCRIPT), K_RETURN_FRAMES, returnFrames);
    ASSERT_EQ(back.miExitCode, 0) << back.mErr;
    ExpectShotsMatch(returnFrames, {{650, "event_page_next_run.png"}});
}

} // namespace
