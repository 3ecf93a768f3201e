// The whole game as a person meets it, played by the program from a touch script with the stepped
// clock, once for each mode: the start-up screens, the main menu, WINDRUSH's event page, the mode's
// first level played to its zudav-over message, the rewards, the high scores and back to the event
// page. A second process on the same home loads the profile the first one saved: the level it
// played is no longer new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "Platform/GoldenImage.h"
#include "LevelLines.h"
#include "Platform/PngFile.h"
#include "ProgramRun.h"
#include "TestSupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One mode's loop: its button on WINDRUSH's event page and the frames at which its level's
// zudav-over message, the rewards and the high scores take their continue taps.
struct LoopCase {
    const char* mode;
    int buttonY;
    int messageContinue;
    // A tap that cuts the rewards' star animation short (0: no star is won, nothing to cut).
    int rewardsSkip;
    int rewardsContinue;
    int highScoresContinue;
    // A frame of the event page's unlock sequence after a level that won a star (0: none).
    int unlockShot;
};
constexpr LoopCase K_CASES[] = {
    {"vova_ra", 197, 3400, 0, 3700, 4000, 0},
    {"zeru_rezi", 259, 5200, 5500, 5800, 6100, 6150},
    {"zidi_zudi", 135, 4100, 4400, 4700, 5000, 0},
};

// A tap at (x, y) in view points of the 480 x 320 screen: the touch begins in the frame and ends
// in the next.
std::string Tap(int frame, int x, int y)
{
    return std::to_string(frame) + " began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 1) + " ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Touches in view points of the 480 x 320 screen: PLAY, the WINDRUSH card, the mode's button,
// continue from the level load and from the event card, three taps for the smashbreaker once the
// car has crashed into the traffic, then continue from the zudav-over message, from the rewards
// (after a tap that cuts their star animation short, where a star was won) and from the high
// scores.
std::string LoopScript(const LoopCase& c)
{
    const auto tap = Tap;
    return tap(400, 267, 120) + tap(540, 240, 160) + tap(700, 208, c.buttonY) + tap(800, 300, 280) +
           tap(840, 240, 206) + tap(1060, 240, 160) + tap(1100, 240, 160) + tap(1140, 240, 160) +
           tap(c.messageContinue, 240, 248) + (c.rewardsSkip > 0 ? tap(c.rewardsSkip, 360, 290) : "") +
           tap(c.rewardsContinue, 360, 290) + tap(c.highScoresContinue, 358, 287);
}

// The second run: PLAY and the WINDRUSH card, then the event page at rest.
constexpr const char* K_RETURN_SCRIPT = "400 began 267 120\n401 ended 267 120\n"
                                        "540 began 240 160\n541 ended 240 160\n";
constexpr int K_RETURN_FRAMES = 681;

struct Shot {
    int frame;
    const char* golden;
};

void ExpectShotsMatch(const fs::path& frames, const std::string& prefix, std::initializer_list<Shot> shots)
{
    for (const Shot& shot : shots) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%08d.png", shot.frame);
        Platform::RgbaImage image;
        std::string error;
        ASSERT_TRUE(Platform::ReadPng((frames / name).string(), &image, &error)) << name << ": " << error;
        const Platform::GoldenResult result = Platform::CompareWithGolden(
            image, std::string(ZARVO_SOURCE_DIR "/ZarvoIOS/tests/golden/loop/") + prefix + shot.golden, 2);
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

// The default data set, as the data builder writes it, in the home folder's zarvo.app.
void BuildDataSet(const TestSupport::TempDir& home)
{
    const ProgramRun::Outcome built =
        ProgramRun::RunProgram(ZARVO_DATABUILDER, {"--bundle", (home.Path() / "zarvo.app").string()});
    ASSERT_EQ(built.miExitCode, 0) << built.mErr;
}

class GameLoop : public testing::TestWithParam<LoopCase> { };

TEST_P(GameLoop, ALevelFromTheMainMenuToTheRewardsAndBackToItsEventPage)
{
    if (ProgramRun::K_SANITIZED)
        GTEST_SKIP() << "four thousand frames take too long under the sanitizers";
    const LoopCase& c = GetParam();
    TestSupport::TempDir home{"game-loop"};
    BuildDataSet(home);
    if (testing::Test::HasFatalFailure())
        return;

    const fs::path loopFrames = home.Path() / "loop";
    const int lastFrame = c.highScoresContinue + 251;
    const ProgramRun::Outcome loop =
        Play(home, home.WriteFile("loop.txt", LoopScript(c)), lastFrame, loopFrames);
    ASSERT_EQ(loop.miExitCode, 0) << loop.mErr;
    const std::string prefix = std::string(c.mode) + "_";
    ExpectShotsMatch(loopFrames, prefix,
                     {{1250, "in_play.png"},
                      {c.messageContinue - 50, "zudav_over.png"},
                      {c.rewardsContinue - 150, "rewards.png"},
                      {c.highScoresContinue - 50, "high_scores.png"},
                      {lastFrame - 1, "event_page_back.png"}});
    // The won star opened the next junction: the page pans to it and its padlock drops.
    if (c.unlockShot > 0)
        ExpectShotsMatch(loopFrames, prefix, {{c.unlockShot, "event_unlock.png"}});
    // The level's end saved the profile, and nothing the game read was refused.
    EXPECT_TRUE(fs::is_regular_file(home.Path() / "Documents" / "0_25.SAV"));
    EXPECT_EQ(loop.mErr.find("refused"), std::string::npos) << loop.mErr;
    // The level's end told where its points came from, and every point is accounted for.
    const LevelLines::Points points =
        LevelLines::ReadPoints(LevelLines::Find(loop.mOut, LevelLines::K_POINTS));
    EXPECT_GT(points.mScore, 0) << loop.mOut;
    EXPECT_EQ(points.mOther, 0) << LevelLines::Find(loop.mOut, LevelLines::K_POINTS);
    EXPECT_EQ(points.mSum, points.mScore);
    EXPECT_EQ(LevelLines::NumberAfter(LevelLines::Find(loop.mOut, LevelLines::K_SUMMARY), ", score "),
              points.mScore);
    // The mix is not silent: the level's crashes and the menus' sounds were heard.
    EXPECT_GT(LoudestSample(loopFrames.string() + ".wav"), 1000);

    // A second process on the same home loads the saved profile: the played event is not new.
    const fs::path returnFrames = home.Path() / "return";
    const ProgramRun::Outcome back =
        Play(home, home.WriteFile("return.txt", K_RETURN_SCRIPT), K_RETURN_FRAMES, returnFrames);
    ASSERT_EQ(back.miExitCode, 0) << back.mErr;
    ExpectShotsMatch(returnFrames, prefix, {{650, "event_page_next_run.png"}});
}

// The summary's world state, or empty.
std::string WorldState(const std::string& out)
{
    const std::string summary = LevelLines::Find(out, LevelLines::K_SUMMARY);
    const size_t at = summary.find(", state ");
    return at == std::string::npos ? std::string() : summary.substr(at + 8, 16);
}

// A level reached through the menus plays as when the menus are skipped: its generator starts
// anew from the run's seed when it loads, whatever the menus drew. The first classic level's load
// starts 440 frames later through the menus (PLAY, WINDRUSH, VOVA RA), so a script of the level
// played with --level plays the same game 440 frames later in the whole loop.
TEST(LevelThroughTheMenus, PlaysAsWhenTheMenusAreSkipped)
{
    if (ProgramRun::K_SANITIZED)
        GTEST_SKIP() << "two runs of over a thousand frames take too long under the sanitizers";
    TestSupport::TempDir home{"menus-or-not"};
    BuildDataSet(home);
    if (testing::Test::HasFatalFailure())
        return;
    const auto tap = Tap;
    // Continue from the level load and from the event card, then three taps for the smashbreaker
    // once the car has crashed into the traffic; through the menus 440 frames later.
    const auto level = [tap](int offset) {
        return tap(360 + offset, 300, 280) + tap(400 + offset, 240, 206) + tap(620 + offset, 240, 160) +
               tap(660 + offset, 240, 160) + tap(700 + offset, 240, 160);
    };
    const ProgramRun::Outcome skipped = ProgramRun::RunProgram(
        ZARVO_PROGRAM,
        {"--home", (home.Path() / "skipped").string(), "--bundle", (home.Path() / "zarvo.app").string(),
         "--clock", "stepped", "--headless", "--machine", "iPhone1,1", "--level", "classic1", "--frames",
         "800", "--touch-script", home.WriteFile("skipped.txt", level(0))});
    const ProgramRun::Outcome menus = ProgramRun::RunProgram(
        ZARVO_PROGRAM,
        {"--home", (home.Path() / "menus").string(), "--bundle", (home.Path() / "zarvo.app").string(),
         "--clock", "stepped", "--headless", "--machine", "iPhone1,1", "--frames", "1240", "--touch-script",
         home.WriteFile("menus.txt",
                        tap(400, 267, 120) + tap(540, 240, 160) + tap(700, 208, 197) + level(440))});
    ASSERT_EQ(skipped.miExitCode, 0) << skipped.mErr;
    ASSERT_EQ(menus.miExitCode, 0) << menus.mErr;
    EXPECT_NE(WorldState(skipped.mOut), "");
    EXPECT_EQ(WorldState(menus.mOut), WorldState(skipped.mOut));
    const std::string points = LevelLines::Find(skipped.mOut, LevelLines::K_POINTS);
    EXPECT_GT(LevelLines::ReadPoints(points).mScore, 0) << points;
    EXPECT_EQ(LevelLines::Find(menus.mOut, LevelLines::K_POINTS), points);
}

// The demo script, as ./run --demo plays it (on the small machine, for speed): the whole loop from
// a new user's start-up to the first classic level's end, its rewards and high scores, back on
// the event page, where the game quits.
TEST(Demo, PlaysTheWholeLoopAndQuits)
{
    if (ProgramRun::K_SANITIZED)
        GTEST_SKIP() << "four thousand frames take too long under the sanitizers";
    TestSupport::TempDir home{"demo"};
    BuildDataSet(home);
    if (testing::Test::HasFatalFailure())
        return;
    const fs::path frames = home.Path() / "frames";
    const ProgramRun::Outcome demo = ProgramRun::RunProgram(
        ZARVO_PROGRAM,
        {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--machine", "iPhone1,1",
         "--touch-script", ZARVO_SOURCE_DIR "/ZarvoIOS/scripts/demo.txt", "--capture-every", "30",
         "--capture-dir", frames.string(), "--audio-wav", (home.Path() / "mix.wav").string()});
    ASSERT_EQ(demo.miExitCode, 0) << demo.mErr;
    EXPECT_NE(demo.mOut.find("ended by the game's quit"), std::string::npos) << demo.mOut;
    // The level was played to its end (its points are told then), and the run ended on the
    // event page (screen 38) it was chosen from.
    const std::string points = LevelLines::Find(demo.mOut, LevelLines::K_POINTS);
    EXPECT_EQ(points.rfind(std::string(LevelLines::K_POINTS) + "classic1 ", 0), 0u) << demo.mOut;
    EXPECT_GT(LevelLines::ReadPoints(points).mScore, 0) << points;
    const std::string summary = LevelLines::Find(demo.mOut, LevelLines::K_SUMMARY);
    EXPECT_NE(summary.find("level classic1, game mode 0"), std::string::npos) << summary;
    EXPECT_NE(summary.find(", screen 38,"), std::string::npos) << summary;
    EXPECT_TRUE(fs::is_regular_file(home.Path() / "Documents" / "0_25.SAV")) << "the level's end saved";
    EXPECT_GT(LoudestSample(home.Path() / "mix.wav"), 1000);
}

std::string ModeName(const testing::TestParamInfo<LoopCase>& param)
{
    return param.param.mode;
}

INSTANTIATE_TEST_SUITE_P(EachMode, GameLoop, testing::ValuesIn(K_CASES), ModeName);

} // namespace
