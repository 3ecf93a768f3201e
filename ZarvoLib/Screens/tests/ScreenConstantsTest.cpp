/*
 * Checks two layer-path constants by their lengths, and one also for a doubled backslash, which an
 * extra level of escaping would leave behind.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "ScreenConstants.h"

namespace {

using namespace ZarvoLib;

TEST(ScreenConstants, LayerPathsHoldSingleBackslashes)
{
    const std::u16string_view bus = ScreenConstants::SignInScreens::K_BUS_TRANSITION_LAYER_TO_FOLLOW;
    EXPECT_EQ(bus.size(), 34u);
    EXPECT_EQ(bus.find(u"\\\\"), std::u16string_view::npos);
    EXPECT_EQ(std::u16string_view(ScreenConstants::AutosaveScreen::K_POST_LAYER_TO_FOLLOW).size(), 21u);
}

} // namespace
