/*
 * Runs the keyboard object against a fake platform: the fixture installs lambdas in the four
 * virtual-keyboard hooks, and they read and write the one global gPlatform. An accepted show moves
 * its status to 0 and a hide moves it back to -1, while a test sets 1 or 2 itself to play the
 * user's finish. The call log and the callback counter then tell what the object did in each
 * Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XnaCustom/OnscreenKeyboard.h"
#include "XnaHardware/HardwareInterface.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;

// The platform side: a status the test sets, and what the keyboard object asked for.
struct Platform {
    int status = -1;
    vystl::wstring text;
    // When true, the show hook logs the call but leaves status at -1.
    bool refuse = false;
    std::vector<std::string> calls;
    vystl::wstring title, description;
    bool firstFlag = false, secondFlag = false;
    int maximum = 0;
};
// Global because the hook lambdas capture nothing.
Platform gPlatform;

class OnscreenKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops what the previous test left, as the global outlives each fixture.
        gPlatform = Platform();
        HardwareInterface::GetVirtualKeyboardStateFunction = [] { return gPlatform.status; };
        HardwareInterface::ShowVirtualKeyboardFunction = [](int player, const vystl::wstring& title,
                                                            const vystl::wstring& description, bool first,
                                                            bool second, int maximum) {
            gPlatform.calls.push_back("show " + std::to_string(player));
            gPlatform.title = title;
            gPlatform.description = description;
            gPlatform.firstFlag = first;
            gPlatform.secondFlag = second;
            gPlatform.maximum = maximum;
            if (gPlatform.refuse)
                return false;
            gPlatform.status = 0;
            return true;
        };
        HardwareInterface::HideVirtualKeyboardFunction = [] {
            gPlatform.calls.push_back("hide");
            gPlatform.status = -1;
        };
        HardwareInterface::GetVirtualKeyboardTextFunction = [] { return gPlatform.text; };
        // Each change of the enabled flag adds one to miChanges.
        mKeyboard.setChangeCallback([](void* count) { ++*static_cast<int*>(count); }, &miChanges);
    }
    void TearDown() override
    {
        // The hooks are shared statics, so they must not stay set after the test.
        HardwareInterface::GetVirtualKeyboardStateFunction = nullptr;
        HardwareInterface::ShowVirtualKeyboardFunction = nullptr;
        HardwareInterface::HideVirtualKeyboardFunction = nullptr;
        HardwareInterface::GetVirtualKeyboardTextFunction = nullptr;
    }

    OSKB::OnscreenKeyboard mKeyboard;
    int miChanges = 0;
};

TEST_F(OnscreenKeyboardTest, EnablingCallsTheCallbackOncePerChange)
{
    mKeyboard.setEnabled(true);
    mKeyboard.setEnabled(true);
    EXPECT_EQ(miChanges, 1);
    EXPECT_TRUE(mKeyboard.getVisible());
    mKeyboard.setEnabled(false);
    EXPECT_EQ(miChanges, 2);
}

TEST_F(OnscreenKeyboardTest, FinishedEntryReplacesTheTextHidesAndDisables)
{
    mKeyboard.setText(u"Guest");
    mKeyboard.setMaxCharacters(12);
    mKeyboard.setEntryBoxType(OSKB::OnscreenKeyboard::EEntryBoxType(2));
    mKeyboard.Update();
    EXPECT_TRUE(gPlatform.calls.empty()) << "nothing is asked while disabled";

    mKeyboard.setEnabled(true);
    mKeyboard.Update();
    ASSERT_EQ(gPlatform.calls, (std::vector<std::string>{"show 0"}));
    EXPECT_EQ(gPlatform.title, u"Please enter player name");
    EXPECT_EQ(gPlatform.description, u"Guest");
    EXPECT_FALSE(gPlatform.firstFlag);
    EXPECT_TRUE(gPlatform.secondFlag);
    EXPECT_EQ(gPlatform.maximum, 12);
    // Still -1: the status was read before the show hook moved it to 0.
    EXPECT_EQ(mKeyboard.getExitState(), -1);

    mKeyboard.Update();
    EXPECT_EQ(mKeyboard.getExitState(), 0) << "showing: nothing happens";
    EXPECT_EQ(gPlatform.calls.size(), 1u);

    gPlatform.status = 1;
    gPlatform.text = u"Ada";
    mKeyboard.Update();
    EXPECT_EQ(mKeyboard.getExitState(), 1);
    EXPECT_EQ(mKeyboard.getText(), u"Ada");
    EXPECT_FALSE(mKeyboard.getEnabled());
    // One change from setEnabled, one from the finish.
    EXPECT_EQ(miChanges, 2);
    EXPECT_EQ(gPlatform.calls.back(), "hide");
}

TEST_F(OnscreenKeyboardTest, CancelledEntryKeepsTheTextAndAnAlreadyDisabledObjectOnlyHides)
{
    mKeyboard.setText(u"Guest");
    mKeyboard.setEnabled(true);
    // Set before the first Update, so show is never called and the log holds only hides.
    gPlatform.status = 2;
    mKeyboard.Update();
    EXPECT_EQ(mKeyboard.getText(), u"Guest");
    EXPECT_FALSE(mKeyboard.getEnabled());
    EXPECT_EQ(miChanges, 2);

    // The first hide put the status back to -1, so the finish must be set again; the object is
    // disabled by now, so it hides without calling the callback.
    gPlatform.status = 2;
    mKeyboard.Update();
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"hide", "hide"}));
    EXPECT_EQ(miChanges, 2);
}

TEST_F(OnscreenKeyboardTest, ARefusedRequestIsRepeatedEveryUpdate)
{
    gPlatform.refuse = true;
    mKeyboard.setEnabled(true);
    mKeyboard.Update();
    mKeyboard.Update();
    mKeyboard.Update();
    // Status stays -1 and the object stays enabled, so three updates make three requests.
    EXPECT_EQ(gPlatform.calls.size(), 3u);
    EXPECT_TRUE(mKeyboard.getEnabled());
}

} // namespace
