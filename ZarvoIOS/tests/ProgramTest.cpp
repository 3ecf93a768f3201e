// The program run as a new user runs it: a process on a fresh copy of the default data set (built
// by the data builder), fed bad input and damaged files, ended every way a run can end. In the
// ASan+UBSan build every run is also checked for sanitizer reports, leaks included.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LevelLines.h"
#include "ProgramRun.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using ProgramRun::K_SANITIZED;
using ProgramRun::Outcome;
using ProgramRun::RunProgram;
using ProgramRun::RunSettings;

// The bytes of a literal, NULs included.
template <size_t N>
std::string Bytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Every byte a run printed is printable ASCII, a tab or a line feed.
bool AllPrintable(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == '\n' || c == '\t' || (c >= ' ' && c <= '~'); });
}

// The summary line a run given a level prints, or empty.
std::string LevelSummary(const std::string& out)
{
    return LevelLines::Find(out, LevelLines::K_SUMMARY);
}

// Each way a run ends, with what its closing line says. A run with no frame limit and no ending
// in its script is stopped by the signal once it has said that it runs until stopped.
struct Ending {
    const char* what;
    std::vector<std::string> arguments; // "SCRIPT" stands for the script's path
    const char* script;
    int signal;
    const char* closing;
};

const std::vector<Ending>& Endings()
{
    static const std::vector<Ending> endings = {
        {"the script's quit",
         {"--touch-script", "SCRIPT"},
         "3 began 10 10\n4 ended 10 10\n8 quit\n",
         0,
         "ended by the game's quit after 10 frames"},
        {"the frame limit",
         {"--frames", "12"},
         "",
         0,
         "ended by the frame limit after 12 frames (12 presented)"},
        {"the script's terminate",
         {"--touch-script", "SCRIPT"},
         "5 terminate\n",
         0,
         "ended by the script's terminate after 5 frames"},
        {"SIGTERM", {"--touch-script", "SCRIPT"}, "2 resign\n4 active\n", SIGTERM, "ended by SIGTERM after"},
        {"SIGINT", {}, "", SIGINT, "ended by SIGINT after"},
        // A closed terminal ends the run as SIGTERM does, not by the default action.
        {"SIGHUP", {}, "", SIGHUP, "ended by SIGHUP after"},
    };
    return endings;
}

class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fresh copy of the default data set for each test: the data builder's own output.
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultDataSet(mHome.Path() / "zarvo.app", &error)) << error;
    }

    // A run of the game on this test's home folder, stepped clock; sanitizer reports fail it.
    Outcome Run(std::vector<std::string> arguments, int stopWith = 0, const std::string& stopAfter = "")
    {
        arguments.insert(arguments.begin(), {"--home", mHome.Path().string(), "--clock", "stepped"});
        RunSettings settings;
        settings.miStopWith = stopWith;
        settings.mStopAfter = stopAfter;
        Outcome outcome = RunProgram(ZARVO_PROGRAM, arguments, settings);
        ProgramRun::ExpectNoSanitizerReports(outcome);
        return outcome;
    }

    std::string WriteScript(const std::string& text) { return mHome.WriteFile("script.txt", text); }

    // Runs each ending on this home folder.
    void RunEveryEnding()
    {
        const std::string notice = "the run goes on until stopped";
        for (const Ending& ending : Endings()) {
            std::vector<std::string> arguments = ending.arguments;
            for (std::string& argument : arguments) {
                if (argument == "SCRIPT")
                    argument = WriteScript(ending.script);
            }
            const Outcome outcome = Run(arguments, ending.signal, notice);
            EXPECT_EQ(outcome.miExitCode, 0) << ending.what << ": " << outcome.mErr;
            EXPECT_EQ(Count(outcome.mOut, ending.closing), 1u) << ending.what << ": " << outcome.mOut;
            // Only a run that nothing but a signal ends says so, and once.
            EXPECT_EQ(Count(outcome.mOut, notice), ending.signal != 0 ? 1u : 0u)
                << ending.what << ": " << outcome.mOut;
        }
    }
    std::string Defaults() const { return (mHome.Path() / "Library/Preferences/UserDefaults").string(); }

    TestSupport::TempDir mHome{"program"};
};

TEST_F(ProgramTest, EveryEndingSaysHowTheRunEnded)
{
    if (K_SANITIZED)
        GTEST_SKIP() << "in the ASan build EveryEndingLeavesNothingAllocated runs these endings under "
                        "LeakSanitizer";
    RunEveryEnding();
}

// Every way out releases everything: LeakSanitizer finds nothing left at exit.
TEST_F(ProgramTest, EveryEndingLeavesNothingAllocated)
{
    if (!K_SANITIZED)
        GTEST_SKIP() << "needs LeakSanitizer: runs in the ASan build only (-DZARVO_SANITIZE=address)";
    RunEveryEnding();
}

// Each damaged data file is named once in the log with the reason; the run goes on without it.
TEST_F(ProgramTest, DamagedDataFilesAreNamedOnceWithTheReason)
{
    const std::string effects = "zarvo.app/IOS/SHADERS/EFFECTS.XML";
    const std::string simple = "zarvo.app/IOS/SHADERS/EFFECTS_SIMPLE.XML";
    const std::string info = "zarvo.app/Info";
    enum class EDamage { CutInHalf, FirstBytesFlipped, Binary, CarriageReturnInside };
    const struct {
        std::string file;
        EDamage damage;
        const char* machine;
        const char* reason;
    } cases[] = {
        {effects, EDamage::CutInHalf, "iPhone4,1", "it ends before its root element is closed"},
        {effects, EDamage::FirstBytesFlipped, "iPhone4,1", "it has text outside its root element"},
        {simple, EDamage::CutInHalf, "iPhone3,1", "it ends before its root element is closed"},
        {simple, EDamage::FirstBytesFlipped, "iPad1,1", "it has text outside its root element"},
        {info, EDamage::CutInHalf, "iPhone4,1", "the file is cut short"},
        {info, EDamage::FirstBytesFlipped, "iPhone4,1", "holds bytes that are not UTF-8 text"},
        {info, EDamage::Binary, "iPhone4,1", "holds a control character"},
        {info, EDamage::CarriageReturnInside, "iPhone4,1", "holds a carriage return inside it"},
        // A vertex shader that two techniques share: the cut is reported once, before any compile.
        {"zarvo.app/IOS/SHADERS/BasicEffect.VSH", EDamage::CutInHalf, "iPhone4,1",
         "it does not end with a line break (cut short)"},
        {"zarvo.app/IOS/MODELS.BIG", EDamage::CutInHalf, "iPhone4,1", "runs past the end of the file"},
    };
    const fs::path pristine = mHome.Path() / "pristine.app";
    fs::copy(mHome.Path() / "zarvo.app", pristine, fs::copy_options::recursive);
    for (const auto& c : cases) {
        fs::remove_all(mHome.Path() / "zarvo.app");
        fs::copy(pristine, mHome.Path() / "zarvo.app", fs::copy_options::recursive);
        const fs::path path = mHome.Path() / c.file;
        std::string bytes = TestSupport::ReadFile(path);
        ASSERT_GT(bytes.size(), 20u) << c.file;
        switch (c.damage) {
        case EDamage::CutInHalf:
            // Within a line, so a file of lines is cut short too, not merely shorter.
            bytes.resize(bytes[bytes.size() / 2 - 1] == '\n' ? bytes.size() / 2 - 1 : bytes.size() / 2);
            break;
        case EDamage::FirstBytesFlipped:
            for (size_t i = 0; i < 16; ++i)
                bytes[i] = static_cast<char>(~bytes[i]);
            break;
        case EDamage::Binary:
            bytes = Bytes("\x7f"
                          "ELF\x02\x01\x01\0\0\0=\x1b[2J\n");
            break;
        case EDamage::CarriageReturnInside:
            // Within the first value ("CFBundleExecutable=z\rarvo").
            bytes[bytes.find('=') + 2] = '\r';
            break;
        }
        mHome.WriteFile(c.file, bytes);

        const Outcome outcome = Run({"--frames", "2", "--machine", c.machine});
        const std::string what = c.file + " " + c.reason;
        EXPECT_EQ(outcome.miExitCode, 0) << what << ": " << outcome.mErr;
        EXPECT_EQ(Count(outcome.mErr, path.string()), 1u) << what << ": " << outcome.mErr;
        EXPECT_EQ(Count(outcome.mErr, c.reason), 1u) << what << ": " << outcome.mErr;
        EXPECT_EQ(outcome.mErr.find("SHADERS/.VSH"), std::string::npos) << what << ": " << outcome.mErr;
        EXPECT_TRUE(AllPrintable(outcome.mOut + outcome.mErr)) << what;
    }
}

// The file's name as the log may give it, in lower case: the game names some files by its own
// asset names ("Levels\Paths\Junction01.paths"), others by their paths on disk.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// One file of each format the game reads while it starts and prepares its levels is damaged in
// the three ways a file is (cut in half, its first bytes flipped, its numbers made huge where it
// holds numbers); each is named in the log exactly once, and the run ends as any run does.
TEST_F(ProgramTest, EveryFormatsDamagedFileIsNamedOnceAndTheRunGoesOn)
{
    enum class EDamage { Cut, Flipped, Huge };
    const std::vector<std::string> everyFormat = {
        "TEXTURESHEETS/PHONE/INGAMEHIRES_HUD.TXT", // a texture's side file
        "LEVELS/PATHS/JUNCTION01.PATHS",
        "LEVELS/PROPS/JUNCTION02.PROPS",
        "AUDIO/ALERTS/CASH_LARGE.SPS", // a sound asset
        "TEXTURESHEETS/PHONE/TEXTURESOUT.CSV", // the texture-sheet index
        "IOS/LANG/TEXT/EN-US.LANG", // the string file of the run's language
        "LEVELS/MODELS/PALETTE.PVR", // the palette texture every junction model uses
        "SHADERS/Lighting.inc", // a shader include
    };
    const struct {
        EDamage damage;
        const char* what;
        std::vector<std::string> files;
    } runs[] = {
        {EDamage::Cut, "cut in half", everyFormat},
        {EDamage::Flipped, "first bytes flipped", everyFormat},
        // Each alone: an index whose every row is refused loads no sheet, nor its side file.
        {EDamage::Huge, "huge numbers", {"TEXTURESHEETS/PHONE/INGAMEHIRES_HUD.TXT"}},
        {EDamage::Huge, "huge numbers", {"TEXTURESHEETS/PHONE/TEXTURESOUT.CSV"}},
    };
    const fs::path pristine = mHome.Path() / "pristine.app";
    fs::copy(mHome.Path() / "zarvo.app", pristine, fs::copy_options::recursive);
    for (const auto& run : runs) {
        fs::remove_all(mHome.Path() / "zarvo.app");
        fs::copy(pristine, mHome.Path() / "zarvo.app", fs::copy_options::recursive);
        for (const std::string& file : run.files) {
            const fs::path path = mHome.Path() / "zarvo.app/IOS" / file;
            std::string bytes = TestSupport::ReadFile(path);
            ASSERT_GE(bytes.size(), 8u) << file;
            switch (run.damage) {
            case EDamage::Cut:
                bytes.resize(bytes.size() / 2);
                break;
            case EDamage::Flipped:
                for (size_t i = 0; i < std::min<size_t>(16, bytes.size()); ++i)
                    bytes[i] = static_cast<char>(~bytes[i]);
                break;
            case EDamage::Huge: {
                std::string huge;
                for (size_t i = 0; i < bytes.size(); ++i) {
                    if (bytes[i] >= '0' && bytes[i] <= '9') {
                        while (i + 1 < bytes.size() && bytes[i + 1] >= '0' && bytes[i + 1] <= '9')
                            ++i;
                        huge += "99999999999";
                    } else {
                        huge += bytes[i];
                    }
                }
                bytes = huge;
                break;
            }
            }
            mHome.WriteFile("zarvo.app/IOS/" + file, bytes);
        }
        // Far enough for every level's stage files and the first level's models and sounds.
        const Outcome outcome = Run({"--headless", "--level", "classic1", "--frames", "600"});
        EXPECT_EQ(outcome.miExitCode, 0) << run.what << ": " << outcome.mErr;
        EXPECT_EQ(Count(outcome.mOut, "the run ended by the frame limit after 600 frames"), 1u)
            << run.what << ": " << outcome.mOut;
        EXPECT_TRUE(AllPrintable(outcome.mOut + outcome.mErr)) << run.what;
        const std::string log = LowerCase(outcome.mErr);
        for (const std::string& file : run.files) {
            const std::string name = LowerCase(fs::path(file).filename().string());
            EXPECT_EQ(Count(log, name), 1u) << run.what << ": " << file << ":\n" << outcome.mErr;
        }
    }
}

// A data file that is missing, empty or cannot be taken whole where the game needs its data is
// named once in the log with what it costs, and the run goes on; a missing one is also listed in
// --missing-files, a damaged one is not. "REMOVE" stands for deleting the file.
TEST_F(ProgramTest, EmptyMissingOrUnreadableDataFilesAreNamedOnce)
{
    const std::string english = "zarvo.app/IOS/IOS/LANG/TEXT/EN-US.LANG";
    const std::string paths = "zarvo.app/IOS/LEVELS/PATHS/JUNCTION01.PATHS";
    const std::string sku = "zarvo.app/IOS/SKUCONFIG.INI";
    std::string info = TestSupport::ReadFile(mHome.Path() / "zarvo.app/Info");
    info.erase(info.find("CFBundleVersion="),
               info.find('\n', info.find("CFBundleVersion=")) - info.find("CFBundleVersion=") + 1);
    std::string random;
    for (int i = 0; i < 300; ++i)
        random.push_back(static_cast<char>((i * 73 + 11) % 256));
    const struct {
        const char* what;
        std::string file;
        std::string bytes;
        std::string named; // the file's name as the log gives it
        const char* line; // what the log says of it, once
        bool listed; // in --missing-files
        std::vector<std::string> arguments;
    } cases[] = {
        {"the English string file deleted",
         english,
         "REMOVE",
         "iOS/Lang/Text/en-us.lang",
         "' is missing; the texts of fr-fr are shown for en-us",
         true,
         {}},
        {"the English string file empty",
         english,
         "",
         "iOS/Lang/Text/en-us.lang",
         "' holds no texts (it is empty); the texts of fr-fr are shown for en-us",
         false,
         {}},
        {"an empty junction paths file",
         paths,
         "",
         "Levels\\Paths\\Junction01.paths",
         ":1: the file holds no lines",
         false,
         {"--level", "classic1"}},
        {"Info deleted",
         "zarvo.app/Info",
         "REMOVE",
         (mHome.Path() / "zarvo.app/Info").string(),
         "' is refused (cannot be read: No such file or directory)",
         true,
         {}},
        {"Info without its version",
         "zarvo.app/Info",
         info,
         "CFBundleVersion",
         "CFBundleVersion (missing) is not three numbers",
         false,
         {}},
        {"SKUCONFIG.INI past its limit",
         sku,
         "NetworkEnv=DEV\n" + std::string(600, '#') + "\n",
         (mHome.Path() / sku).string(),
         "' is longer than 511 bytes (616)",
         false,
         {}},
        {"SKUCONFIG.INI of random bytes",
         sku,
         random,
         (mHome.Path() / sku).string(),
         "' is not text (byte 0 is 0x0b); it is ignored",
         false,
         {}},
    };
    const fs::path pristine = mHome.Path() / "pristine.app";
    fs::copy(mHome.Path() / "zarvo.app", pristine, fs::copy_options::recursive);
    const std::string list = (mHome.Path() / "missing.txt").string();
    for (const auto& c : cases) {
        fs::remove_all(mHome.Path() / "zarvo.app");
        fs::copy(pristine, mHome.Path() / "zarvo.app", fs::copy_options::recursive);
        if (c.bytes == "REMOVE")
            ASSERT_TRUE(fs::remove(mHome.Path() / c.file)) << c.what;
        else
            mHome.WriteFile(c.file, c.bytes);
        // Far enough for every level's stage files.
        std::vector<std::string> arguments = {"--headless", "--frames", "600", "--missing-files", list};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.miExitCode, 0) << c.what << ": " << outcome.mErr;
        EXPECT_EQ(Count(outcome.mOut, "the run ended by the frame limit after 600 frames"), 1u)
            << c.what << ": " << outcome.mOut;
        EXPECT_EQ(Count(outcome.mErr, c.named), 1u) << c.what << ":\n" << outcome.mErr;
        EXPECT_EQ(Count(outcome.mErr, c.line), 1u) << c.what << ":\n" << outcome.mErr;
        EXPECT_EQ(outcome.mErr.find("(null)"), std::string::npos) << c.what << ":\n" << outcome.mErr;
        const std::string listed = TestSupport::ReadFile(list);
        EXPECT_EQ(listed.find((mHome.Path() / c.file).string() + "\n") != std::string::npos, c.listed)
            << c.what << ": " << listed;
        EXPECT_TRUE(AllPrintable(outcome.mOut + outcome.mErr)) << c.what;
    }
}

// A save that cannot be written (files held to 4096 bytes, as a full disk stops a write) is told
// to the player once, by the save-failure pop-up, and the run goes on; the earlier files stay.
TEST_F(ProgramTest, ASaveThatCannotBeWrittenIsToldToThePlayerOnce)
{
    // A new player: the start-up makes the first save.
    Outcome outcome;
    {
        // Inherited by the run.
        const TestSupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        outcome = Run({"--headless", "--frames", "600"});
    }
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    EXPECT_EQ(Count(outcome.mOut, "the run ended by the frame limit after 600 frames"), 1u) << outcome.mOut;
    EXPECT_GE(Count(outcome.mErr, "Save failed; any earlier save file is kept: "), 1u) << outcome.mErr;
    EXPECT_EQ(Count(outcome.mErr, "Saving failed: the player is told that progress was not saved\n"), 1u)
        << outcome.mErr;
    EXPECT_FALSE(fs::exists(mHome.Path() / "Documents/0_25.SAV"));
}

// Temporaries that unfinished saves left, of the save files and of the user defaults, are removed
// at the start and each is named once.
TEST_F(ProgramTest, LeftoversOfUnfinishedSavesAreNamedAsTheyGo)
{
    const std::vector<std::string> leftovers = {"Documents/0_25.SAV.partial-Ab12Cd",
                                                "Library/Preferences/UserDefaults.partial-ZZZZZZ"};
    for (const std::string& leftover : leftovers)
        mHome.WriteFile(leftover, "half a save");
    const Outcome outcome = Run({"--frames", "2"});
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    for (const std::string& leftover : leftovers) {
        EXPECT_FALSE(fs::exists(mHome.Path() / leftover)) << leftover;
        EXPECT_EQ(Count(outcome.mErr, "Removed '" + (mHome.Path() / leftover).string() +
                                          "', left by a save that did not finish\n"),
                  1u)
            << outcome.mErr;
    }
}

// Each data file the game asks for and does not find is listed once in the --missing-files list,
// which starts empty; a damaged file is no missing one.
TEST_F(ProgramTest, MissingDataFilesAreListedOnce)
{
    // The mix file is read at start-up, and its defaults kept when it is absent: listed all the same.
    const std::vector<std::string> removed = {"zarvo.app/IOS/SHADERS/EFFECTS.XML", "zarvo.app/IOS/MODELS.BIG",
                                              "zarvo.app/IOS/SPRITEFONT.BIG",
                                              "zarvo.app/IOS/AUDIO/AUDIO_MIX_V4.BIN"};
    for (const std::string& file : removed)
        ASSERT_TRUE(fs::remove(mHome.Path() / file)) << file;
    // Damaged, not missing: it is reported by its reader and not listed.
    const fs::path info = mHome.Path() / "zarvo.app/Info";
    std::string bytes = TestSupport::ReadFile(info);
    bytes.resize(bytes.size() / 2);
    mHome.WriteFile("zarvo.app/Info", bytes);
    const std::string list = mHome.WriteFile("missing.txt", "left from an earlier run\n");

    // The mixer reads its file once the view is made, some frames into the start-up.
    const Outcome outcome = Run({"--frames", "60", "--missing-files", list});
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    std::vector<std::string> expected;
    for (const std::string& file : removed)
        expected.push_back((mHome.Path() / file).string());
    std::vector<std::string> listed;
    std::istringstream lines(TestSupport::ReadFile(list));
    for (std::string line; std::getline(lines, line);)
        listed.push_back(line);
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    // A list that cannot be written stops the run before it starts.
    const Outcome unwritable =
        Run({"--frames", "2", "--missing-files", (mHome.Path() / "no/such/folder/list.txt").string()});
    EXPECT_EQ(unwritable.miExitCode, 1);
    EXPECT_NE(unwritable.mErr.find("cannot write the missing files to"), std::string::npos)
        << unwritable.mErr;
}

// An output whose writes fail (a full disk) ends the run with exit 1 and one line naming the
// output, its file and the reason; the run still goes through its terminate path and says how it
// ended.
TEST_F(ProgramTest, OutputsThatCannotBeWrittenEndTheRunWithOneLine)
{
    // The frame captured first is a link to a device that is always full.
    const fs::path frames = mHome.Path() / "frames";
    fs::create_directories(frames);
    fs::create_symlink("/dev/full", frames / "frame_00000000.png");
    // A data file the start-up asks for, so that the list has a line to write.
    ASSERT_TRUE(fs::remove(mHome.Path() / "zarvo.app/IOS/SHADERS/EFFECTS.XML"));
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {"the WAV", {"--audio-wav", "/dev/full"}, "zarvo: the sound mix: cannot write '/dev/full': "},
        {"a frame",
         {"--capture-every", "1", "--capture-dir", frames.string()},
         "zarvo: frame capture: cannot write '" + (frames / "frame_00000000.png").string() + "': "},
        {"the list",
         {"--missing-files", "/dev/full"},
         "zarvo: the missing-files list: cannot write '/dev/full': "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--frames", "60"});
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.miExitCode, 1) << c.what << ": " << outcome.mErr;
        EXPECT_EQ(Count(outcome.mErr, c.line + "No space left on device\n"), 1u)
            << c.what << ": " << outcome.mErr;
        EXPECT_EQ(Count(outcome.mErr, "cannot write"), 1u) << c.what << ": " << outcome.mErr;
        EXPECT_EQ(Count(outcome.mOut, "the run ended by an output that could not be written after"), 1u)
            << c.what << ": " << outcome.mOut;
    }
}

// A level given twice plays the last one, as every option keeps its last value.
TEST_F(ProgramTest, ALevelGivenTwicePlaysTheLastOne)
{
    const Outcome outcome = Run({"--level", "classic1", "--frames", "3", "--level", "arcade1"});
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    EXPECT_NE(LevelSummary(outcome.mOut).find(", level arcade1, "), std::string::npos) << outcome.mOut;
}

// Names the command line gets wrong are refused before anything runs, with what is accepted.
TEST_F(ProgramTest, AnUnknownLevelIsRefusedWithTheLevelsNames)
{
    for (const char* level : {"bogus", "classic0", "classic19", "Classic1"}) {
        const Outcome outcome = Run({"--level", level, "--frames", "1"});
        EXPECT_EQ(outcome.miExitCode, 2) << level << ": " << outcome.mErr;
        EXPECT_NE(outcome.mErr.find(std::string("zarvo: --level: unknown level \"") + level +
                                    "\"; the levels are classic1 to classic18, arcade1 to arcade18, "
                                    "endless1 to endless18\n"),
                  std::string::npos)
            << outcome.mErr;
        EXPECT_EQ(LevelSummary(outcome.mOut), "") << level;
    }
}

// A saves folder that is not a folder stops the run at its start: no play whose progress is lost.
TEST_F(ProgramTest, ASavesFolderThatIsNotAFolderStopsTheRunAtItsStart)
{
    mHome.WriteFile("Documents", "a file where the saves folder should be");
    const Outcome outcome = Run({"--frames", "30"});
    EXPECT_EQ(outcome.miExitCode, 1) << outcome.mErr;
    EXPECT_EQ(Count(outcome.mErr, "zarvo: no folder for the saves: cannot make the folder '" +
                                      (mHome.Path() / "Documents").string() + "': Not a directory\n"),
              1u)
        << outcome.mErr;
    EXPECT_EQ(outcome.mOut.find("the run ended"), std::string::npos) << "no frame ran: " << outcome.mOut;
}

// A defaults file that cannot be loaded no longer stops every later save: it is moved aside, a
// fresh one is written, and the run count goes on from there.
TEST_F(ProgramTest, UserDefaultsThatCannotBeLoadedAreMovedAsideAndCountingGoesOn)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a carriage return inside a line", "AppRunCount=5\nk=a\rb\n"},
        {"binary", Bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR=\x1b]0;title\a\xff\n")},
    };
    for (const auto& c : cases) {
        fs::remove_all(mHome.Path() / "Library");
        mHome.WriteFile("Library/Preferences/UserDefaults", c.bytes);
        for (int run = 1; run <= 2; ++run) {
            const Outcome outcome = Run({"--frames", "1"});
            EXPECT_EQ(outcome.miExitCode, 0) << c.what << ": " << outcome.mErr;
            EXPECT_EQ(Count(outcome.mErr, "moved aside"), run == 1 ? 1u : 0u)
                << c.what << ": " << outcome.mErr;
            EXPECT_TRUE(AllPrintable(outcome.mOut + outcome.mErr))
                << c.what << ": raw bytes reached the terminal";
            EXPECT_EQ(TestSupport::ReadFile(Defaults()), "AppRunCount=" + std::to_string(run) + "\n")
                << c.what;
        }
        EXPECT_EQ(TestSupport::ReadFile(Defaults() + ".unloaded"), c.bytes) << c.what;
    }
}

// A saved count at or beyond the int range is held at the largest int, never wrapped (nor, in the
// UBSan build, overflowed).
TEST_F(ProgramTest, RunCountsBeyondTheIntRangeAreHeldAtTheLimit)
{
    for (const char* stored : {"2147483646", "2147483647", "3000000000", "99999999999999999999"}) {
        mHome.WriteFile("Library/Preferences/UserDefaults", std::string("AppRunCount=") + stored + "\n");
        const Outcome outcome = Run({"--frames", "1"});
        EXPECT_EQ(outcome.miExitCode, 0) << stored << ": " << outcome.mErr;
        EXPECT_EQ(TestSupport::ReadFile(Defaults()), "AppRunCount=2147483647\n") << stored;
    }
}

// Folders that cannot be made are reported with the system's own reason, not "No such file or
// directory" from a later step.
TEST_F(ProgramTest, FailuresGiveTheSystemsReason)
{
    mHome.WriteFile("Library", "a file where the preferences folder should be");
    Outcome outcome = Run({"--frames", "1"});
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    EXPECT_NE(outcome.mErr.find("cannot make the folder '" + (mHome.Path() / "Library/Preferences").string() +
                                "': Not a directory"),
              std::string::npos)
        << outcome.mErr;
    for (size_t start = 0, end = 0; start < outcome.mErr.size(); start = end + 1) {
        end = std::min(outcome.mErr.find('\n', start), outcome.mErr.size());
        const std::string line = outcome.mErr.substr(start, end - start);
        if (line.find("UserDefaults") != std::string::npos) {
            EXPECT_EQ(line.find("No such file or directory"), std::string::npos) << line;
        }
    }

    outcome = Run({"--frames", "1", "--capture-every", "1", "--capture-dir",
                   (mHome.Path() / "Library/frames").string()});
    EXPECT_EQ(outcome.miExitCode, 1);
    EXPECT_NE(outcome.mErr.find("cannot make the capture folder"), std::string::npos) << outcome.mErr;
    EXPECT_NE(outcome.mErr.find("Not a directory"), std::string::npos) << outcome.mErr;

    fs::create_directories(mHome.Path() / "folder");
    outcome = Run({"--touch-script", (mHome.Path() / "folder").string()});
    EXPECT_EQ(outcome.miExitCode, 2);
    EXPECT_NE(outcome.mErr.find("Is a directory"), std::string::npos) << outcome.mErr;
}

// Every file and folder below the root, with the size and time of each file.
std::vector<std::string> Listing(const fs::path& root)
{
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string line = fs::relative(entry.path(), root).string();
        if (entry.is_regular_file()) {
            line.append(" ").append(std::to_string(entry.file_size()));
            line.append(" ").append(std::to_string(entry.last_write_time().time_since_epoch().count()));
        }
        entries.push_back(line);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A person's run, without --home, keeps its saves and settings in the XDG folders it is given
// (or their defaults under the home folder), reads the data set where it was built, and writes
// nowhere else: not in the home or current folder, not beside the data set.
TEST_F(ProgramTest, ARunWithoutAHomeFolderWritesOnlyInThePersonsFolders)
{
    const fs::path bundle = mHome.Path() / "zarvo.app";
    const std::vector<std::string> bundleBefore = Listing(bundle);
    const struct {
        const char* what;
        bool xdgSet;
    } cases[] = {{"the XDG variables", true}, {"their defaults", false}};
    for (const auto& c : cases) {
        const fs::path root = mHome.Path() / "person";
        fs::remove_all(root);
        for (const char* folder : {"home", "cwd", "tmp"})
            fs::create_directories(root / folder);
        const fs::path data = c.xdgSet ? root / "data" : root / "home/.local/share";
        const fs::path config = c.xdgSet ? root / "config" : root / "home/.config";
        RunSettings settings;
        settings.mDirectory = (root / "cwd").string();
        settings.mEnvironment = {"HOME=" + (root / "home").string(), "TMPDIR=" + (root / "tmp").string(),
                                 "ZARVO_HOME"};
        settings.mEnvironment.push_back(c.xdgSet ? "XDG_DATA_HOME=" + data.string() : "XDG_DATA_HOME");
        settings.mEnvironment.push_back(c.xdgSet ? "XDG_CONFIG_HOME=" + config.string() : "XDG_CONFIG_HOME");

        // Two runs: the second counts on from the first's settings.
        for (int run = 1; run <= 2; ++run) {
            const Outcome outcome =
                RunProgram(ZARVO_PROGRAM,
                           {"--bundle", bundle.string(), "--clock", "stepped", "--frames", "3"}, settings);
            ProgramRun::ExpectNoSanitizerReports(outcome);
            ASSERT_EQ(outcome.miExitCode, 0) << c.what << ": " << outcome.mErr;
        }
        EXPECT_EQ(TestSupport::ReadFile(config / "zarvo/UserDefaults"), "AppRunCount=2\n") << c.what;
        EXPECT_TRUE(fs::is_directory(data / "zarvo/Documents")) << c.what;
        for (const fs::path& folder : {data / "zarvo", config / "zarvo"})
            EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;

        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string path = entry.path().string();
            const bool mine = path.rfind((data / "zarvo").string(), 0) == 0 ||
                              path.rfind((config / "zarvo").string(), 0) == 0;
            // Folders above the person's own (the test made home, cwd and tmp).
            const bool above =
                entry.is_directory() &&
                ((data / "zarvo").string().rfind(path, 0) == 0 ||
                 (config / "zarvo").string().rfind(path, 0) == 0 || path == (root / "home").string() ||
                 path == (root / "cwd").string() || path == (root / "tmp").string());
            EXPECT_TRUE(mine || above) << c.what << ": written outside the person's folders: " << path;
        }
    }
    EXPECT_EQ(Listing(bundle), bundleBefore) << "the data set is only read";
    EXPECT_FALSE(fs::exists(mHome.Path() / "Documents"));
    EXPECT_FALSE(fs::exists(mHome.Path() / "Library"));
}

// Frames are named by the run's frame, in as many digits as the frame limit needs, so that a
// listing in name order is in frame order.
TEST_F(ProgramTest, CapturedFramesSortInFrameOrder)
{
    const fs::path frames = mHome.Path() / "frames";
    const Outcome outcome =
        Run({"--frames", "25", "--capture-every", "12", "--capture-dir", frames.string()});
    ASSERT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(frames))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"frame_00000000.png", "frame_00000012.png", "frame_00000024.png"}));
    EXPECT_NE(outcome.mOut.find("3 captured in " + frames.string()), std::string::npos) << outcome.mOut;
}

// The run's sound mix, as the output played it, is a WAV of 16-bit stereo at 44100 Hz that lasts
// about as long as the output ran (a real-time run of 45 frames: 1.5 s).
TEST_F(ProgramTest, TheMixIsWrittenToTheRunsWav)
{
    const fs::path wav = mHome.Path() / "mix.wav";
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = Run({"--clock", "real", "--frames", "45", "--audio-wav", wav.string()});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    const std::string bytes = TestSupport::ReadFile(wav);
    ASSERT_GE(bytes.size(), 44u);
    const auto le = [&bytes](size_t at, int count) {
        uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | uint8_t(bytes[at + size_t(i)]);
        return value;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(20, 2), 1u) << "PCM";
    EXPECT_EQ(le(22, 2), 2u) << "stereo";
    EXPECT_EQ(le(24, 4), 44100u);
    EXPECT_EQ(le(34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le(40, 4), bytes.size() - 44);
    const double played = double(bytes.size() - 44) / (44100.0 * 4.0);
    EXPECT_GT(played, 1.0) << "the output ran through the run's frames";
    EXPECT_LT(played, seconds);
}

// A long headless run stays at the size of a short one: each frame's GL commands are handed to
// the driver and released. (Under the sanitizers the allocator's own bookkeeping grows instead.)
// Both runs reach the menus (the start-up screen ends near frame 320): the start-up keeps one
// drawn picture of its splash, so the driver's memory for drawing the menus comes once, after it.
TEST_F(ProgramTest, PeakMemoryOfAHeadlessRunDoesNotGrowWithItsLength)
{
    if (K_SANITIZED)
        GTEST_SKIP() << "the sanitizers' allocator keeps freed memory for a while";
    const Outcome shortRun = Run({"--headless", "--frames", "600"});
    const Outcome longRun = Run({"--headless", "--frames", "3000"});
    ASSERT_EQ(shortRun.miExitCode, 0) << shortRun.mErr;
    ASSERT_EQ(longRun.miExitCode, 0) << longRun.mErr;
    // Commands left with the driver cost tens of kilobytes a frame (over 100 MB here); a bounded
    // run differs from the short one by little more than the allocators' noise.
    EXPECT_LT(longRun.miPeakKilobytes - shortRun.miPeakKilobytes, 16 * 1024)
        << "600 frames peaked at " << shortRun.miPeakKilobytes << " KB, 3000 frames at "
        << longRun.miPeakKilobytes << " KB";
}

// A tap that ends the start-up card, continue from the level load and from the event card, a hold
// ahead of the car while it drives in, then a tap once it may have crashed: 280 frames of a level.
constexpr const char* K_LEVEL_SCRIPT = "70 began 240 120\n"
                                       "75 moved 250 110\n"
                                       "80 ended 250 110\n"
                                       "140 began 300 280\n"
                                       "141 ended 300 280\n"
                                       "180 began 240 206\n"
                                       "181 ended 240 206\n"
                                       "220 began 240 120\n"
                                       "225 moved 250 110\n"
                                       "230 ended 250 110\n"
                                       "260 began 240 160\n"
                                       "261 ended 240 160\n";

// A level of each game mode, played twice in separate processes from one touch script with the
// menus skipped: the two runs end with the same summary of the world's state. The runs look at no
// picture, so they draw their frames small (the game plays the same, as LevelThroughTheMenus holds).
TEST_F(ProgramTest, ALevelPlayedTwiceFromOneScriptEndsInTheSameSummary)
{
    struct Case {
        const char* level;
        const char* mode;
    };
    const Case cases[] = {
        {"classic1", "game mode 0"}, {"arcade1", "game mode 1"}, {"endless1", "game mode 2"}};
    const std::string script = WriteScript(K_LEVEL_SCRIPT);
    for (const Case& c : cases) {
        std::string summaries[2];
        for (std::string& summary : summaries) {
            const Outcome outcome = Run({"--headless", "--draw-captures-only", "--level", c.level,
                                         "--touch-script", script, "--frames", "280"});
            ASSERT_EQ(outcome.miExitCode, 0) << c.level << ": " << outcome.mErr;
            summary = LevelSummary(outcome.mOut);
            EXPECT_EQ(Count(outcome.mOut, "zarvo: level summary: "), 1u) << outcome.mOut;
            // The level did not end: its points so far come with the summary, all accounted for.
            EXPECT_EQ(Count(outcome.mOut, LevelLines::K_POINTS), 1u) << outcome.mOut;
            const LevelLines::Points points =
                LevelLines::ReadPoints(LevelLines::Find(outcome.mOut, LevelLines::K_POINTS));
            EXPECT_EQ(points.mOther, 0)
                << c.level << ": " << LevelLines::Find(outcome.mOut, LevelLines::K_POINTS);
            EXPECT_EQ(points.mSum, points.mScore);
            EXPECT_EQ(LevelLines::NumberAfter(summary, ", score "), points.mScore);
        }
        EXPECT_NE(summaries[0].find(std::string("level ") + c.level + ", " + c.mode), std::string::npos)
            << summaries[0];
        EXPECT_NE(summaries[0].find("screen 12"), std::string::npos) << "the level plays: " << summaries[0];
        EXPECT_EQ(summaries[0], summaries[1]) << c.level;
    }
}

// The summary names the seed the game's generator started from: the fixed one on the stepped
// clock, or the one given. The seed does not change the traffic, whose schedule takes each range
// of the level's definition at its lower bound: by frame 400 the level's first cars are on the
// roads, and both runs end in the same world state. It still drives the sounds and the music's
// picks, so the mixes part (from about frame 320 of this script). The runs draw their frames
// small, as above.
TEST_F(ProgramTest, TheSummaryNamesTheSeedAndAnotherSeedKeepsTheTrafficButNotTheMix)
{
    const std::string script = WriteScript(K_LEVEL_SCRIPT);
    const fs::path fixedWav = mHome.Path() / "fixed.wav";
    const fs::path givenWav = mHome.Path() / "given.wav";
    const Outcome fixed = Run({"--headless", "--draw-captures-only", "--level", "classic1", "--touch-script",
                               script, "--frames", "400", "--audio-wav", fixedWav.string()});
    const Outcome given =
        Run({"--headless", "--draw-captures-only", "--level", "classic1", "--touch-script", script,
             "--frames", "400", "--seed", "12345", "--audio-wav", givenWav.string()});
    ASSERT_EQ(fixed.miExitCode, 0) << fixed.mErr;
    ASSERT_EQ(given.miExitCode, 0) << given.mErr;
    const std::string fixedSummary = LevelSummary(fixed.mOut);
    const std::string givenSummary = LevelSummary(given.mOut);
    EXPECT_NE(fixedSummary.find(", seed 2413850050"), std::string::npos) << fixedSummary;
    EXPECT_NE(givenSummary.find(", seed 12345"), std::string::npos) << givenSummary;
    // Everything but the seed alike: the frames, the score, the crashes and escapes, the world.
    const auto withoutSeed = [](const std::string& summary) {
        return summary.substr(0, summary.find(", seed "));
    };
    EXPECT_NE(withoutSeed(fixedSummary).find(", state "), std::string::npos) << fixedSummary;
    EXPECT_EQ(withoutSeed(fixedSummary), withoutSeed(givenSummary)) << fixedSummary << "\n" << givenSummary;
    const std::string fixedMix = TestSupport::ReadFile(fixedWav);
    const std::string givenMix = TestSupport::ReadFile(givenWav);
    // Both mixes cover the run (1470 stereo samples of 16 bits a frame) and last as long.
    EXPECT_GT(fixedMix.size(), 44u + 390u * 1470u * 4u);
    EXPECT_EQ(givenMix.size(), fixedMix.size());
    EXPECT_NE(fixedMix, givenMix) << "the sounds and the music follow the seed";
}

// The audio samples of a WAV file the game wrote (44-byte header, 16-bit stereo).
std::vector<int16_t> WavSamples(const std::string& bytes)
{
    std::vector<int16_t> samples;
    for (size_t at = 44; at + 2 <= bytes.size(); at += 2)
        samples.push_back(int16_t(uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8)));
    return samples;
}

// On the stepped clock the mix follows the game's time, not the machine's: each frame the output
// ran adds 1/30 s (1470 frames at 44100 Hz), the frames the application spent resigned add none,
// and the level's sounds are in it.
TEST_F(ProgramTest, ASteppedRunsWavLastsTheFramesItPlayed)
{
    const fs::path wav = mHome.Path() / "mix.wav";
    const std::string script = WriteScript(std::string(K_LEVEL_SCRIPT) + "270 resign\n300 active\n");
    const Outcome outcome = Run({"--headless", "--level", "classic1", "--touch-script", script, "--frames",
                                 "330", "--audio-wav", wav.string()});
    ASSERT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    const std::vector<int16_t> samples = WavSamples(TestSupport::ReadFile(wav));
    // 330 frames, 30 of them resigned: the output starts with the sound engine at the first frame
    // and stops at the resign's frame, whatever the machine's load.
    EXPECT_EQ(samples.size() / 2, 300u * 1470u);
    int loudest = 0;
    for (int16_t sample : samples)
        loudest = std::max(loudest, sample < 0 ? -int(sample) : int(sample));
    EXPECT_GT(loudest, 1000) << "the level's engine, crashes and music are heard";
}

// On the stepped clock the mix is the same whatever the machine's load: two runs of one script
// played at the same time (each loading the machine for the other) write the same WAV, sample for
// sample, through the level's sounds, its music stream, a resign that stops the output and the
// return that starts it again.
TEST_F(ProgramTest, TwoSteppedRunsAtOnceWriteTheSameWav)
{
    TestSupport::TempDir otherHome{"program-other"};
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(otherHome.Path() / "zarvo.app", &error)) << error;
    const std::string script = WriteScript(std::string(K_LEVEL_SCRIPT) + "270 resign\n300 active\n");
    const auto play = [&script](const fs::path& home, Outcome* outcome) {
        *outcome = RunProgram(ZARVO_PROGRAM, {"--home", home.string(), "--clock", "stepped", "--headless",
                                              "--level", "classic1", "--touch-script", script, "--frames",
                                              "330", "--audio-wav", (home / "mix.wav").string()});
    };
    Outcome first;
    Outcome second;
    std::thread other(play, otherHome.Path(), &second);
    play(mHome.Path(), &first);
    other.join();
    ASSERT_EQ(first.miExitCode, 0) << first.mErr;
    ASSERT_EQ(second.miExitCode, 0) << second.mErr;
    ProgramRun::ExpectNoSanitizerReports(first);
    ProgramRun::ExpectNoSanitizerReports(second);
    const std::vector<int16_t> mix = WavSamples(TestSupport::ReadFile(mHome.Path() / "mix.wav"));
    const std::vector<int16_t> otherMix = WavSamples(TestSupport::ReadFile(otherHome.Path() / "mix.wav"));
    ASSERT_GT(mix.size(), 44100u * 2);
    ASSERT_EQ(mix.size(), otherMix.size());
    const auto differ = std::mismatch(mix.begin(), mix.end(), otherMix.begin());
    EXPECT_TRUE(differ.first == mix.end())
        << "the mixes part at " << double(differ.first - mix.begin()) / 2.0 / 44100.0 << " s";
}

// A run without --level prints no summary.
// The level summary's frames are the game's updates, and the closing line names that count
// beside the run's frames: on the stepped clock one update a frame, on the real clock as many as
// the game needs to keep up; the two lines agree on it either way.
TEST_F(ProgramTest, TheClosingLineNamesTheGameUpdatesTheSummaryCounts)
{
    for (const char* clock : {"stepped", "real"}) {
        const Outcome outcome =
            RunProgram(ZARVO_PROGRAM, {"--home", mHome.Path().string(), "--clock", clock, "--headless",
                                       "--level", "classic1", "--frames", "90"});
        ProgramRun::ExpectNoSanitizerReports(outcome);
        EXPECT_EQ(outcome.miExitCode, 0) << clock << ": " << outcome.mErr;
        const std::string summary = LevelSummary(outcome.mOut);
        const size_t frames = summary.find("frames ");
        ASSERT_NE(frames, std::string::npos) << clock << ": " << outcome.mOut;
        const std::string updates = summary.substr(frames + 7, summary.find(',', frames) - frames - 7);
        EXPECT_EQ(
            Count(outcome.mOut, "after 90 frames (90 presented); the game updated " + updates + " times\n"),
            1u)
            << clock << ": " << outcome.mOut;
        if (std::string(clock) == "stepped") {
            EXPECT_EQ(updates, "90");
        }
    }
}

TEST_F(ProgramTest, ARunAtTheMenusPrintsNoLevelSummary)
{
    const Outcome outcome = Run({"--frames", "12"});
    ASSERT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    EXPECT_EQ(LevelSummary(outcome.mOut), "");
}

} // namespace
