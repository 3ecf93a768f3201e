// The pop-up menu's layouts and choices: pad buttons, touches (seen while the screens below are
// blocked) and gestures.
#include <gtest/gtest.h>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "XnaInput/GamePadState.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibMenus/PopUpMenu.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

class PopUpMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        Fonts::m2dHelveticaStdMedCn = mFont.Get();
        InputManager::setShowRealInput(false);
    }
    void TearDown() override
    {
        Fonts::m2dHelveticaStdMedCn = nullptr;
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        InputManager::mTouchInputState.AddTouchPoints({});
        InputManager::mNaturalInputState = NaturalInputState();
    }
    PopUpMenuEntry* Entry(PopUpMenu& menu, int i) { return static_cast<PopUpMenuEntry*>(menu.GetEntryAt(i)); }
    static void Press(Xna::Input::Buttons::EButtons button)
    {
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(button));
        InputManager::maPadState[0] = pad;
    }

    TestSupport::Gt2dTestHooks mHooks;
    TestSupport::TextTestFont mFont;
    CGt2dFrame mParent;
};

TEST_F(PopUpMenuTest, OneAnswerIsCentredSeveralSitSideBySideOrStacked)
{
    PopUpMenu one;
    one.AddEntry(u"Alone", u"a");
    one.ArrangeItems(u"not it");
    EXPECT_EQ(Entry(one, 0)->getPosition().Y, 15.0f);
    EXPECT_EQ(Entry(one, 0)->getHandle().X, 0.5f);
    EXPECT_EQ(Entry(one, 0)->getStyle(), PopUpMenuEntry::KI_STYLE_HIGHLIGHTED) << "whatever id is passed";

    PopUpMenu wide;
    wide.setWidth(600.0f);
    wide.AddEntry(u"Yes", u"yes");
    wide.AddEntry(u"No", u"no");
    wide.ArrangeItems(u"no");
    EXPECT_EQ(Entry(wide, 0)->getPosition().X, -300.0f);
    EXPECT_EQ(Entry(wide, 0)->getHandle().X, 0.0f);
    EXPECT_EQ(Entry(wide, 1)->getPosition().X, 300.0f);
    EXPECT_EQ(Entry(wide, 1)->getHandle().X, 1.0f);
    EXPECT_EQ(Entry(wide, 0)->getStyle(), PopUpMenuEntry::KI_STYLE_PLAIN);
    EXPECT_EQ(Entry(wide, 1)->getStyle(), PopUpMenuEntry::KI_STYLE_HIGHLIGHTED);

    PopUpMenu narrow;
    narrow.setWidth(100.0f);
    narrow.AddEntry(u"Keep playing", u"keep");
    narrow.AddEntry(u"Quit", u"quit");
    narrow.ArrangeItems(u"quit");
    EXPECT_EQ(Entry(narrow, 0)->getPosition().X, 0.0f);
    EXPECT_EQ(Entry(narrow, 0)->getPosition().Y, 15.0f);
    EXPECT_EQ(Entry(narrow, 1)->getPosition().Y, 15.0f + Entry(narrow, 0)->getHeight() + 10.0f);
    EXPECT_GT(Entry(narrow, 0)->getHeight(), 0.0f);
}

TEST_F(PopUpMenuTest, PadButtonsChooseTheHighlightedAnswerOrTheBackId)
{
    PopUpMenu menu;
    menu.AddEntry(u"Yes", u"yes");
    menu.AddEntry(u"No", u"no");
    menu.HighlightId(u"no");
    menu.HighlightId(u"nobody");
    EXPECT_EQ(menu.getHighlightIndex(), 1) << "an unknown id leaves the highlight";
    vystl::wstring selected = u"stale", highlighted;

    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"");
    EXPECT_EQ(highlighted, u"no");
    Press(Xna::Input::Buttons::B);
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"") << "no back id: B does nothing";
    menu.SetBackID(u"yes");
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"yes");
    menu.Update(selected, highlighted, false);
    EXPECT_EQ(selected, u"") << "input not allowed";
    EXPECT_EQ(highlighted, u"no");
    Press(Xna::Input::Buttons::A);
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"no");
    EXPECT_FALSE(InputManager::getShowRealInput()) << "the real input is off again after the menu's update";
}

TEST_F(PopUpMenuTest, ATouchOnAnAnswerChoosesItWhileTheScreensBelowAreBlocked)
{
    PopUpMenu menu;
    menu.AddEntry(u"First", u"first");
    menu.AddEntry(u"Second", u"second");
    menu.ArrangeItems(u"first");
    menu.setPosition(Xna::Vector2(640.0f, 300.0f));
    mParent.AddChild(&menu, 0);
    mParent.Sync();
    const CGt2dFrame* second = menu.GetEntryAt(1);
    const Xna::Vector2 centre =
        second->getWorldBoundingBoxPosition() + second->getWorldBoundingBoxSize() * 0.5f;
    InputManager::mTouchInputState.AddTouchPoints({centre});
    EXPECT_EQ(InputManager::mTouchInputState.GetNumTouchPoints(), 0) << "hidden from the screens";
    vystl::wstring selected, highlighted;
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"second");
    EXPECT_EQ(highlighted, u"second");
    EXPECT_EQ(menu.getHighlightIndex(), 1);

    InputManager::mTouchInputState.AddTouchPoints({Xna::Vector2(5.0f, 5.0f)});
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"") << "a touch that misses every answer";
    mParent.RemoveChild(&menu);
}

TEST_F(PopUpMenuTest, AGestureChoosesTheLastAnswerBoundToIt)
{
    PopUpMenu menu;
    menu.AddEntry(StringId::MENU_YES, u"jump1", NaturalInputState::E_GESTURE_JUMP);
    menu.AddEntry(StringId::MENU_NO, u"arms", NaturalInputState::E_GESTURE_HANDS_ABOVE_HEAD);
    menu.AddEntry(StringId::MENU_OK, u"jump2", NaturalInputState::E_GESTURE_JUMP);
    vystl::wstring selected, highlighted;
    InputManager::mNaturalInputState.SetButtonStates(true, false, false, false, false, false, false, false);
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"jump2");
    InputManager::mNaturalInputState.SetButtonStates(false, false, false, false, true, false, false, false);
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"arms");
}

} // namespace
