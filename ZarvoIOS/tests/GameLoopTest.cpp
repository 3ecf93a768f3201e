// The whole game as a person meets it, played by the program from a touch script with the stepped
// clock, once for each mode: the start-up screens, the main menu, WINDRUSH's event page, the mode's
// first level played to its zudav-over message, the rewards, the high scores and back to the event
// page. A second process on the same home loads the profile the first one saved: the level it
// played is no longer new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/GoldenImage.h"
#include "LevelLines.h"
#include "Platform/PngFile.h"
#include "ProgramRun.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

namespace fs = std::filesystem;

// One mode's loop: its button on WINDRUSH's event page and its first level, whose committed script
// (ZarvoIOS/scripts/levels) plays in the loop 440 frames later than in a run with --level: the
// level's first star is won, so the rewards show it and the event page pans to the junction it
// opened.
struct LoopCase {
    const char* mode;
    int buttonY;
    const char* level;
};
constexpr LoopCase K_CASES[] = {
    {"vova_ra", 197, "classic1"},
    {"zeru_rezi", 259, "arcade1"},
    {"zidi_zudi", 135, "endless1"},
};
// Frames from the menus' start of a level to its start with --level.
constexpr int K_LEVEL_OFFSET = 440;

// A tap at (x, y) in view points of the 480 x 320 screen: the touch begins in the frame and ends
// in the next.
std::string Tap(int frame, int x, int y)
{
    return std::to_string(frame) + " began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 1) + " ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The loop's script and the frames at which its level's zudav-over message, the rewards (a tap
// that cuts their star animation short, then continue) and the high scores take their taps.
struct Loop {
    std::string mScript;
    int miMessageContinue = 0;
    int miRewardsSkip = 0;
    int miRewardsContinue = 0;
    int miHighScoresContinue = 0;
};

// PLAY, the WINDRUSH card and the mode's button; the level's script, its frames moved on and its
// quit left out (its last touch continues from the zudav-over message); then the rewards and the
// high scores.
Loop LoopOf(const LoopCase& c)
{
    Loop loop;
    loop.mScript = Tap(400, 267, 120) + Tap(540, 240, 160) + Tap(700, 208, c.buttonY);
    std::ifstream level(ZARVO_SOURCE_DIR + "/ZarvoIOS/scripts/levels/" + c.level + ".txt");
    std::string line;
    while (std::getline(level, line)) {
        if (line.empty() || line[0] == '#' || line.find(" quit") != std::string::npos)
            continue;
        const size_t space = line.find(' ');
        const int frame = std::atoi(line.c_str()) + K_LEVEL_OFFSET;
        loop.mScript += std::to_string(frame) + line.substr(space) + "\n";
        loop.miMessageContinue = frame;
    }
    // On a frame that is captured (every 50th), so that the captures after each tap come as long
    // after it in every mode.
    loop.miRewardsSkip = (loop.miMessageContinue + 300 + 49) / 50 * 50;
    loop.miRewardsContinue = loop.miRewardsSkip + 300;
    loop.miHighScoresContinue = loop.miRewardsSkip + 600;
    loop.mScript += Tap(loop.miRewardsSkip, 360, 290) + Tap(loop.miRewardsContinue, 360, 290) +
                    Tap(loop.miHighScoresContinue, 358, 287);
    return loop;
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
            image, ZARVO_SOURCE_DIR + "/ZarvoIOS/tests/golden/loop/" + prefix + shot.golden, 2);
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
    return ProgramRun::RunProgram(
        ZARVO_PROGRAM,
        {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--machine", "iPhone1,1",
         "--frames", std::to_string(frames), "--capture-every", "50", "--capture-dir", captures.string(),
         "--draw-captures-only", "--touch-script", script, "--audio-wav", captures.string() + ".wav"});
}

// The default data set, as the data builder writes it, in the home folder's zarvo.app.
void BuildDataSet(const TestSupport::TempDir& home)
{
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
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
    const Loop script = LoopOf(c);
    ASSERT_GT(script.miMessageContinue, 0) << "the level's script";
    // The event page, back from the high scores, pans to the junction the star opened.
    const int unlockShot = script.miHighScoresContinue + 50;
    const int lastFrame = script.miHighScoresContinue + 251;
    const ProgramRun::Outcome loop =
        Play(home, home.WriteFile("loop.txt", script.mScript), lastFrame, loopFrames);
    ASSERT_EQ(loop.miExitCode, 0) << loop.mErr;
    const std::string prefix = std::string(c.mode) + "_";
    const auto shot = [](int frame) { return frame / 50 * 50; };
    ExpectShotsMatch(loopFrames, prefix,
                     {{1250, "in_play.png"},
                      {shot(script.miMessageContinue), "zudav_over.png"},
                      {script.miRewardsContinue - 150, "rewards.png"},
                      {script.miHighScoresContinue - 50, "high_scores.png"},
                      {unlockShot, "event_unlock.png"},
                      {lastFrame - 1, "event_page_back.png"}});
    // The level played as its script did with --level: its first star won.
    const std::string summary = LevelLines::Find(loop.mOut, LevelLines::K_SUMMARY);
    EXPECT_NE(summary.find(" (1"), std::string::npos) << summary;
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

// The names of the PNG files in a folder, sorted.
std::vector<std::string> PngNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A level reached through the menus plays as when the menus are skipped: its generator starts
// anew from the run's seed when it loads, whatever the menus drew. The first classic level's load
// starts 440 frames later through the menus (PLAY, WINDRUSH, VOVA RA), so a script of the level
// played with --level plays the same game 440 frames later in the whole loop. And the game plays
// and looks the same when it draws only its captures: the menus' run drawn in full and drawn with
// --draw-captures-only capture the same pictures (menus, level load, event card, crashes and
// blasts) and end in the same state.
TEST(LevelThroughTheMenus, PlaysAsWhenTheMenusAreSkippedAndAsWhenEveryFrameIsDrawn)
{
    if (ProgramRun::K_SANITIZED)
        GTEST_SKIP() << "three runs of up to a thousand frames take too long under the sanitizers";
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
    const auto run = [&home](const std::string& name, const std::vector<std::string>& extra) {
        std::vector<std::string> arguments = {"--home",     (home.Path() / name).string(),
                                              "--bundle",   (home.Path() / "zarvo.app").string(),
                                              "--clock",    "stepped",
                                              "--headless", "--machine",
                                              "iPhone1,1"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return ProgramRun::RunProgram(ZARVO_PROGRAM, arguments);
    };
    const ProgramRun::Outcome skipped =
        run("skipped", {"--level", "classic1", "--frames", "800", "--draw-captures-only", "--touch-script",
                        home.WriteFile("skipped.txt", level(0))});
    const std::string menusScript = home.WriteFile("menus.txt", tap(400, 267, 120) + tap(540, 240, 160) +
                                                                    tap(700, 208, 197) + level(440));
    const fs::path fullFrames = home.Path() / "full-frames";
    const fs::path smallFrames = home.Path() / "small-frames";
    const ProgramRun::Outcome menus =
        run("menus", {"--frames", "1240", "--touch-script", menusScript, "--capture-every", "40",
                      "--capture-dir", fullFrames.string()});
    const ProgramRun::Outcome small =
        run("small", {"--frames", "1240", "--touch-script", menusScript, "--capture-every", "40",
                      "--capture-dir", smallFrames.string(), "--draw-captures-only"});
    ASSERT_EQ(skipped.miExitCode, 0) << skipped.mErr;
    ASSERT_EQ(menus.miExitCode, 0) << menus.mErr;
    ASSERT_EQ(small.miExitCode, 0) << small.mErr;
    EXPECT_NE(WorldState(skipped.mOut), "");
    EXPECT_EQ(WorldState(menus.mOut), WorldState(skipped.mOut));
    const std::string points = LevelLines::Find(skipped.mOut, LevelLines::K_POINTS);
    EXPECT_GT(LevelLines::ReadPoints(points).mScore, 0) << points;
    EXPECT_EQ(LevelLines::Find(menus.mOut, LevelLines::K_POINTS), points);

    EXPECT_EQ(LevelLines::Find(small.mOut, LevelLines::K_SUMMARY),
              LevelLines::Find(menus.mOut, LevelLines::K_SUMMARY));
    const std::vector<std::string> names = PngNames(fullFrames);
    EXPECT_EQ(names.size(), 31u);
    ASSERT_EQ(PngNames(smallFrames), names);
    for (const std::string& name : names) {
        Platform::RgbaImage full, drawnAlone;
        std::string error;
        ASSERT_TRUE(Platform::ReadPng((fullFrames / name).string(), &full, &error)) << error;
        ASSERT_TRUE(Platform::ReadPng((smallFrames / name).string(), &drawnAlone, &error)) << error;
        const Platform::GoldenResult same = Platform::CompareImages(drawnAlone, full, 0);
        EXPECT_TRUE(same.mbMatched) << name << ": " << same.mMessage;
    }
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
        ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--machine",
                        "iPhone1,1", "--touch-script", ZARVO_SOURCE_DIR + "/ZarvoIOS/scripts/demo.txt",
                        "--capture-every", "30", "--capture-dir", frames.string(), "--draw-captures-only",
                        "--audio-wav", (home.Path() / "mix.wav").string()});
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
    // The first star and the bonus star for the commercial building it blows up.
    EXPECT_NE(summary.find(", stars 2 (1 4),"), std::string::npos)
        << "the first star and the building's bonus star won";
    EXPECT_TRUE(fs::is_regular_file(home.Path() / "Documents" / "0_25.SAV")) << "the level's end saved";
    EXPECT_GT(LoudestSample(home.Path() / "mix.wav"), 1000);
}

std::string ModeName(const testing::TestParamInfo<LoopCase>& param)
{
    return param.param.mode;
}

INSTANTIATE_TEST_SUITE_P(EachMode, GameLoop, testing::ValuesIn(K_CASES), ModeName);

} // namespace
