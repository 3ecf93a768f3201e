// The pop-up menu's answers as buttons: their layouts and looks, the gesture icons and the button
// prompt, and the choices by pad buttons, touches (seen while the screens below are blocked) and
// gestures. The buttons' pieces are the widget bench's cells (ends 20 x 64, middles 10 x 64) and
// the captions the test font (50 pixels a character at the buttons' height of 80, at which a button
// sizes itself before it draws its caption at the answers' 60).
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "XnaInput/GamePadState.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibMenus/PopUpMenu.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

// The answers' caption height: the buttons' 80 at scale 1, times the small-text 0.75 of both looks.
constexpr float KF_CAPTION_HEIGHT = 60.0f;
constexpr float KF_CHARACTER = 50.0f;
// A button is its caption plus the caption margin wide, and as high as its end piece.
constexpr float KF_BUTTON_HEIGHT = 64.0f;

// The two vectors are equal in both components.
testing::AssertionResult Same(const Xna::Vector2& a, const Xna::Vector2& b)
{
    // The comparison is exact, with no tolerance, so expected values should be ones that floats
    // reach without rounding. A failure prints both vectors.
    if (a.X == b.X && a.Y == b.Y)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << a.X << ", " << a.Y << ") is not (" << b.X << ", " << b.Y << ")";
}

// With the margin this gives 210 for three characters and 160 for two, the widths the layout tests
// rely on.
float ButtonWidth(int characters)
{
    return static_cast<float>(characters) * KF_CHARACTER + Button::KF_CAPTION_MARGIN;
}

class PopUpMenuTest : public WidgetTest::WidgetFixture {
protected:
    // Real input is switched off after the base set-up, so the tests start in the state in which
    // screens see no touches and the menu has to reach them by itself.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        InputManager::setShowRealInput(false);
    }
    void TearDown() override
    {
        // Pad, gesture state and the text for "yes" are static and outlive the fixture. Anything a
        // test changes there is put back here, or it would leak into the next test.
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        InputManager::mNaturalInputState = NaturalInputState();
        LanguageManager::Strings[StringId::MENU_YES].mText = mSavedYes;
        WidgetFixture::TearDown();
    }
    // The cast is unchecked: the index must name an existing entry, and the menu must hold pop-up
    // entries, which the first test confirms through getType.
    static PopUpMenuEntry* Entry(PopUpMenu& menu, int i)
    {
        return static_cast<PopUpMenuEntry*>(menu.GetEntryAt(i));
    }
    static void Press(Xna::Input::Buttons::EButtons button)
    {
        // The whole pad state is replaced, so a second Press also lets go of the first button. The
        // button then stays down over any number of updates until the next Press or TearDown.
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(button));
        InputManager::maPadState[0] = pad;
    }

    CGt2dFrame mParent;
    // Read when the fixture is constructed, which is before any test body can overwrite the text,
    // so TearDown has the unchanged value to restore.
    vystl::wstring mSavedYes = LanguageManager::Strings[StringId::MENU_YES].mText;
};

TEST_F(PopUpMenuTest, EachAnswerIsACaptionedButtonWithTheHighlightedOrPlainLook)
{
    // The language table's text is replaced by a known one, so that the expected width does not
    // depend on the loaded language: three characters make 210.
    LanguageManager::Strings[StringId::MENU_YES].mText = u"Yes";
    PopUpMenu menu;
    menu.setWidth(600.0f);
    // One answer takes its caption from the language table and the other from literal text; both
    // must end up as the same kind of button.
    menu.AddEntry(StringId::MENU_YES, u"yes");
    menu.AddEntry(u"No", u"no");
    // The id passed here decides the looks: the entry it names gets the highlighted style and the
    // other the plain one.
    menu.ArrangeItems(u"no");

    struct Case {
        int index;
        const char16_t* caption;
        int style;
        const char16_t* endCell;
    };
    const Case cases[] = {
        {0, u"Yes", PopUpMenuEntry::KI_STYLE_PLAIN, u"UI/ios_style/RED_BUTTON_END"},
        {1, u"No", PopUpMenuEntry::KI_STYLE_HIGHLIGHTED, u"UI/ios_style/CONTINUE_END"},
    };
    for (const Case& c : cases) {
        const PopUpMenuEntry& entry = *Entry(menu, c.index);
        const Button& button = entry.getButton();
        EXPECT_EQ(entry.getType(), BaseMenuEntry::E_TYPE_POP_UP);
        EXPECT_EQ(button.mText.getText(), c.caption) << c.index;
        EXPECT_EQ(button.mText.getTextHeight(), KF_CAPTION_HEIGHT) << c.index;
        EXPECT_EQ(entry.getStyle(), c.style) << c.index;
        EXPECT_EQ(button.mEndImage.getImageTexture(), Cell(c.endCell)) << "the style's look " << c.index;
        EXPECT_TRUE(button.mSheen.getVisible()) << c.index;
        // The entry is exactly as large as its button, whose caption sets its width.
        const float width = ButtonWidth(static_cast<int>(vystl::wstring(c.caption).size()));
        EXPECT_FLOAT_EQ(button.getInnerSize().X, width) << c.index;
        EXPECT_TRUE(Same(entry.getInnerSize(), button.getInnerSize())) << c.index;
        EXPECT_EQ(entry.getHeight(), KF_BUTTON_HEIGHT) << c.index;
        EXPECT_EQ(entry.getGesture(), NaturalInputState::E_GESTURE_NONE) << c.index;
    }

    // The caption shows only on the button: the entry's own text stays empty and hidden.
    mParent.AddChild(&menu, 0);
    // The reference stays usable after RemoveChild, since leaving the tree detaches the button but
    // keeps the entry in the menu. The last read through it comes before Destruct.
    const PopUpMenuEntry& first = *Entry(menu, 0);
    EXPECT_EQ(first.getButton().getParentFrame(), &first);
    EXPECT_EQ(first.getGestureIcon().getParentFrame(), &first);
    mParent.RemoveChild(&menu);
    EXPECT_EQ(first.getButton().getParentFrame(), nullptr);
    menu.Destruct();
}

TEST_F(PopUpMenuTest, OneAnswerIsCentredSeveralSitSideBySideOrStacked)
{
    PopUpMenu one;
    one.AddEntry(u"Alone", u"a");
    one.ArrangeItems(u"not it");
    // A lone answer hangs by its centre from the middle of the menu, 15 below the menu's own
    // position. No width is set here, so the placing does not depend on one.
    EXPECT_TRUE(Same(Entry(one, 0)->getPosition(), Xna::Vector2(0.0f, 15.0f)));
    EXPECT_TRUE(Same(Entry(one, 0)->getHandle(), Xna::Vector2(0.5f, 0.5f)));
    EXPECT_EQ(Entry(one, 0)->getStyle(), PopUpMenuEntry::KI_STYLE_HIGHLIGHTED) << "whatever id is passed";

    // "Yes" and "No" are 210 and 160 wide, under half of 600.
    PopUpMenu wide;
    wide.setWidth(600.0f);
    wide.AddEntry(u"Yes", u"yes");
    wide.AddEntry(u"No", u"no");
    wide.ArrangeItems(u"no");
    // Each answer hangs by its outer edge from the end of the 600 wide menu. "Yes" therefore runs
    // from -300 to -90 and "No" from 140 to 300, leaving a gap between them.
    EXPECT_TRUE(Same(Entry(wide, 0)->getPosition(), Xna::Vector2(-300.0f, 15.0f)));
    EXPECT_TRUE(Same(Entry(wide, 0)->getHandle(), Xna::Vector2(0.0f, 0.5f)));
    EXPECT_TRUE(Same(Entry(wide, 1)->getPosition(), Xna::Vector2(300.0f, 15.0f)));
    EXPECT_TRUE(Same(Entry(wide, 1)->getHandle(), Xna::Vector2(1.0f, 0.5f)));
    EXPECT_EQ(Entry(wide, 0)->getStyle(), PopUpMenuEntry::KI_STYLE_PLAIN);
    EXPECT_EQ(Entry(wide, 1)->getStyle(), PopUpMenuEntry::KI_STYLE_HIGHLIGHTED);

    // "Keep playing" is 660 wide, more than half of 400 and more than the whole width: both answers
    // stack, each button limited to the menu's width, 10 pixels apart beyond the heights above.
    PopUpMenu narrow;
    narrow.setWidth(400.0f);
    narrow.AddEntry(u"Keep playing", u"keep");
    narrow.AddEntry(u"Quit", u"quit");
    narrow.ArrangeItems(u"quit");
    // This guards the premise: if the caption fitted into 400 by nature, the width limit checked
    // below would prove nothing.
    ASSERT_GT(ButtonWidth(12), 400.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Entry(narrow, i)->getPosition().X, 0.0f) << i;
        EXPECT_TRUE(Same(Entry(narrow, i)->getHandle(), Xna::Vector2(0.5f, 0.5f))) << i;
        EXPECT_LE(Entry(narrow, i)->getButton().getInnerSize().X, 400.0f) << i;
        EXPECT_TRUE(Same(Entry(narrow, i)->getInnerSize(), Entry(narrow, i)->getButton().getInnerSize()))
            << i;
    }
    // The limit is met by lowering the caption's text height, not by cutting the text. The four
    // characters of "Quit" need 4 * 50 + 60 = 260, so that button is left alone.
    EXPECT_LT(Entry(narrow, 0)->getButton().mText.getTextHeight(), KF_CAPTION_HEIGHT) << "the caption shrank";
    EXPECT_FLOAT_EQ(Entry(narrow, 1)->getInnerSize().X, ButtonWidth(4)) << "a short caption keeps its width";
    EXPECT_EQ(Entry(narrow, 0)->getPosition().Y, 15.0f);
    // The second answer stands at 15 + 64 + 10 = 89. The full button height counts although the
    // first caption shrank, because the end piece sets the height.
    EXPECT_EQ(Entry(narrow, 1)->getPosition().Y, 15.0f + KF_BUTTON_HEIGHT + 10.0f);
    EXPECT_EQ(Entry(narrow, 0)->getStyle(), PopUpMenuEntry::KI_STYLE_PLAIN);
    EXPECT_EQ(Entry(narrow, 1)->getStyle(), PopUpMenuEntry::KI_STYLE_HIGHLIGHTED);
}

TEST_F(PopUpMenuTest, GestureIconsShowOnlyWhileAMotionDeviceIsConnected)
{
    PopUpMenu menu;
    menu.AddEntry(StringId::MENU_YES, u"jump", NaturalInputState::E_GESTURE_JUMP);
    menu.AddEntry(StringId::MENU_NO, u"none");
    // This value takes the place of a gesture and gives the entry an icon that reports itself as
    // still.
    menu.AddEntry(StringId::MENU_OK, u"still", PopUpMenuEntry::KE_GESTURE_STILL_ICON);
    mParent.AddChild(&menu, 0);
    // These references are held across several updates, so Update has to change the icons in place
    // and must not make new ones.
    const MotionGestureIcon& jump = Entry(menu, 0)->getGestureIcon();
    const MotionGestureIcon& still = Entry(menu, 2)->getGestureIcon();
    EXPECT_EQ(jump.getImage().getImageTexture(), Cell(MotionGestureIcon::K_PLACEHOLDER));
    EXPECT_FALSE(jump.getIsStill());
    EXPECT_TRUE(still.getIsStill());
    // 40 pixels right of the entry's own text, which is empty and sits at the entry's corner.
    EXPECT_TRUE(Same(jump.getPosition(), Xna::Vector2(PopUpMenuEntry::KF_ICON_GAP, 0.0f)));

    vystl::wstring selected, highlighted;
    // Update sets the visibility from the connection each time it runs, so a device that comes or
    // goes shows its effect at the next update and not before.
    menu.Update(selected, highlighted, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Entry(menu, i)->getGestureIcon().getVisible()) << "no device: hidden " << i;

    // Only the entries 0 and 2 are looked at while connected; entry 1 was added without a gesture.
    InputManager::mNaturalInputState.SetConnected(true);
    menu.Update(selected, highlighted, true);
    EXPECT_TRUE(jump.getVisible());
    EXPECT_TRUE(still.getVisible());
    EXPECT_TRUE(Same(jump.getPosition(), Xna::Vector2(PopUpMenuEntry::KF_ICON_GAP, 0.0f)));
    InputManager::mNaturalInputState.SetConnected(false);
    menu.Update(selected, highlighted, true);
    EXPECT_FALSE(still.getVisible()) << "a still icon hides with the device too";
    mParent.RemoveChild(&menu);
    menu.Destruct();
}

TEST_F(PopUpMenuTest, TheButtonPromptStandsBesideTheHighlightedAnswerUnlessItsGestureCanBeMade)
{
    PopUpMenu menu;
    menu.setWidth(600.0f);
    menu.AddEntry(StringId::MENU_YES, u"yes", NaturalInputState::E_GESTURE_HANDS_ABOVE_HEAD);
    menu.AddEntry(StringId::MENU_NO, u"no");
    menu.ArrangeItems(u"yes");
    menu.HighlightId(u"yes");

    struct Case {
        bool connected;
        const char16_t* highlighted;
        bool shown;
    };
    // Without a device the prompt is needed even for an answer that has a gesture. With one, "yes"
    // can be chosen by its gesture and the prompt goes, while "no" has none and keeps it.
    const Case cases[] = {
        {false, u"yes", true},
        {true, u"yes", false},
        {true, u"no", true},
    };
    for (const Case& c : cases) {
        InputManager::mNaturalInputState.SetConnected(c.connected);
        menu.HighlightId(c.highlighted);
        menu.UpdateButtonPrompt();
        EXPECT_EQ(menu.getButtonPrompt().getVisible(), c.shown)
            << c.connected << " " << TestSupport::Narrow(c.highlighted);
        const PopUpMenuEntry& entry = *static_cast<PopUpMenuEntry*>(menu.GetEntry(c.highlighted));
        // The place is derived from the entry's own size because these captions come from the
        // language table. It is checked in the hidden case too, so the prompt is moved whether or
        // not it shows.
        EXPECT_TRUE(Same(menu.getButtonPrompt().getPosition(),
                         Xna::Vector2(entry.getPosition().X + entry.getInnerSize().X * 0.5f + 30.0f, 15.0f)));
    }
    // The menu's own update hides it again.
    vystl::wstring selected, highlighted;
    // The order in a frame matters for a caller: UpdateButtonPrompt has to come after Update, or
    // the prompt it has just shown is hidden again.
    menu.Update(selected, highlighted, true);
    EXPECT_FALSE(menu.getButtonPrompt().getVisible());
}

TEST_F(PopUpMenuTest, PadButtonsChooseTheHighlightedAnswerOrTheBackId)
{
    PopUpMenu menu;
    menu.AddEntry(u"Yes", u"yes");
    menu.AddEntry(u"No", u"no");
    menu.HighlightId(u"no");
    menu.HighlightId(u"nobody");
    EXPECT_EQ(menu.getHighlightIndex(), 1) << "an unknown id leaves the highlight";
    // The result starts with a leftover value, so the empty string after the first update proves
    // that Update clears it when nothing is chosen.
    vystl::wstring selected = u"stale", highlighted;

    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"");
    EXPECT_EQ(highlighted, u"no");
    Press(Xna::Input::Buttons::B);
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"") << "no back id: B does nothing";
    // B is still held from the Press above, so setting the back id is all that changes between the
    // two updates, and a held button is enough to choose.
    menu.SetBackID(u"yes");
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"yes");
    // With input not allowed the choice is cleared although B is still down, but the highlighted
    // id is still reported.
    menu.Update(selected, highlighted, false);
    EXPECT_EQ(selected, u"") << "input not allowed";
    EXPECT_EQ(highlighted, u"no");
    // A takes the place of B in the pad state, so the back id cannot compete and the highlighted
    // "no" is chosen.
    Press(Xna::Input::Buttons::A);
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"no");
    EXPECT_FALSE(InputManager::getShowRealInput()) << "the real input is off again after the menu's update";
}

TEST_F(PopUpMenuTest, ATouchOnAnAnswerChoosesItWhileTheScreensBelowAreBlocked)
{
    PopUpMenu menu;
    menu.setWidth(800.0f);
    menu.AddEntry(u"First", u"first");
    menu.AddEntry(u"Second", u"second");
    menu.ArrangeItems(u"first");
    // Half the width of 800 to the right of 640 gives the right answer's edge at 1040, and 300
    // plus the answers' offset of 15 gives the line y 315.
    menu.setPosition(Xna::Vector2(640.0f, 300.0f));
    mParent.AddChild(&menu, 0);
    // The world boxes read below depend on the parents' positions, so the menu is placed and added
    // before the tree is synced.
    mParent.Sync();
    // The right answer hangs from x 1040 and is 360 wide, centred on y 315.
    const Xna::Vector2 centre(1040.0f - ButtonWidth(6) * 0.5f, 315.0f);
    const CGt2dFrame* second = menu.GetEntryAt(1);
    // The target is checked before the tap, so that a wrong layout fails here and is not mistaken
    // for a touch that was missed. Six characters are 360 wide, which puts the centre at 1040 -
    // 180 = 860.
    EXPECT_TRUE(
        Same(second->getWorldBoundingBoxPosition() + second->getWorldBoundingBoxSize() * 0.5f, centre));
    // A tap: a touch that went down and came up.
    InputManager::mTouchInputState.AddTouchDownPoints({centre});
    // The screens' count stays at zero because real input is off, yet the update below finds this
    // tap: the menu lets the real input through for the length of its own update.
    InputManager::mTouchInputState.AddTouchPoints({centre});
    EXPECT_EQ(InputManager::mTouchInputState.GetNumTouchPoints(), 0) << "hidden from the screens";
    vystl::wstring selected, highlighted;
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"second");
    EXPECT_EQ(highlighted, u"second");
    EXPECT_EQ(menu.getHighlightIndex(), 1);

    // "First" covers x 240 to 550 and "Second" x 680 to 1040, both between y 283 and 347, so a
    // touch at (5, 5) is far from either.
    InputManager::mTouchInputState.AddTouchDownPoints({Xna::Vector2(5.0f, 5.0f)});
    InputManager::mTouchInputState.AddTouchPoints({Xna::Vector2(5.0f, 5.0f)});
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"") << "a touch that misses every answer";
    // The touch state is static as well, and this fixture's TearDown has no line for it, so the
    // test empties both lists itself.
    InputManager::mTouchInputState.AddTouchDownPoints({});
    InputManager::mTouchInputState.AddTouchPoints({});
    mParent.RemoveChild(&menu);
    menu.Destruct();
}

TEST_F(PopUpMenuTest, AGestureChoosesTheLastAnswerBoundToIt)
{
    PopUpMenu menu;
    menu.AddEntry(StringId::MENU_YES, u"jump1", NaturalInputState::E_GESTURE_JUMP);
    menu.AddEntry(StringId::MENU_NO, u"arms", NaturalInputState::E_GESTURE_HANDS_ABOVE_HEAD);
    menu.AddEntry(StringId::MENU_OK, u"jump2", NaturalInputState::E_GESTURE_JUMP);
    vystl::wstring selected, highlighted;
    // The first flag makes the jump and the fifth the raised hands. Both jump entries match, and
    // the later one, "jump2", wins over "jump1".
    InputManager::mNaturalInputState.SetButtonStates(true, false, false, false, false, false, false, false);
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"jump2");
    // The jump flag is dropped in the same call, so only the gesture of "arms" is left to match,
    // although that entry stands between the two others.
    InputManager::mNaturalInputState.SetButtonStates(false, false, false, false, true, false, false, false);
    menu.Update(selected, highlighted, true);
    EXPECT_EQ(selected, u"arms");
}

} // namespace
