// The sign-in menu and its entries on the widgets' test bench (the test font is 10 pixels a
// character at height 16): the entries' looks (masked passwords, red and green check boxes, the
// profile count against "/ 270", the 20-pixel separator), the list's stacking and scroll range,
// the slide in with the list running back to its top before input, the help line that follows
// the current entry, the lookups by id, and the on-screen keyboard's stand-in typing into edit
// boxes through the keyboard object the host drives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CSVirtualKeyboard/VirtualKeyboardManager.h"
#include "TestSupport/OutputCapture.h"
#include "TestSupport/TestStrings.h"
#include "WidgetTestSupport.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibPopUps/PopUpBodyBacking.h"
#include "SignInCheckBoxMenuEntry.h"
#include "SignInEditBoxMenuEntry.h"
#include "ZarvoLibScreens/SignInMenu.h"
#include "SignInProfileMenuEntry.h"
#include "SignInSeparatorMenuEntry.h"
#include "TickerLayers.h"

namespace {

using namespace ZarvoLib;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using Vector2 = Microsoft::Xna::Framework::Vector2;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

constexpr float K_STEP = 1.0f / 30.0f;

// The stand-in keyboard the hooks reach, as the host binds them to its manager.
CS::VirtualKeyboardManager* gKeyboard = nullptr;

class SignInMenuTest : public WidgetTest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        Fonts::mVySSanConItaFont = mFont.Get();
        WidgetTest::AddCells(&mSheet, K_CELLS);
        UIImageDictionary::maImagePaths.insert({u"profile_button", u"UI/ios_style/PROFILE_BUTTON"});
        UIImageDictionary::maImagePaths.insert({u"checkbox_tick", u"UI/ios_style/TICK"});
        UIImageDictionary::maImagePaths.insert({u"ios_vignette", u"UI/ios_style/VIGNETTE"});
        mStrings.Put(StringId::SIGN_IN_TOS_ACCEPT, u"Accept");
        gKeyboard = &mManager;
        HI::ShowVirtualKeyboardFunction = [](int player, const vystl::wstring& title,
                                             const vystl::wstring& description, bool first, bool second,
                                             int maximum) {
            return gKeyboard->Show(player, title.c_str(), description.c_str(), first, second, maximum);
        };
        HI::HideVirtualKeyboardFunction = [] { gKeyboard->Hide(); };
        HI::GetVirtualKeyboardStateFunction = [] { return gKeyboard->GetStatus(); };
        HI::GetVirtualKeyboardTextFunction = [] { return vystl::wstring(gKeyboard->GetResultText()); };
        View::mOnscreenKeyboard = &mKeyboard;
        View::SetGameTimestep(K_STEP);
        mMenu.Construct();
    }
    void TearDown() override
    {
        mMenu.RemoveFromTree();
        mMenu.Destruct();
        View::mOnscreenKeyboard = nullptr;
        HI::ShowVirtualKeyboardFunction = nullptr;
        HI::HideVirtualKeyboardFunction = nullptr;
        HI::GetVirtualKeyboardStateFunction = nullptr;
        HI::GetVirtualKeyboardTextFunction = nullptr;
        gKeyboard = nullptr;
        Fonts::mVySSanConItaFont = nullptr;
        mStrings.Restore();
        WidgetFixture::TearDown();
    }
    // Frames until the menu rests (at most 3 s); the number of frames taken.
    int UpdateUntilIdle(bool allowInput = false)
    {
        vystl::wstring selected, current;
        int frames = 0;
        do {
            mMenu.Update(selected, current, allowInput);
            ++frames;
        } while (!mMenu.getIsIdle() && frames < 90);
        return frames;
    }
    // One host update: the game's frame, then the keyboard object.
    vystl::wstring Frame(bool allowInput = true)
    {
        vystl::wstring selected, current;
        mMenu.Update(selected, current, allowInput);
        mKeyboard.Update();
        return selected;
    }
    static SignInEditBoxMenuEntry* EditBox(SignInMenu& menu, int index)
    {
        return dynamic_cast<SignInEditBoxMenuEntry*>(menu.GetEntryAt(index));
    }

    // The profile tile 400 x 140 and the tick 48 x 48; the fades and the pop-up pieces draw nothing
    // here.
    static constexpr WidgetTest::SheetCell K_CELLS[] = {
        {u"UI/ios_style/PROFILE_BUTTON", 400, 140},
        {u"UI/ios_style/TICK", 48, 48},
        {u"UI/ios_style/VIGNETTE", 32, 32},
    };
    TestSupport::TestStrings mStrings;
    CS::VirtualKeyboardManager mManager;
    OSKB::OnscreenKeyboard mKeyboard;
    SignInMenu mMenu;
};

TEST_F(SignInMenuTest, AnEditBoxShowsItsTextAsTypedOrOneXPerCharacterForAPassword)
{
    const struct {
        int type;
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {1, u"abc", u"XXX"},
        {1, u"", u""},
        {0, u"Zo\u00eb 7", u"Zo\u00eb 7"},
        {2, u"player@example.test", u"player@example.test"},
    };
    for (const auto& c : cases) {
        SignInEditBoxMenuEntry box(StringId::SIGN_IN_CREATE_PASSWORD, u"Password", 3, c.text,
                                   StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_PASSWORD,
                                   static_cast<OSKB::OnscreenKeyboard::EEntryBoxType>(c.type), 16);
        EXPECT_EQ(box.getTicker().getFirstCopy().getText(), c.shown) << c.type;
        EXPECT_EQ(box.getEnteredText(), c.text) << "the menu reads the text itself";
        EXPECT_EQ(box.getHeight(), 40.0f + 28.0f) << "the caption and the entered text";
        EXPECT_EQ(box.getType(), BaseMenuEntry::E_SIGN_IN_EDIT_BOX);
        box.Destruct();
    }
}

TEST_F(SignInMenuTest, ACheckBoxTurnsFromRedToGreenWithItsTickWhenChosen)
{
    mMenu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_ACCEPT, u"accept", false);
    auto* box = dynamic_cast<SignInCheckBoxMenuEntry*>(mMenu.GetEntryAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getButton().mMidImage.getImageTexture(), Cell(u"UI/ios_style/RED_BUTTON_MID"));
    EXPECT_FALSE(box->getTick().getVisible());
    EXPECT_EQ(box->getCaptionText().getText(), u"Accept") << "the localised caption beside the box";
    EXPECT_GE(box->getButton().getInnerSize().X, 48.0f) << "at least as wide as the tick";

    vystl::wstring selection = u"stale";
    mMenu.EntrySelected(selection);
    EXPECT_TRUE(selection.empty()) << "a check box is never reported as chosen";
    EXPECT_TRUE(mMenu.GetCheckBoxIsTrue(u"accept"));
    EXPECT_EQ(box->getButton().mMidImage.getImageTexture(), Cell(u"UI/ios_style/CONTINUE_MID")) << "green";
    EXPECT_TRUE(box->getTick().getVisible());
    mMenu.EntrySelected(selection);
    EXPECT_FALSE(mMenu.GetCheckBoxIsTrue(u"accept"));
    EXPECT_FALSE(box->getTick().getVisible());
}

TEST_F(SignInMenuTest, AProfileCountEndsFivePixelsLeftOfOutOf270AndKeepsItsSign)
{
    for (int count : {12, 270, -3}) {
        SignInProfileMenuEntry entry(vystl::wstring(u"ANN"), count, u"1_25.SAV", 0);
        const CGt2dObjectText& number = entry.getCountText();
        const std::string digits = std::to_string(count);
        EXPECT_EQ(number.getText(), vystl::wstring(digits.begin(), digits.end()));
        EXPECT_FLOAT_EQ(number.getTopLeft().X + number.getBoundingBoxSize().X,
                        entry.getOutOfText().getTopLeft().X - 5.0f)
            << count;
        EXPECT_EQ(entry.getOutOfText().getText(), u"/ 270");
        EXPECT_EQ(entry.getNameText().getText(), u"ANN");
        EXPECT_EQ(entry.getHeight(), 140.0f) << "the tile's height";
        entry.Destruct();
    }
}

TEST_F(SignInMenuTest, TheSeparatorIsTwentyHighWhateverItsWidthAndPullsTheNextEntryUp)
{
    for (float width : {0.0f, 300.0f, 2000.0f}) {
        SignInSeparatorMenuEntry separator(u"separator", 0);
        separator.setInnerSize(Vector2(width, 75.0f));
        EXPECT_EQ(separator.getHeight(), 20.0f) << width;
        EXPECT_FALSE(separator.getSelectable());
        separator.setSelectable(true);
        EXPECT_FALSE(separator.getSelectable());
        separator.Destruct();
    }
    mMenu.AddEntry(StringId::SIGN_IN_TOS_VIEW_TOS, u"tos");
    const float afterFirst = mMenu.getEntriesHeight();
    mMenu.AddSeparatorEntry(u"separator");
    mMenu.AddEntry(StringId::SIGN_IN_TOS_VIEW_PRIVACY, u"privacy_policy");
    EXPECT_FLOAT_EQ(mMenu.GetEntryAt(1)->getPosition().Y, afterFirst - 9.0f) << "the separator moves up by 9";
    EXPECT_FLOAT_EQ(mMenu.GetEntryAt(2)->getPosition().Y, afterFirst + 9.0f)
        << "9 below where the separator would have started";
    // Pad movement skips the separator.
    ASSERT_TRUE(mMenu.MoveDown());
    EXPECT_EQ(mMenu.getHighlightIndex(), 2);
}

// A list whose bottom stays within 580 does not scroll: the menu goes from sliding in straight to
// resting. A longer one starts scrolled 15 past its end and runs back to its top at 300 pixels a
// second, taking no input until it is there.
TEST_F(SignInMenuTest, OnlyAListTallerThanThePanelScrollsAndItRunsBackToItsTopBeforeInput)
{
    // The options frame sits at 16 below the texts; each plain entry is 64 high with a gap of 9.
    mMenu.SetMode(SignInMenu::E_MODE_TITLE_ONLY);
    const float top = mMenu.getOptionsFrame().getPosition().Y;
    int fitting = 0;
    while (top + (fitting + 1) * 73.0f + 73.0f <= 580.0f)
        ++fitting;
    for (int i = 0; i < fitting; ++i)
        mMenu.AddEntry(StringId::MENU_OK, vystl::wstring(1, char16_t(u'a' + i)));
    EXPECT_FALSE(mMenu.getIsScrollable()) << fitting << " entries fit";
    mMenu.AnimateIn();
    EXPECT_EQ(mMenu.getContentFrame().getPosition().Y, 0.0f);
    UpdateUntilIdle();
    EXPECT_EQ(mMenu.getMenuState(), SignInMenu::E_MENU_STATE_IDLE);

    mMenu.AddEntry(StringId::MENU_OK, u"one more");
    ASSERT_TRUE(mMenu.getIsScrollable());
    const float minimum = mMenu.getScroller().getMinPosition();
    EXPECT_FLOAT_EQ(minimum, 580.0f - (top + (fitting + 1) * 73.0f + 73.0f));
    mMenu.AnimateIn();
    EXPECT_FLOAT_EQ(mMenu.getContentFrame().getPosition().Y, minimum - 15.0f);
    const int inFrames = UpdateUntilIdle();
    (void)inFrames;
    // Back at the settling state's start: replay to count its frames exactly.
    mMenu.AnimateIn();
    vystl::wstring selected, current;
    while (mMenu.getMenuState() == SignInMenu::E_MENU_STATE_ANIMATING_IN)
        mMenu.Update(selected, current, true);
    ASSERT_EQ(mMenu.getMenuState(), SignInMenu::E_MENU_STATE_SETTLING_LIST);
    const float start = mMenu.getContentFrame().getPosition().Y;
    mMenu.Update(selected, current, true);
    EXPECT_NEAR(mMenu.getContentFrame().getPosition().Y - start, 300.0f * K_STEP, 1e-3f);
    // A tap on the first entry meanwhile chooses nothing.
    Tap({mMenu.GetEntryAt(0)->getWorldTopLeft() + Vector2(5.0f, 5.0f)});
    mMenu.Update(selected, current, true);
    EXPECT_TRUE(selected.empty());
    int frames = 2;
    while (mMenu.getMenuState() == SignInMenu::E_MENU_STATE_SETTLING_LIST && frames < 300) {
        mMenu.Update(selected, current, true);
        ++frames;
    }
    EXPECT_EQ(mMenu.getContentFrame().getPosition().Y, 0.0f);
    EXPECT_EQ(frames, static_cast<int>(std::ceil(-start / (300.0f * K_STEP) - 1e-4f)));
}

TEST_F(SignInMenuTest, TheTopFadeLeavesTheTitleWholeAtRestAndComesInAsTheListScrollsUnderIt)
{
    mMenu.SetMode(SignInMenu::E_MODE_FULL);
    for (int i = 0; i < 12; ++i)
        mMenu.AddEntry(StringId::MENU_OK, vystl::wstring(1, char16_t(u'a' + i)));
    ASSERT_TRUE(mMenu.getIsScrollable());
    // The fade lies over the title's top: the title starts inside it.
    const float fadeTop = mMenu.getTopFade().getPosition().Y;
    const float title = mMenu.getTitleText().getPosition().Y;
    ASSERT_GT(title, fadeTop);
    ASSERT_LT(title, fadeTop + mMenu.getTopFade().getInnerSize().Y);

    // Animating in, the list starts scrolled to its end: the fade is whole; settled at its top, the
    // fade is gone and the title shows whole.
    mMenu.AnimateIn();
    vystl::wstring selected, current;
    mMenu.Update(selected, current, true);
    EXPECT_EQ(mMenu.getTopFade().getAlpha(), 1.0f);
    UpdateUntilIdle();
    ASSERT_EQ(mMenu.getContentFrame().getPosition().Y, 0.0f);
    EXPECT_EQ(mMenu.getTopFade().getAlpha(), 0.0f);

    // Settling back up, the fade follows the scroll: 15 pixels from the top, half of its 30.
    mMenu.AnimateIn();
    while (mMenu.getMenuState() != SignInMenu::E_MENU_STATE_IDLE &&
           mMenu.getContentFrame().getPosition().Y < -15.0f)
        mMenu.Update(selected, current, true);
    const float y = mMenu.getContentFrame().getPosition().Y;
    // Alphas are kept in steps of 1/255.
    EXPECT_NEAR(mMenu.getTopFade().getAlpha(), -y / 30.0f, 1.0f / 255.0f);
    EXPECT_GT(mMenu.getTopFade().getAlpha(), 0.0f);
    EXPECT_LE(mMenu.getTopFade().getAlpha(), 0.5f);
}

// The fades above the list draw uncut: no ticker's clip frame lies on their layer.
TEST_F(SignInMenuTest, EachTickersClipFrameCutsOnlyItsOwnTextAndTheFadesDrawUncut)
{
    enum EKind { E_EDIT, E_PLAIN, E_SEPARATOR, E_CHECK };
    const struct {
        const char* name;
        std::vector<EKind> entries;
    } cases[] = {
        {"the create-account form", {E_EDIT, E_EDIT, E_EDIT, E_SEPARATOR, E_PLAIN, E_PLAIN}},
        {"an edit box after other entries", {E_SEPARATOR, E_CHECK, E_EDIT, E_PLAIN, E_EDIT}},
        {"a lone edit box", {E_EDIT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mMenu.RemoveFromTree();
        mMenu.Destruct();
        mMenu.Construct();
        mMenu.SetMode(SignInMenu::E_MODE_TITLE_ONLY);
        int index = 0;
        for (EKind kind : c.entries) {
            const vystl::wstring id(1, char16_t(u'a' + index++));
            if (kind == E_EDIT)
                mMenu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_EMAIL, id, u"player@example.test",
                                      StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_EMAIL,
                                      SignInEditBoxMenuEntry::KE_ENTRY_BOX_EMAIL, 256);
            else if (kind == E_PLAIN)
                mMenu.AddEntry(StringId::MENU_OK, id);
            else if (kind == E_SEPARATOR)
                mMenu.AddSeparatorEntry(id);
            else
                mMenu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_ACCEPT, id, true);
        }
        CGt2dFrame root;
        root.AddChild(&mMenu, 10);
        EXPECT_GT(SignInTest::ExpectEachTickerClipsOnlyItsOwnText(root, mMenu), 0);
        mMenu.RemoveFromTree();
    }
}

TEST_F(SignInMenuTest, WithoutBackingThePanelSlidesInOffCentreAndRestsThere)
{
    mMenu.SetMode(SignInMenu::E_MODE_NO_BACKING);
    mMenu.AnimateIn();
    const float x = View::getIOSWidth() * 0.5f + 65.0f;
    vystl::wstring selected, current;
    for (int i = 0; i < 10; ++i) {
        mMenu.Update(selected, current, false);
        EXPECT_FLOAT_EQ(mMenu.getPosition().X, x);
    }
    UpdateUntilIdle();
    EXPECT_FLOAT_EQ(mMenu.getPosition().X, x);
    EXPECT_FLOAT_EQ(mMenu.getPosition().Y, View::getIOSHeight() * 0.5f + 166.0f);
    EXPECT_EQ(mMenu.getBottomFade().getPosition().Y, 508.0f);
    EXPECT_FALSE(mMenu.getBacking()->getVisible());
    // The busy mode shows the indicator on a backing just tall enough for it.
    mMenu.SetMode(SignInMenu::E_MODE_BUSY);
    EXPECT_TRUE(mMenu.getBacking()->getVisible());
    EXPECT_FALSE(mMenu.getTitleText().getVisible());
    EXPECT_FLOAT_EQ(mMenu.getInnerSize().Y, mMenu.getServerIndicator().getInnerSize().Y + 70.0f);
}

TEST_F(SignInMenuTest, TheHeadingSubTextFollowsTheCurrentEntrysHelpLine)
{
    mMenu.SetHeading(StringId::SIGN_IN_TOS_ACCEPT_TITLE, StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_TOS);
    mMenu.AddEntry(StringId::SIGN_IN_TOS_VIEW_TOS, u"tos");
    mMenu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_ACCEPT, u"accept", false);
    mMenu.SetEntryHeadingSubTitle(u"accept", StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_ACCEPT);
    mMenu.AnimateIn();
    UpdateUntilIdle();
    EXPECT_EQ(mMenu.getHeadingSubText().getStringID(), StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_TOS)
        << "the default";
    ASSERT_TRUE(mMenu.MoveDown());
    Frame(false);
    EXPECT_EQ(mMenu.getHeadingSubText().getStringID(), StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_ACCEPT);
    // The one-argument heading empties the sub-text until the idle menu sets the help line.
    mMenu.SetHeading(StringId::SIGN_IN_HEADING);
    EXPECT_EQ(mMenu.getHeadingSubText().getStringID(), StringId::EMPTY_STRING);
}

TEST_F(SignInMenuTest, LookupsByIdTakeTheFirstEntryOfTheRightKindAndSelectabilityEveryEntry)
{
    mMenu.AddEntry(StringId::BUTTONPROMPT_CONTINUE, u"continue");
    mMenu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_ACCEPT, u"accept", true);
    mMenu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_ACCEPT, u"accept", false);
    mMenu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_EMAIL, u"Email", u"a@b.test",
                          StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_EMAIL,
                          SignInEditBoxMenuEntry::KE_ENTRY_BOX_EMAIL, 256);
    mMenu.AddEntry(StringId::BUTTONPROMPT_CONTINUE, u"continue");
    EXPECT_TRUE(mMenu.GetCheckBoxIsTrue(u"accept")) << "the first";
    EXPECT_EQ(mMenu.GetEnteredText(u"Email"), u"a@b.test");
    EXPECT_FALSE(mMenu.GetCheckBoxIsTrue(u"continue")) << "no check box";
    EXPECT_EQ(mMenu.GetEnteredText(u"accept"), u"") << "no edit box";
    EXPECT_FALSE(mMenu.GetCheckBoxIsTrue(u"missing"));
    mMenu.SetCheckBoxTrue(u"continue", true);
    mMenu.SetCheckBoxTrue(u"missing", true);
    mMenu.SetCheckBoxTrue(u"accept", false);
    EXPECT_FALSE(mMenu.GetCheckBoxIsTrue(u"accept"));
    mMenu.SetIsSelectable(u"continue", false);
    EXPECT_FALSE(mMenu.GetEntryAt(0)->getSelectable());
    EXPECT_FALSE(mMenu.GetEntryAt(4)->getSelectable());
    EXPECT_FALSE(mMenu.GetEntryAt(0)->getVisible()) << "an unselectable entry hides";
    EXPECT_FALSE(mMenu.GetEntryAt(4)->getVisible());
    // The stack keeps its places.
    EXPECT_GT(mMenu.GetEntryAt(4)->getPosition().Y, mMenu.GetEntryAt(3)->getPosition().Y);
}

// The keyboard stand-in types into the current edit box through the keyboard object the host
// updates after every frame; a cancelled entry keeps the text; the maximum goes to the keyboard.
TEST_F(SignInMenuTest, TheStandInKeyboardWritesTheTypedTextIntoTheCurrentEditBox)
{
    mMenu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_EMAIL, u"Email", u"",
                          StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_EMAIL,
                          SignInEditBoxMenuEntry::KE_ENTRY_BOX_EMAIL, 256);
    mMenu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_PASSWORD, u"Password", u"",
                          StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_PASSWORD,
                          SignInEditBoxMenuEntry::KE_ENTRY_BOX_PASSWORD, 16);
    mStrings.Put(StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_PASSWORD, u"Your password");
    mMenu.AnimateIn();
    UpdateUntilIdle();
    ASSERT_TRUE(mMenu.MoveDown());
    vystl::wstring selection;
    mMenu.EntrySelected(selection);
    EXPECT_TRUE(selection.empty()) << "an edit box is never reported as chosen";
    EXPECT_TRUE(mKeyboard.getEnabled());
    Frame();
    ASSERT_EQ(mManager.GetStatus(), CS::VirtualKeyboardManager::KI_STATUS_SHOWING);
    EXPECT_EQ(std::u16string(mManager.GetTitle()), u"Your password");
    ASSERT_TRUE(mManager.Finish(u"abcdefghijklmnopqrstuvwxyz"));
    Frame();
    EXPECT_FALSE(mKeyboard.getEnabled());
    EXPECT_EQ(mMenu.GetEnteredText(u"Password"), u"abcdefghijklmnop") << "cut to 16 by the keyboard";
    EXPECT_EQ(EditBox(mMenu, 1)->getTicker().getFirstCopy().getText(), vystl::wstring(16, u'X'));
    EXPECT_EQ(mMenu.GetEnteredText(u"Email"), u"") << "only the current box";
    EXPECT_EQ(mManager.GetStatus(), CS::VirtualKeyboardManager::KI_STATUS_HIDDEN) << "hidden again";

    // Opened again and cancelled: the text stays; the keyboard started from it.
    mMenu.EntrySelected(selection);
    Frame();
    EXPECT_EQ(std::u16string(mManager.GetDescription()), u"abcdefghijklmnop");
    ASSERT_TRUE(mManager.Cancel());
    Frame();
    EXPECT_EQ(mMenu.GetEnteredText(u"Password"), u"abcdefghijklmnop");
    EXPECT_FALSE(mKeyboard.getEnabled());

    // The e-mail box through a tap on it.
    ASSERT_TRUE(mMenu.MoveUp());
    mMenu.EntrySelected(selection);
    Frame();
    ASSERT_TRUE(mManager.Finish(u"player@example.test"));
    Frame();
    EXPECT_EQ(mMenu.GetEnteredText(u"Email"), u"player@example.test");
    EXPECT_EQ(EditBox(mMenu, 0)->getTicker().getFirstCopy().getText(), u"player@example.test");
}

} // namespace

namespace {

// Everything printed while a password is typed, shown, read back and the menu torn down: the
// password itself is never among it.
TEST_F(SignInMenuTest, ATypedPasswordNeverReachesALog)
{
    constexpr char16_t K_SECRET[] = u"Hunter-two-9";
    TestSupport::OutputCapture capture;
    mMenu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_PASSWORD, u"Password", u"",
                          StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_PASSWORD,
                          SignInEditBoxMenuEntry::KE_ENTRY_BOX_PASSWORD, 16);
    mMenu.AnimateIn();
    UpdateUntilIdle();
    vystl::wstring selection;
    mMenu.EntrySelected(selection);
    Frame();
    ASSERT_TRUE(mManager.Finish(K_SECRET));
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(mMenu.GetEnteredText(u"Password"), K_SECRET);
    EXPECT_EQ(EditBox(mMenu, 0)->getTicker().getFirstCopy().getText(), vystl::wstring(12, u'X'));
    mMenu.RemoveAllEntries();
    const std::string captured = capture.take();
    EXPECT_EQ(captured.find("Hunter-two-9"), std::string::npos);
    EXPECT_EQ(captured.find("H\0u\0n\0t", 0, 7), std::string::npos) << "nor as UTF-16";
}

} // namespace
