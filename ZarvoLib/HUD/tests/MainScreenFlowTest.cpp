// What the HUD, the pop-ups and the profile ask of the main screen flow reaches the one handler
// given; without it they see a program with no main flow.
#include <gtest/gtest.h>

#include <vector>

#include "ZarvoLibHUD/MainScreenFlow.h"

namespace {

using ZarvoLib::IMainScreenFlow;
using ZarvoLib::MainScreenFlow;
using ZarvoLib::ScreenStates;

// Counts the pad-required messages' answers.
int giAnswers = 0;

void CountAnswer(vystl::wstring /*choice*/, void* /*userData*/)
{
    ++giAnswers;
}

// A flow playing a level, which records the moves asked of it.
class PlayingFlow final : public IMainScreenFlow {
public:
    bool IsInGame() const override { return true; }
    bool IsInMenus() const override { return false; }
    bool IsIOSStyleScreen() const override { return false; }
    void SnapToScreen(ScreenStates::EScreenState state) override { maMoves.push_back(state); }
    void SetIsLeavingZudavOver(bool leaving) override { mbLeaving = leaving; }
    void SpawnPadRequiredPopUp(ZarvoLib::PopUpCallback callback, void* userData) override
    {
        callback(u"ok", userData);
    }
    void RestartLevel() override { ++miRestarts; }
    std::vector<ScreenStates::EScreenState> maMoves;
    bool mbLeaving = false;
    int miRestarts = 0;
};

// Each test gives its own handler (or none) and puts the program's back.
class MainScreenFlowTest : public testing::Test {
protected:
    void SetUp() override { mpGiven = MainScreenFlow::SetHandler(nullptr); }
    void TearDown() override { MainScreenFlow::SetHandler(mpGiven); }

    IMainScreenFlow* mpGiven = nullptr;
};

TEST_F(MainScreenFlowTest, WithoutTheFlowNoLevelPlaysTheMenusShowAndAMoveGoesNowhere)
{
    EXPECT_FALSE(MainScreenFlow::IsGiven());
    IMainScreenFlow& flow = MainScreenFlow::Get();
    EXPECT_FALSE(flow.IsInGame());
    EXPECT_TRUE(flow.IsInMenus()) << "the pop-ups' menu backing";
    EXPECT_TRUE(flow.IsIOSStyleScreen()) << "the pop-ups' menu layout";
    flow.SnapToScreen(ScreenStates::E_SCREEN_VEHICLE_SELECT);
    giAnswers = 0;
    flow.SetIsLeavingZudavOver(true);
    flow.SpawnPadRequiredPopUp(&CountAnswer, nullptr);
    flow.RestartLevel();
    EXPECT_EQ(giAnswers, 0) << "no pad-required message shows, so none is answered";
}

TEST_F(MainScreenFlowTest, TheGivenFlowAnswersUntilItIsReplaced)
{
    PlayingFlow playing;
    EXPECT_EQ(MainScreenFlow::SetHandler(&playing), nullptr);
    EXPECT_TRUE(MainScreenFlow::Get().IsInGame());
    EXPECT_FALSE(MainScreenFlow::Get().IsInMenus());
    EXPECT_FALSE(MainScreenFlow::Get().IsIOSStyleScreen());
    MainScreenFlow::Get().SnapToScreen(ScreenStates::E_SCREEN_VEHICLE_SELECT);
    MainScreenFlow::Get().SnapToScreen(ScreenStates::E_SCREEN_HISCORES);
    EXPECT_EQ(playing.maMoves, (std::vector<ScreenStates::EScreenState>{ScreenStates::E_SCREEN_VEHICLE_SELECT,
                                                                        ScreenStates::E_SCREEN_HISCORES}));
    EXPECT_TRUE(MainScreenFlow::IsGiven());
    MainScreenFlow::Get().SetIsLeavingZudavOver(true);
    giAnswers = 0;
    MainScreenFlow::Get().SpawnPadRequiredPopUp(&CountAnswer, nullptr);
    MainScreenFlow::Get().RestartLevel();
    EXPECT_TRUE(playing.mbLeaving);
    EXPECT_EQ(giAnswers, 1);
    EXPECT_EQ(playing.miRestarts, 1);

    EXPECT_EQ(MainScreenFlow::SetHandler(nullptr), &playing) << "the replaced handler is given back";
    EXPECT_FALSE(MainScreenFlow::IsGiven());
    EXPECT_FALSE(MainScreenFlow::Get().IsInGame());
}

} // namespace
