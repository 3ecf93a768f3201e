// What the pop-ups and the profile ask of the main screen flow reaches the one handler given;
// without it they see a program with no main flow.
#include <gtest/gtest.h>

#include <vector>

#include "ZarvoLibView/MainScreenFlow.h"

namespace {

using ZarvoLib::IMainScreenFlow;
using ZarvoLib::MainScreenFlow;
using ZarvoLib::ScreenStates;

// A flow playing a level, which records the moves asked of it.
class PlayingFlow final : public IMainScreenFlow {
public:
    bool IsInGame() const override { return true; }
    bool IsInMenus() const override { return false; }
    bool IsIOSStyleScreen() const override { return false; }
    void SnapToScreen(ScreenStates::EScreenState state) override { maMoves.push_back(state); }
    std::vector<ScreenStates::EScreenState> maMoves;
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
    IMainScreenFlow& flow = MainScreenFlow::Get();
    EXPECT_FALSE(flow.IsInGame());
    EXPECT_TRUE(flow.IsInMenus());
    EXPECT_TRUE(flow.IsIOSStyleScreen());
    flow.SnapToScreen(ScreenStates::E_SCREEN_VEHICLE_SELECT);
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

    EXPECT_EQ(MainScreenFlow::SetHandler(nullptr), &playing) << "the replaced handler is given back";
    EXPECT_FALSE(MainScreenFlow::Get().IsInGame());
}

} // namespace
