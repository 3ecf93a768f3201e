#include "ShellFixture.h"

#include <fstream>

#include "Platform/PngFile.h"
#include "ZarvoLibView/View.h"
#include "ZarvoShell/ApplicationMain.h"

namespace ShellTest {
namespace {

class ApplicationMainTest : public ShellFixture {
protected:
    int Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "zarvo");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        return ZarvoShell::ApplicationMain(static_cast<int>(arguments.size()), argv.data());
    }
    std::string WriteScript(const std::string& text)
    {
        const std::string path = (mHome / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ApplicationMainTest, ScriptedRunQuitsAndCapturesTheFrames)
{
    const std::string script = WriteScript("5 began 240 160\n6 ended 240 160\n40 quit\n");
    const std::string frames = (mHome / "frames").string();
    EXPECT_EQ(Run({"--headless", "--home", mHome.string(), "--frames", "90", "--clock", "stepped",
                   "--touch-script", script, "--capture-every", "30", "--capture-dir", frames}),
              0);
    EXPECT_EQ(gpMaingame, nullptr) << "the quit released the game";
    EXPECT_EQ(Host::GetCounters().miRender, 40) << "frames 0 to 39; the quit is seen in frame 40";
    for (const char* name : {"frame_00000.png", "frame_00030.png"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(frames) / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(frames) / "frame_00060.png"));

    // The frames are the game view's: drawn once per presented frame, the view stays in its
    // first load state until a start-load screen moves it on, and every update stepped it.
    EXPECT_EQ(ZarvoLib::View::miDrawCount, 40);
    EXPECT_EQ(ZarvoLib::View::meLoadState, ZarvoLib::View::E_LOAD_STATE_CONSTRUCTED);
    EXPECT_EQ(ZarvoLib::View::Frame, Host::GetCounters().miUpdate);
    EXPECT_GE(ZarvoLib::View::Frame, 40);
    Platform::RgbaImage image;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng(frames + "/frame_00030.png", &image, &error)) << error;
    EXPECT_EQ(image.miWidth, 960);
    EXPECT_EQ(image.miHeight, 640);
}

TEST_F(ApplicationMainTest, BadCommandLinesAndScriptsAreRefused)
{
    EXPECT_EQ(Run({"--frames"}), 2);
    EXPECT_EQ(Run({"--frames", "ten"}), 2);
    EXPECT_EQ(Run({"--clock", "fast"}), 2);
    EXPECT_EQ(Run({"--capture-every", "0"}), 2);
    EXPECT_EQ(Run({"--what"}), 2);
    EXPECT_EQ(Run({"--home", mHome.string(), "--touch-script", WriteScript("1 jump\n")}), 2);
    EXPECT_EQ(Run({"--home", (mHome / "nothing").string(), "--frames", "1"}), 1);
}

TEST_F(ApplicationMainTest, FramesThatCannotBeCapturedFailTheRun)
{
    // The capture folder is a file: no frame can be written there.
    const std::filesystem::path notAFolder = mHome / "frames";
    std::ofstream(notAFolder) << "in the way";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--home", mHome.string(), "--frames", "3", "--clock", "stepped", "--capture-every", "1",
                   "--capture-dir", notAFolder.string()}),
              1);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("3 frames could not be captured"), std::string::npos) << message;
}

TEST_F(ApplicationMainTest, FrameLimitEndsTheRunWithoutReleasingTheGame)
{
    EXPECT_EQ(Run({"--home", mHome.string(), "--frames", "5", "--clock", "stepped"}), 0);
    EXPECT_EQ(Host::GetCounters().miUpdate, 5);
    EXPECT_EQ(ZelkGetCallLog().back(), "CleanZelk");
}

} // namespace
} // namespace ShellTest
