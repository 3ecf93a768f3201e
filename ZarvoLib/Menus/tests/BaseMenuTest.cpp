// The list menu base: pad movement with key repeat and its ends, entries that cannot be selected,
// choices by pad and touch through the real input state, and the two report strings.
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "ZarvoLibMenus/BaseMenu.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using Audio = ZarvoLib::AudioDictionary;
using namespace ZarvoLib;

// A 100 x 40 entry that counts its highlight calls.
class TestEntry : public BaseMenuEntry {
public:
    // With entries 50 pixels apart, the height of 40 leaves a 10-pixel strip between them; the
    // second entry covers y 50 to 90.
    TestEntry(const vystl::wstring& id, bool selectable) : BaseMenuEntry(id, E_TYPE_POP_UP)
    {
        setSelectable(selectable);
        setInnerSize(Xna::Vector2(100.0f, 40.0f));
    }
    void PlayHighlight() override { ++miHighlights; }
    int miHighlights = 0;
};

class TestMenu : public BaseMenu {
public:
    using BaseMenu::Highlight;
    // Entries 50 pixels apart down the menu.
    void Add(const vystl::wstring& id, bool selectable = true)
    {
        TestEntry* entry = new TestEntry(id, selectable);
        // The count is read before the entry is added, so it is the new entry's index: the third
        // one lands at y 100.
        entry->setPosition(Xna::Vector2(0.0f, 50.0f * static_cast<float>(getNumEntries())));
        AddEntry(entry);
    }
    // Counting the two calls lets a test tell a chosen entry (miOut) from the back button
    // (miAllOut).
    void AnimateAllOut() override { ++miAllOut; }
    void AnimateOut() override { ++miOut; }
    int miAllOut = 0;
    int miOut = 0;
};

class BaseMenuTest : public WidgetTest::WidgetFixture {
protected:
    // The pad states and sounds are static and outlive the fixture, so a button left pressed here
    // would reach the next test.
    void TearDown() override
    {
        ClearSounds();
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        WidgetFixture::TearDown();
    }
    // Called before an update, so that MoveSound afterwards reports only what that update started.
    static void ClearSounds()
    {
        AudioMixer::DestroyInstance(View::mMenuMove);
        AudioMixer::DestroyInstance(View::mMenuNavigate);
        AudioMixer::UpdateRemoveOldInstances();
    }
    // E_AUDIO_COUNT stands for no sound in the expectations below.
    static Audio::EAudio MoveSound()
    {
        return View::mMenuMove ? View::mMenuMove->getAudio() : Audio::E_AUDIO_COUNT;
    }
    // Player one's pad for the next update, the last one's state becoming the previous state.
    static void Pad(bool up, bool down,
                    Xna::Input::Buttons::EButtons buttons = Xna::Input::Buttons::EButtons(0))
    {
        namespace State = Xna::Input::ButtonState;
        // Shifts the states by one frame. Updates without a Pad call in between see the same pair
        // of states, so a button that was newly pressed still looks newly pressed.
        InputManager::maPreviousPadState[0] = InputManager::maPadState[0];
        Xna::Input::GamePadState pad;
        pad.setDPad(Xna::Input::GamePadDPad(up ? State::Pressed : State::Released,
                                            down ? State::Pressed : State::Released, State::Released,
                                            State::Released));
        pad.setButtons(Xna::Input::GamePadButtons(buttons));
        InputManager::maPadState[0] = pad;
    }
    void Update(bool allowMovement = true, bool allowInput = true)
    {
        mMenu.Update(mSelected, mHighlighted, allowMovement, allowInput);
    }

    TestMenu mMenu;
    // Filled with a text no menu uses, so a test notices when an update fails to overwrite it.
    vystl::wstring mSelected = u"stale";
    vystl::wstring mHighlighted = u"stale";
};

TEST_F(BaseMenuTest, HoldingDownMovesAtThePressAfterFourTenthsThenEveryTenth)
{
    // Twenty entries, a to t, are more than the six moves expected, so the end of the list cannot
    // cut the repeat short.
    for (int i = 0; i < 20; ++i)
        mMenu.Add(vystl::wstring(1, static_cast<char16_t>(u'a' + i)));
    View::SetGameTimestep(0.03f);
    std::vector<int> moves;
    for (int frame = 1; frame <= 30; ++frame) {
        const int before = mMenu.getHighlightIndex();
        Pad(false, true);
        Update();
        if (mMenu.getHighlightIndex() != before)
            moves.push_back(frame);
    }
    // 0.03 s a frame: at the press, past 0.4 s (frame 14), then past every 0.1 s (4 frames).
    EXPECT_EQ(moves, (std::vector<int>{1, 14, 18, 22, 26, 30}));
    EXPECT_EQ(MoveSound(), Audio::E_AUDIO_MENU_DOWN);
    // Six moves from index 0 end at index 6, the entry g.
    EXPECT_EQ(mHighlighted, u"g");
}

TEST_F(BaseMenuTest, TheHighlightStopsAtBothEndsWithoutWrapping)
{
    mMenu.Add(u"first");
    mMenu.Add(u"middle");
    mMenu.Add(u"last");
    struct Row {
        bool up;
        int index;
        Audio::EAudio sound;
    };
    // The rows run in order on one menu, each starting from the index the row before left. A press
    // against an end keeps the index and makes no sound.
    const Row rows[] = {
        {true, 0, Audio::E_AUDIO_COUNT},      {false, 1, Audio::E_AUDIO_MENU_DOWN},
        {false, 2, Audio::E_AUDIO_MENU_DOWN}, {false, 2, Audio::E_AUDIO_COUNT},
        {true, 1, Audio::E_AUDIO_MENU_UP},
    };
    for (const Row& row : rows) {
        ClearSounds();
        // An update with the pad released makes each row a new press and not a held direction.
        Pad(false, false);
        Update();
        Pad(row.up, !row.up);
        Update();
        EXPECT_EQ(mMenu.getHighlightIndex(), row.index);
        EXPECT_EQ(MoveSound(), row.sound);
    }
}

TEST_F(BaseMenuTest, AnEntryThatCannotBeSelectedLosesTheHighlightOnTheFirstUpdate)
{
    struct Row {
        std::vector<bool> selectable;
        int start;
        int index;
        Audio::EAudio sound;
    };
    const Row rows[] = {
        {{false, true, true}, 0, 1, Audio::E_AUDIO_MENU_DOWN},
        {{true, true, false}, 2, 1, Audio::E_AUDIO_MENU_UP}, // nothing below: upwards
        {{false, false}, 0, 0, Audio::E_AUDIO_COUNT}, // none selectable: it stays
    };
    for (const Row& row : rows) {
        // A new menu for each row, so no highlight carries over.
        TestMenu menu;
        for (size_t i = 0; i < row.selectable.size(); ++i)
            menu.Add(vystl::wstring(1, static_cast<char16_t>(u'a' + i)), row.selectable[i]);
        menu.Highlight(row.start);
        // Cleared after Highlight, so only the sound of the update itself is compared.
        ClearSounds();
        // Movement and input are both off, so a change of index can only be the menu leaving an
        // entry that cannot be selected.
        menu.Update(mSelected, mHighlighted, false, false);
        EXPECT_EQ(menu.getHighlightIndex(), row.index);
        EXPECT_EQ(MoveSound(), row.sound);
        EXPECT_EQ(mHighlighted, vystl::wstring(1, static_cast<char16_t>(u'a' + row.index)));
    }
}

TEST_F(BaseMenuTest, PadButtonsChooseOnlyWhileInputIsAllowed)
{
    mMenu.Add(u"play");
    mMenu.Add(u"options");
    Pad(false, false, Xna::Input::Buttons::A);
    Update(true, false);
    EXPECT_EQ(mSelected, u"") << "input not allowed";
    EXPECT_EQ(mHighlighted, u"play") << "the highlight string is still filled";
    // The pad is unchanged since the last call and A still counts as a press. Choosing needs input
    // to be allowed but not movement.
    Update(false, true);
    EXPECT_EQ(mSelected, u"play");
    EXPECT_EQ(mMenu.miOut, 1);
    EXPECT_EQ(LastMenuSound(), Audio::E_AUDIO_BUTTON_PRESS_ACCEPT);

    Pad(false, false, Xna::Input::Buttons::B);
    Update();
    EXPECT_EQ(mSelected, u"") << "no back id: B does nothing";
    mMenu.SetBackID(u"back");
    // Again the same pad state: only the back id is new, so it alone makes B work.
    Update();
    EXPECT_EQ(mSelected, u"back");
    EXPECT_EQ(mMenu.miAllOut, 1);

    // B is still pressed from above. Without entries there is no highlighted id, so that string
    // comes back empty.
    TestMenu empty;
    empty.SetBackID(u"back");
    empty.Update(mSelected, mHighlighted, true);
    EXPECT_EQ(mSelected, u"back") << "an empty menu still honours the back button";
    EXPECT_EQ(mHighlighted, u"");
    EXPECT_EQ(empty.miAllOut, 1);
}

TEST_F(BaseMenuTest, ATouchHighlightsAndChoosesTheEntryItLiesIn)
{
    mMenu.Add(u"play");
    mMenu.Add(u"locked", false);
    mMenu.Add(u"quit");
    CGt2dFrame parent;
    parent.AddChild(&mMenu, 0);
    // Brings the world bounds up to date, which the touch is compared with.
    parent.Sync();

    // Lies in the second entry, which covers x 0 to 100 and y 50 to 90.
    Tap({Xna::Vector2(50.0f, 70.0f)});
    Update(true, false);
    EXPECT_EQ(mSelected, u"") << "input not allowed";
    EXPECT_EQ(mMenu.getHighlightIndex(), 0);
    Update(true, true);
    EXPECT_EQ(mSelected, u"locked") << "the touch ignores the selectable flag";
    EXPECT_EQ(mHighlighted, u"locked");
    EXPECT_EQ(MoveSound(), Audio::E_AUDIO_MENU_DOWN);
    EXPECT_EQ(LastMenuSound(), Audio::E_AUDIO_BUTTON_PRESS_ACCEPT);

    // The same height but to the right of every entry.
    Tap({Xna::Vector2(300.0f, 70.0f)});
    Update(false, true);
    EXPECT_EQ(mSelected, u"") << "a touch that misses every entry";
    EXPECT_EQ(mMenu.getHighlightIndex(), 2) << "only the move off the entry that cannot be selected";
    // The parent is local to this test while the menu belongs to the fixture and outlives it, so
    // they are separated first.
    parent.RemoveChild(&mMenu);
}

TEST_F(BaseMenuTest, DestructDeletesTheEntriesAndResetsTheHighlight)
{
    mMenu.Add(u"a");
    mMenu.Add(u"b");
    // Moves off index 0, so that the reset after Destruct can be seen.
    mMenu.Highlight(1);
    EXPECT_EQ(mMenu.GetEntry(u"b"), mMenu.GetEntryAt(1));
    EXPECT_EQ(mMenu.GetEntry(u"c"), nullptr);
    mMenu.Destruct();
    EXPECT_EQ(mMenu.getNumEntries(), 0);
    EXPECT_EQ(mMenu.getHighlightIndex(), 0);
    mMenu.Add(u"c");
    // The test never calls Highlight on this entry, so the one call counted comes from adding it
    // to an empty menu. The cast holds because Add creates nothing but TestEntry objects.
    EXPECT_EQ(static_cast<TestEntry*>(mMenu.GetEntryAt(0))->miHighlights, 1)
        << "the first entry is highlighted";
}

} // namespace
