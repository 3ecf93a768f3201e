// One pop-up's life: opening, waiting for a choice (pad, touch, back, poll function), closing,
// and its backing over the menus and over play.
#include "PopUpTestSupport.h"

#include <string>

#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using namespace PopUpTest;
using ZarvoLib::FlowManager;
using ZarvoLib::PopUp;
using ZarvoLib::PopUpManager;
using ZarvoLib::PopupMenuItem;
using ZarvoLib::PopupMenuItem2;
using ZarvoLib::View;
namespace StringId = ZarvoLib::StringId;

std::vector<std::string> gChoices;

void Record(vystl::wstring choice, void*)
{
    gChoices.emplace_back(choice.begin(), choice.end());
}

int gPolls = 0;
// Asks to close on the first call; gPolls counts how often the question was put.
bool CloseAtOnce(void*)
{
    ++gPolls;
    return true;
}

// The order matters: the touch tests pick answers by index, 0 for "quit" and 1 for "cancel".
const vystl::vector<PopupMenuItem> K_QUIT{{u"quit", StringId::MENU_YES}, {u"cancel", StringId::MENU_NO}};

class PopUpTest : public PopUpFixture {
protected:
    void SetUp() override
    {
        PopUpFixture::SetUp();
        gChoices.clear();
        gPolls = 0;
        SetString(StringId::MENU_YES, u"Yes");
        SetString(StringId::MENU_NO, u"No");
    }
    // Needs at least one pop-up on the stack, since an empty one would ask for index -1.
    PopUp* Top() { return PopUpManager::getPopUp(PopUpManager::getNumPopUps() - 1); }
    // The centre of an answer on the screen, as the last draw placed it.
    Xna::Vector2 EntryCentre(int index)
    {
        // World position plus half the size, so an entry at x 100 that is 40 wide gives 120. Step
        // at least once after spawning before asking, and let the slide end if the point has to
        // stay on the entry.
        const ZarvoLib::CGt2dFrame* entry = Top()->getBody().getMenu().GetEntryAt(index);
        return entry->getWorldBoundingBoxPosition() + entry->getWorldBoundingBoxSize() * 0.5f;
    }
};

TEST_F(PopUpTest, InputDuringTheOpeningIsIgnoredAndAChoiceOnTheFirstWaitingFrameCloses)
{
    PopUpManager::SpawnPopUp(StringId::POP_UP_WARNING, StringId::EMPTY_STRING, K_QUIT, u"cancel", u"quit",
                             &Record, nullptr);
    PopUp* popUp = Top();
    Step();
    // Pad A, pad B and a touch on the first answer are tried in turn; any of them, if it counted,
    // would have started the closing.
    Step(Xna::Input::Buttons::A);
    Step(Xna::Input::Buttons::B);
    Step(Xna::Input::Buttons::EButtons(0), {EntryCentre(0)});
    EXPECT_EQ(popUp->getState(), PopUp::E_STATE_OPENING);
    // The body slides in over 0.3 s and the backing fades in over 0.5 s, before any input counts.
    const int steps = StepUntilWaiting() + 4;
    // The four steps made by hand are counted in. At a thirtieth of a second each, fifteen steps
    // make 0.5 s, and rounding may leave the sum just short, hence sixteen.
    EXPECT_GE(steps, 15);
    EXPECT_LE(steps, 16);
    EXPECT_EQ(popUp->getBody().getPosition().Y, popUp->getCentrePosition().Y);
    EXPECT_EQ(popUp->getHighlightedItemName(), u"quit");
    Step(Xna::Input::Buttons::A);
    EXPECT_EQ(popUp->getState(), PopUp::E_STATE_CLOSING);
    EXPECT_EQ(popUp->getSelectedItemName(), u"quit");
    // 0.5 s after closing began: fifteen steps of a third of a tenth of a second fall just short.
    EXPECT_EQ(StepUntilNoPopUp(), 16);
    // A single entry shows that none of the presses made during the opening was kept and answered
    // later.
    EXPECT_EQ(gChoices, std::vector<std::string>{"quit"});
}

TEST_F(PopUpTest, BackingOutHandsTheBackIdAndATouchChoosesItsEntry)
{
    struct Case {
        const char* what;
        Xna::Input::Buttons::EButtons button;
        int touched;
        const char* choice;
    };
    // A touched index of -1 means no finger. "cancel" is reached both as the back id and as an
    // ordinary answer, so the "quit" case is the one that shows a touch picking its own entry
    // rather than backing out.
    const Case cases[] = {
        {"pad B backs out", Xna::Input::Buttons::B, -1, "cancel"},
        {"a touch on the second answer", Xna::Input::Buttons::EButtons(0), 1, "cancel"},
        {"a touch on the first answer", Xna::Input::Buttons::EButtons(0), 0, "quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the test, not for each case, so the answers are cleared here.
        gChoices.clear();
        PopUpManager::SpawnPopUp(StringId::POP_UP_WARNING, StringId::EMPTY_STRING, K_QUIT, u"cancel", u"quit",
                                 &Record, nullptr);
        StepUntilWaiting();
        std::vector<Xna::Vector2> taps;
        if (c.touched >= 0)
            taps.push_back(EntryCentre(c.touched));
        Step(c.button, taps);
        EXPECT_FALSE(ZarvoLib::InputManager::getShowRealInput()) << "the menu saw the real input only itself";
        StepUntilNoPopUp();
        EXPECT_EQ(gChoices, std::vector<std::string>{c.choice});
    }
}

// A finger that went down before the pop-up settled (on what lay under it, where one of its
// answers then showed) and comes up after answers nothing; a touch begun once it waits does.
TEST_F(PopUpTest, OnlyATouchBegunOnceThePopUpWaitsChoosesAnAnswer)
{
    enum class EDown { BeforeThePopUp, WhileItOpens, OnceItWaits };
    struct Case {
        const char* what;
        EDown down;
        bool tapAnswers;
    };
    const Case cases[] = {
        {"down before the pop-up came", EDown::BeforeThePopUp, false},
        {"down while it opened", EDown::WhileItOpens, false},
        {"down once it waits", EDown::OnceItWaits, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gChoices.clear();
        ZarvoLib::TouchInputState& touches = ZarvoLib::InputManager::mTouchInputState;
        const Xna::Vector2 elsewhere(640.0f, 400.0f);
        // This has to come before the spawn, so that the finger is already down when the pop-up
        // appears.
        if (c.down == EDown::BeforeThePopUp)
            touches.AddTouchDownPoints({elsewhere});
        PopUpManager::SpawnPopUp(StringId::POP_UP_WARNING, StringId::EMPTY_STRING, K_QUIT, u"cancel", u"quit",
                                 &Record, nullptr);
        // One step puts the pop-up into its opening before the second case's finger goes down.
        Step();
        if (c.down == EDown::WhileItOpens)
            touches.AddTouchDownPoints({elsewhere});
        StepUntilWaiting();
        Step();
        if (c.down == EDown::OnceItWaits)
            touches.AddTouchDownPoints({EntryCentre(0)});
        // The finger comes up on the first answer.
        Step(Xna::Input::Buttons::EButtons(0), {EntryCentre(0)}, true);
        // Pad B then closes the pop-up that ignored the tap. "cancel" as the one answer confirms
        // that the tap was dropped, and the stack is empty again for the next case.
        if (!c.tapAnswers) {
            EXPECT_EQ(Top()->getState(), PopUp::E_STATE_WAITING) << "the tap answered nothing";
            Step(Xna::Input::Buttons::B);
        }
        StepUntilNoPopUp();
        EXPECT_EQ(gChoices, std::vector<std::string>{c.tapAnswers ? "quit" : "cancel"});
    }
}

TEST_F(PopUpTest, APollThatAsksToCloseAtOnceStillLetsThePopUpOpenFully)
{
    PopUpManager::SpawnPopUp(StringId::POP_UP_WARNING, StringId::EMPTY_STRING, {}, {}, u"", u"", &Record,
                             &CloseAtOnce, nullptr);
    PopUp* popUp = Top();
    // The wait ends with the pop-up already closing, because the poll function is asked in the
    // same step that ends the opening.
    const int opening = StepUntilWaiting();
    EXPECT_EQ(popUp->getState(), PopUp::E_STATE_CLOSING) << "asked in the first waiting frame";
    // A count of one means the function was not asked during the opening, when its answer would
    // have come too early.
    EXPECT_EQ(gPolls, 1);
    EXPECT_GE(opening, 15);
    EXPECT_EQ(StepUntilNoPopUp(), 16);
    // The callback still runs once, though there was no answer to choose.
    EXPECT_EQ(gChoices, std::vector<std::string>{""});

    // The form without answers closes only by its poll function, and calls nobody back.
    PopUpManager::SpawnPopUp(StringId::POP_UP_WARNING, StringId::EMPTY_STRING, ZarvoLib::PopUpReplacements(),
                             &CloseAtOnce, nullptr);
    EXPECT_EQ(Top()->getBody().getMenu().getNumEntries(), 0);
    EXPECT_EQ(Top()->getBody().getWidth(), PopUp::KF_X_SIZE);
    StepUntilNoPopUp();
    // Still the one call made for the first pop-up; this form was given no callback.
    EXPECT_EQ(gChoices.size(), 1u);
}

TEST_F(PopUpTest, TheBackingIsDarkerOverTheMenusThanOverPlayAndPlayShiftsThePopUp)
{
    struct Case {
        const char* what;
        FlowManager::EScreenState screen;
        unsigned char alpha;
        Xna::Vector2 centre;
        Xna::Vector2 offset;
    };
    // Alpha is out of 255, so 229 covers about 90 percent and 127 about half. Over play the centre
    // differs and the pop-up's own position is also offset by 70 in Y, so the two are checked
    // separately.
    const Case cases[] = {
        {"over the menus", FlowManager::E_SCREEN_SETTINGS, 229, {575.0f, 384.0f}, {0.0f, 0.0f}},
        {"over play", FlowManager::E_SCREEN_WORLD, 127, {640.0f, 360.0f}, {0.0f, 70.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowManager::SnapToScreen(c.screen);
        Step();
        // This form takes its texts directly instead of by string id, and names the highlighted
        // answer by index 0, so pad A gives "fine".
        const vystl::vector<PopupMenuItem2> items{{u"Fine", u"fine"}};
        PopUpManager::SpawnPopUp(u"Title", u"Body", items, u"", 0, &Record, nullptr, true);
        PopUp* popUp = Top();
        EXPECT_EQ(popUp->getBody().getWidth(), PopUp::KF_X_SIZE_WIDE);
        EXPECT_EQ(popUp->getBacking().getColour().A, 0) << "transparent before the fade-in";
        StepUntilWaiting();
        EXPECT_EQ(popUp->getBacking().getColour().A, c.alpha);
        EXPECT_EQ(popUp->getCentrePosition().X, c.centre.X);
        EXPECT_EQ(popUp->getCentrePosition().Y, c.centre.Y);
        EXPECT_EQ(popUp->getPosition().X, c.offset.X);
        EXPECT_EQ(popUp->getPosition().Y, c.offset.Y);
        Step(Xna::Input::Buttons::A);
        StepUntilNoPopUp();
        // Answers add up over the passes of this loop, so the newest is read.
        EXPECT_EQ(gChoices.back(), "fine");
    }
}

} // namespace
