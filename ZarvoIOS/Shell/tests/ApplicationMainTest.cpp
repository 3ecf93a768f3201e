/*
 * Runs the whole program inside the test process through RunApplicationMain, with command lines
 * and touch scripts, and checks what comes out: the exit code, the printed text, the captured
 * frames, and the counters and call log of the host and Zelk. Three exit codes are told apart: 0
 * for a run that ended properly or printed the help, 1 for one that could not start or write its
 * output, 2 for a refused command line or script. Scripts and outputs live below the fixture's
 * mHome.
 */
#include "ShellFixture.h"

#include <algorithm>
#include <fstream>

#include "Platform/PngFile.h"
#include "RunApplicationMain.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibView/View.h"

namespace ShellTest {
namespace {

class ApplicationMainTest : public ShellFixture {
protected:
    int Run(std::vector<std::string> arguments) { return RunApplicationMain(std::move(arguments)); }
    // Writes the script into the test's home and returns its path. A test that makes several
    // scripts before running them needs a different name for each, since a second one with the
    // same name would overwrite the first.
    std::string WriteScript(const std::string& text, const std::string& name = "script.txt")
    {
        const std::string path = (mHome / name).string();
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ApplicationMainTest, ScriptedRunQuitsAndCapturesTheFrames)
{
    // The touch goes down and up at the same point, so it counts as a tap. The quit at frame 40
    // comes well before the limit of 90 frames, so it is the quit that ends the run.
    const std::string script = WriteScript("5 began 240 160\n6 ended 240 160\n40 quit\n");
    const std::string frames = (mHome / "frames").string();
    EXPECT_EQ(Run({"--headless", "--home", mHome.string(), "--frames", "90", "--clock", "stepped",
                   "--touch-script", script, "--capture-every", "30", "--capture-dir", frames}),
              0);
    EXPECT_EQ(gpMaingame, nullptr) << "the quit released the game";
    EXPECT_EQ(Host::GetCounters().miRender, 40) << "frames 0 to 39; the quit is seen in frame 40";
    // Every 30th frame is captured, counted from 0. Frame 60 would be the next, but the run is
    // over by then.
    for (const char* name : {"frame_00000000.png", "frame_00000030.png"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(frames) / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(frames) / "frame_00000060.png"));

    // The frames are the game view's: drawn once per presented frame, the start-load screen
    // moved the view through its load states to fully loaded, and every update stepped it.
    EXPECT_EQ(ZarvoLib::View::miDrawCount, 40);
    EXPECT_EQ(ZarvoLib::View::meLoadState, ZarvoLib::View::E_LOAD_STATE_LOADED);
    // Every update steps the view once. There can be more updates than the 40 drawn frames, since
    // one frame may make several, which is why the next check asks only for a minimum.
    EXPECT_EQ(ZarvoLib::View::Frame, Host::GetCounters().miUpdate);
    EXPECT_GE(ZarvoLib::View::Frame, 40);
    Platform::RgbaImage image;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng(frames + "/frame_00000030.png", &image, &error)) << error;
    // The size in pixels of the landscape view: 480 by 320 points at scale 2.
    EXPECT_EQ(image.miWidth, 960);
    EXPECT_EQ(image.miHeight, 640);
    // The first frame shows the start-load screen: this empty data set has no still, so the screen
    // is black.
    ASSERT_TRUE(Platform::ReadPng(frames + "/frame_00000000.png", &image, &error)) << error;
    for (int y : {10, 320, 630}) {
        // A pixel has four bytes, so this is column 480, the middle of the 960, in a row near the
        // top, at the centre and near the bottom. Alpha is not compared.
        const uint8_t* pixel = image.Row(y) + 480 * 4;
        EXPECT_EQ(pixel[0], 0) << y;
        EXPECT_EQ(pixel[1], 0) << y;
        EXPECT_EQ(pixel[2], 0) << y;
    }
}

TEST_F(ApplicationMainTest, FramesAreNumberedByTheRunsFrameAcrossAPause)
{
    // Frames 10 to 19 are not drawn (the application is inactive): their numbers are skipped.
    const std::string script = WriteScript("10 resign\n20 active\n40 quit\n");
    // With a capture every 5 frames, frames 0 to 9 give 0 and 5, the pause skips 10 and 15, and
    // frames 20 to 39 give 20, 25, 30 and 35.
    const std::filesystem::path frames = mHome / "frames";
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--home", mHome.string(), "--clock", "stepped", "--touch-script", script,
                   "--capture-every", "5", "--capture-dir", frames.string()}),
              0);
    const std::string closing = testing::internal::GetCapturedStdout();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(frames))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = {"frame_00000000.png", "frame_00000005.png",
                                               "frame_00000020.png", "frame_00000025.png",
                                               "frame_00000030.png", "frame_00000035.png"};
    EXPECT_EQ(names, expected);
    // Drawn are frames 0 to 9 and 20 to 39, which makes 30. The count of 42 includes frame 40,
    // which sees the quit, and frame 41, which releases the game.
    EXPECT_NE(closing.find("ended by the game's quit after 42 frames (30 presented), 6 captured"),
              std::string::npos)
        << closing;
}

// An option given more than once keeps its last value, whichever option it is, so a caller can
// override what a script set before it.
TEST_F(ApplicationMainTest, AnOptionGivenTwiceKeepsItsLastValue)
{
    using ZarvoShell::ParseRunOptions;
    using ZarvoShell::RunOptions;
    // The two values of each option differ, so a parser that kept the first one would fail the
    // checks below.
    const char* arguments[] = {"zarvo",   "--frames", "3",    "--level",  "classic1", "--seed",
                               "1",       "--clock",  "real", "--frames", "5",        "--level",
                               "arcade1", "--seed",   "2",    "--clock",  "stepped"};
    RunOptions options;
    std::string error;
    // The parser takes arguments in the form main gets them, as char**, so the const of the
    // literals has to be cast away.
    ASSERT_TRUE(ParseRunOptions(static_cast<int>(std::size(arguments)), const_cast<char**>(arguments),
                                &options, &error))
        << error;
    EXPECT_EQ(options.miFrames, 5);
    EXPECT_EQ(options.mLevel, "arcade1");
    EXPECT_EQ(options.miSeed, 2);
    EXPECT_EQ(options.meClock, Platform::DisplayLinkPump::EClock::Stepped);
}

TEST_F(ApplicationMainTest, BadCommandLinesAndScriptsAreRefusedSayingWhatIsAccepted)
{
    // A folder with the name of a script, for the case that must be refused with the system's
    // reason "Is a directory".
    std::filesystem::create_directories(mHome / "folder.txt");
    // The numbers sit at the edges of what is accepted: one below the smallest, such as -1, and
    // one above the largest, such as 4294967296 where 4294967295 is the last seed. The unknown
    // option holds an escape byte, which must come back as the visible text \x1b, so the message
    // cannot control the terminal it is printed on. Both written scripts are made while this table
    // is built, hence their different names.
    const struct {
        std::vector<std::string> arguments;
        const char* message; // a part of what stderr says
    } cases[] = {
        {{"--frames"}, "from 0 to 100000000"},
        {{"--frames", "ten"}, "from 0 to 100000000"},
        {{"--frames", "99999999999"}, "--frames needs a whole number from 0 to 100000000"},
        {{"--frames", "-1"}, "from 0 to 100000000"},
        {{"--clock", "fast"}, "--clock is real or stepped"},
        {{"--capture-every", "0"}, "from 1 to 100000000"},
        {{"--capture-dir", ""}, "--capture-dir needs a folder name"},
        {{"--home", ""}, "--home needs a folder name"},
        {{"--bundle", ""}, "--bundle needs a folder name"},
        {{"--audio-wav", ""}, "--audio-wav needs a file name"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "12x"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--machine", "x86_64"}, "iPad3,1"},
        {{"--machine", "iPhone"}, "unknown machine identifier \"iPhone\""},
        {{"--what\x1b[2J"}, "unknown option \"--what\\x1b[2J\""},
        {{"--home", mHome.string(), "--touch-script", WriteScript("1 jump\n")},
         "line 1: unknown event: \"1 jump\""},
        {{"--home", mHome.string(), "--touch-script", WriteScript("1 began 1e30 2\n", "far.txt")},
         "each a number from -1000000 to 1000000"},
        {{"--home", mHome.string(), "--touch-script", (mHome / "folder.txt").string()}, "Is a directory"},
        {{"--home", mHome.string(), "--touch-script", (mHome / "none.txt").string()},
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        // Code 2 stands for input that is refused, for the command line and for the script alike.
        EXPECT_EQ(Run(c.arguments), 2) << c.message;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
        // A bad command line is followed by the usage; a bad script is not.
        const bool commandLine = c.arguments.size() < 4;
        EXPECT_EQ(messages.find("usage: zarvo") != std::string::npos, commandLine) << messages;
    }
    // The command line itself is well formed here, but the home it names was never made, so the
    // run fails with 1 and not with 2.
    EXPECT_EQ(Run({"--home", (mHome / "nothing").string(), "--frames", "1"}), 1);
}

// The game's seed: the one given; else the game's fixed seed on the stepped clock, so one script
// plays one game; else one from the time of day, so a person's plays differ.
TEST_F(ApplicationMainTest, TheSeedIsTheGivenOneTheFixedOneWhenSteppedElseFromTheTime)
{
    using EClock = Platform::DisplayLinkPump::EClock;
    using ZarvoShell::ChooseSeed;
    using ZarvoShell::ParseRunOptions;
    using ZarvoShell::RunOptions;
    // One choice of the seed: the seed given, with -1 for none, the clock, the time of day passed
    // in as a plain number, and the seed expected from them. Passing the time in keeps the cases
    // independent of the real clock.
    struct Case {
        const char* why;
        long long given;
        EClock clock;
        unsigned long long now;
        unsigned seed;
    };
    // The last two rows show that both 32-bit halves of the time count: 0xAB in the low half gives
    // 0xAB, and a 1 in the high half alone gives 1. Taking just the low half would give 0 for the
    // last row.
    const Case cases[] = {
        {"given, stepped", 99, EClock::Stepped, 5, 99},
        {"given, real", 4294967295LL, EClock::RealTime, 5, 4294967295u},
        {"stepped", -1, EClock::Stepped, 5, System::Random::K_DEFAULT_SEED},
        {"stepped, any time", -1, EClock::Stepped, 123456789, System::Random::K_DEFAULT_SEED},
        {"real: low half of the time", -1, EClock::RealTime, 0x00000000000000ABULL, 0xABu},
        {"real: both halves", -1, EClock::RealTime, 0x0000000100000000ULL, 1u},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.miSeed = c.given;
        options.meClock = c.clock;
        EXPECT_EQ(ChooseSeed(options, c.now), c.seed) << c.why;
    }
    // Left at its defaults, with no seed given and the clock not stepped, so the time decides.
    RunOptions real;
    EXPECT_NE(ChooseSeed(real, 1700000000000000000ULL), ChooseSeed(real, 1700000000000000001ULL))
        << "a nanosecond apart";
    std::string error;
    // Larger than 2147483647, so it would not survive being read as a signed 32-bit number.
    const char* arguments[] = {"zarvo", "--seed", "2413850050"};
    ASSERT_TRUE(ParseRunOptions(3, const_cast<char**>(arguments), &real, &error)) << error;
    EXPECT_EQ(real.miSeed, 2413850050LL);
}

TEST_F(ApplicationMainTest, HelpListsEveryOptionAndRunsNothing)
{
    // The help goes to stdout, unlike the messages about bad input, which the other tests read
    // from stderr.
    testing::internal::CaptureStdout();
    // No data set in this home: the help needs none.
    EXPECT_EQ(Run({"--home", (mHome / "nothing").string(), "--help"}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    // A sample of texts the help must hold: the default machine, the exit codes, the folders used
    // and the keys.
    for (const char* part :
         {"iPhone4,1 (default)", "Exit codes", "$XDG_DATA_HOME/zarvo", "$XDG_CONFIG_HOME/zarvo",
          "Enter is the pad's A", "Escape B", "P Start", "closing the window"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // Each option has a line of its own, and only one.
    std::vector<std::string> lines;
    // Splits the help at its line ends. If the last line has no newline, find gives npos; substr
    // then takes the rest of the text, and the loop ends.
    for (size_t at = 0; at < help.size();) {
        const size_t end = help.find('\n', at);
        lines.push_back(help.substr(at, end - at));
        at = end == std::string::npos ? help.size() : end + 1;
    }
    for (const char* option : {"--help", "--home DIR", "--bundle DIR", "--headless", "--frames N",
                               "--clock real|stepped", "--touch-script FILE", "--capture-every N",
                               "--capture-dir DIR", "--machine ID", "--audio-wav FILE"}) {
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& text) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix: two spaces, the option with its argument, and a space.
            return text.rfind(std::string("  ") + option + " ", 0) == 0;
        });
        ASSERT_NE(line, lines.end()) << option;
        const auto next = line + 1;
        // The line after an option must be another option, an empty line or the end of the help,
        // so a description that runs on to a second line fails. The message reads the next line
        // only on failure, when there is one.
        EXPECT_TRUE(next == lines.end() || next->empty() || next->rfind("  --", 0) == 0)
            << option << " goes on: " << *next;
    }
    // Even with --help given last, after a home without data, the game's main was never entered.
    EXPECT_EQ(Host::GetCounters().miMain, 0);
}

TEST_F(ApplicationMainTest, FramesThatCannotBeCapturedFailTheRun)
{
    // Each frame's file name is taken by a folder: no frame can be written there.
    const std::filesystem::path frames = mHome / "frames";
    // Opening a folder for writing fails for every user, root included, which a file without write
    // permission would not do.
    for (const char* name : {"frame_00000000.png", "frame_00000001.png", "frame_00000002.png"})
        std::filesystem::create_directories(frames / name);
    testing::internal::CaptureStderr();
    // Three frames with a capture at each: the failure at frame 0 must turn the exit code to 1,
    // although the frame limit by itself would end the run with 0.
    EXPECT_EQ(Run({"--home", mHome.string(), "--frames", "3", "--clock", "stepped", "--capture-every", "1",
                   "--capture-dir", frames.string()}),
              1);
    const std::string message = testing::internal::GetCapturedStderr();
    // The first frame that cannot be written ends the run, named once with the system's reason.
    EXPECT_NE(message.find("zarvo: frame capture: cannot write '" + (frames / "frame_00000000.png").string() +
                           "': Is a directory\n"),
              std::string::npos)
        << message;
    // The second name must be absent, which shows that the run did not go on to the next frame.
    EXPECT_EQ(message.find("frame_00000001.png"), std::string::npos) << message;
}

TEST_F(ApplicationMainTest, AnOutputThatCannotBeMadeStopsTheRunWithTheSystemsReason)
{
    // A plain file where the paths below need a folder, so that nothing can be made beneath it and
    // the system answers "Not a directory".
    std::ofstream(mHome / "file") << "in the way";
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--capture-every", "1", "--capture-dir", (mHome / "file" / "frames").string()},
         "cannot make the capture folder"},
        {{"--audio-wav", (mHome / "file" / "mix.wav").string()}, "cannot write the mix to"},
    };
    for (const auto& c : cases) {
        // A valid short run by itself; the arguments of each case are added behind it, so the
        // output path is the one thing that can fail.
        std::vector<std::string> arguments = {"--home", mHome.string(), "--frames",
                                              "3",      "--clock",      "stepped"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(arguments), 1) << c.message;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
        // The outputs are tried before the game starts: an unusable path is reported at once and
        // not after a long run.
        EXPECT_EQ(Host::GetCounters().miMain, 0) << "nothing ran";
    }
}

// Without a data set the run stops at once, naming where it looked and how to make one.
TEST_F(ApplicationMainTest, AMissingDataSetStopsTheRunSayingHowToMakeOne)
{
    // Never made. The message has to name the IOS folder inside the bundle, which is the one the
    // view controller uses as its data root.
    const std::filesystem::path bundle = mHome / "nothing.app";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--home", mHome.string(), "--bundle", bundle.string(), "--frames", "3"}), 1);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("zarvo: no data set at " + (bundle / "IOS").string()), std::string::npos)
        << message;
    EXPECT_NE(message.find("./run makes the default one"), std::string::npos) << message;
    EXPECT_NE(message.find("databuilder --bundle DIR"), std::string::npos) << message;
    EXPECT_EQ(Host::GetCounters().miMain, 0) << "nothing ran";
}

TEST_F(ApplicationMainTest, FrameLimitEndsTheRunThroughTheTerminatePathAndReleasesTheGame)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--home", mHome.string(), "--frames", "5", "--clock", "stepped"}), 0);
    const std::string closing = testing::internal::GetCapturedStdout();
    // On the stepped clock this short run makes one update a frame, so five frames give exactly
    // five.
    EXPECT_EQ(Host::GetCounters().miUpdate, 5);
    const std::vector<std::string>& zelk = ZelkGetCallLog();
    // In the application delegate CleanZelk is the last step of applicationWillTerminate, so its
    // entry in the log shows that the limit ended the run by way of that method.
    EXPECT_NE(std::find(zelk.begin(), zelk.end(), "CleanZelk"), zelk.end());
    EXPECT_EQ(gpMaingame, nullptr) << "the game was released";
    EXPECT_NE(closing.find("ended by the frame limit after 5 frames"), std::string::npos) << closing;
}

// However the run ends, the mobile SDK is cleaned once, so that it saves its state (the device's
// id, the player it signed in) for the next start: the game's own quit, which releases the game
// before the run ends, as well.
TEST_F(ApplicationMainTest, EveryEndingOfTheRunCleansTheMobileSdkOnce)
{
    // The ending serves both as the label of a failure and as the text expected behind "ended by"
    // in the closing line. All the scripts are written before the first run starts, so each has
    // its own name.
    const struct {
        const char* ending;
        std::vector<std::string> arguments;
    } cases[] = {
        {"the frame limit", {"--frames", "5"}},
        {"the game's quit", {"--touch-script", WriteScript("3 quit\n", "quit.txt")}},
        {"the script's terminate", {"--touch-script", WriteScript("3 terminate\n", "terminate.txt")}},
    };
    for (const auto& c : cases) {
        // Each run on a platform as a new process has it: the last run's pending callbacks are gone.
        ResetPlatform();
        Platform::DisplayLinkPump::SetClock(Platform::DisplayLinkPump::EClock::Stepped);
        std::vector<std::string> arguments = {"--home", mHome.string(), "--clock", "stepped"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        testing::internal::CaptureStdout();
        EXPECT_EQ(Run(arguments), 0) << c.ending;
        const std::string closing = testing::internal::GetCapturedStdout();
        EXPECT_NE(closing.find(std::string("ended by ") + c.ending), std::string::npos) << closing;
        const std::vector<std::string>& zelk = ZelkGetCallLog();
        // An exact count catches a second cleaning as well as a missing one. It also relies on the
        // log starting empty for each run, or the second case would already count 2.
        EXPECT_EQ(std::count(zelk.begin(), zelk.end(), "CleanZelk"), 1) << c.ending;
        EXPECT_EQ(gpMaingame, nullptr) << c.ending;
    }
}

TEST_F(ApplicationMainTest, ScriptedTerminateReleasesTheGame)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(
        Run({"--home", mHome.string(), "--clock", "stepped", "--touch-script", WriteScript("3 terminate\n")}),
        0);
    const std::string output = testing::internal::GetCapturedStdout();
    // Frames 0, 1 and 2 are updated, and the terminate comes ahead of the update of frame 3.
    EXPECT_EQ(Host::GetCounters().miUpdate, 3);
    EXPECT_EQ(gpMaingame, nullptr);
    EXPECT_NE(output.find("ended by the script's terminate after 3 frames"), std::string::npos) << output;
    // No frame limit is given, yet the output must not say that the run goes on until stopped,
    // because the script holds an event that ends it.
    EXPECT_EQ(output.find("until stopped"), std::string::npos) << "the script ends the run";
}

} // namespace
} // namespace ShellTest
