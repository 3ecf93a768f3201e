// The program as a player starts it, on a copy of the default data set with no server named: the
// mobile SDK is made and attached at launch, and pressing MORE GAMES on the main menu (which opens
// the SDK's catalogue) leaves the game running frame after frame to the end of the run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
