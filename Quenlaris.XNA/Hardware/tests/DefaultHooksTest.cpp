/*
 * Checks the helpers that fill the hook table for tests: a scoped object that binds every hook and
 * later restores the table it found, and a function that binds just the hooks still null. Both
 * tests count the bound hooks by expanding the hook list and compare the count with KI_NUM_HOOKS.
 * The hooks are static and shared by the whole program, so a hook left bound by one test would
 * upset the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport/DefaultHooks.h"
#include "XnaHardware/HardwareInterface.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
namespace SoundState = Microsoft::Xna::Framework::Audio::SoundState;

int BoundHooks()
{
    int bound = 0;
#define ZARVO_COUNT_BOUND(result, name, parameters) bound += HardwareInterface::name != nullptr ? 1 : 0;
    ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_COUNT_BOUND)
#undef ZARVO_COUNT_BOUND
    return bound;
}

TEST(DefaultHooks, BindEveryHookToAHarmlessStandInAndPutBackTheTableFound)
{
    HardwareInterface::IsInSD = [] { return true; };
    {
        TestSupport::DefaultHooks hooks;
        EXPECT_EQ(BoundHooks(), HardwareInterface::KI_NUM_HOOKS);
        EXPECT_FALSE(HardwareInterface::IsInSD());
        // Handles and states where 0 would mean something say "none".
        EXPECT_EQ(HardwareInterface::TextureLoadFunction(u"A"), -1);
        EXPECT_EQ(HardwareInterface::SoundLoadFunction(u"A", false), -1);
        EXPECT_EQ(HardwareInterface::AddPerformanceMonitor("A", 0, 1.0f), -1);
        EXPECT_EQ(HardwareInterface::GetVirtualKeyboardStateFunction(), -1);
        EXPECT_EQ(HardwareInterface::GetSoundEffectInstanceStateFunction(0), SoundState::Stopped);
        // A text result is an empty text, never null.
        ASSERT_NE(HardwareInterface::GetAppVersionFunction(), nullptr);
        EXPECT_STREQ(HardwareInterface::GetAppVersionFunction(), "");
        EXPECT_GT(HardwareInterface::GetRealTimeFrequencyFunction(), 0u);
        // Out-parameters keep what the caller gave.
        float width = 3.0f;
        float height = 4.0f;
        HardwareInterface::GetScreenWidthAndHeight(width, height);
        HardwareInterface::ApplyInverseGlobalScaleToPoint(width, height);
        EXPECT_EQ(width, 3.0f);
        EXPECT_EQ(height, 4.0f);
    }
    // An ASSERT, because the next line calls through the pointer.
    ASSERT_NE(HardwareInterface::IsInSD, nullptr);
    EXPECT_TRUE(HardwareInterface::IsInSD());
    // One bound hook means the restore also put the others back to null.
    EXPECT_EQ(BoundHooks(), 1);
    HardwareInterface::IsInSD = nullptr;
}

TEST(DefaultHooks, FillingTheGapsKeepsEveryHookAlreadyBound)
{
    TestSupport::SavedHooks saved;
    // The value 7 marks this hook as the caller's own, while the -1 from the font hook below shows
    // that a gap was filled.
    HardwareInterface::GetAppRunCountFunction = [] { return 7; };
    TestSupport::BindDefaultHooksWhereUnbound();
    EXPECT_EQ(BoundHooks(), HardwareInterface::KI_NUM_HOOKS);
    EXPECT_EQ(HardwareInterface::GetAppRunCountFunction(), 7);
    EXPECT_EQ(HardwareInterface::FontLoadFunction(u"A"), -1);
}

} // namespace
