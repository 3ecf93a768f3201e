#include <gtest/gtest.h>

#include <string_view>

#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/ScreenConstants.h"

namespace {

using namespace ZarvoLib;

TEST(ScreenConstants, LayerPathsHoldSingleBackslashes)
{
    const std::u16string_view bus = ScreenConstants::SignInScreens::K_BUS_TRANSITION_LAYER_TO_FOLLOW;
    EXPECT_EQ(bus.size(), 34u);
    EXPECT_EQ(bus.find(u"\\\\"), std::u16string_view::npos);
    EXPECT_EQ(std::u16string_view(ScreenConstants::AutosaveScreen::K_POST_LAYER_TO_FOLLOW).size(), 21u);
}

TEST(FlowManager, StartsWithoutScreensAndDrawsNothing)
{
    FlowManager::Initialize();
    ScreenFlowManager<FlowManager::EScreenState>* flow = FlowManager::mMainScreenFlow;
    ASSERT_NE(flow, nullptr);
    FlowManager::Initialize();
    EXPECT_EQ(FlowManager::mMainScreenFlow, flow) << "a second call keeps the first flow";
    EXPECT_EQ(flow->getCurrentState(), FlowManager::E_SCREEN_NONE);
    EXPECT_EQ(flow->getCurrentScreen(), nullptr);
    EXPECT_EQ(flow->getLeavingScreen(), nullptr);
    EXPECT_FALSE(flow->getDrawDisabled());
    flow->Update();
    EXPECT_TRUE(FlowManager::maScreens.empty());
    FlowManager::Release();
    EXPECT_EQ(FlowManager::mMainScreenFlow, nullptr);
}

} // namespace
