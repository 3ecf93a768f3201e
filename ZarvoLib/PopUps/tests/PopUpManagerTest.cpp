// The pop-up stack stepped inside the game view: what is shown, the pause and the input filter
// around it, the callbacks, the pending error code and a full stack.
#include "PopUpTestSupport.h"

#include <string>

#include "TestSupport/RecordingHooks.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using namespace PopUpTest;
using ZarvoLib::PopUp;
using ZarvoLib::PopUpManager;
using ZarvoLib::PopupMenuItem;
using ZarvoLib::SimSpeedManager;
using ZarvoLib::View;
namespace StringId = ZarvoLib::StringId;

const vystl::vector<PopupMenuItem> K_OK{{u"ok", StringId::MENU_OK}};

// What Record saw during its last call. The defaults are the opposite of what the release test
// expects, so a callback that never ran fails those checks.
struct Seen {
    std::vector<std::string> choices;
    bool realInput = false;
    bool active = true;
    float speed = 0.0f;
};
Seen gSeen;

// Joins the answer and the user data, so "ok" with data 2 becomes "ok@2" and tells which pop-up
// answered. Input, active flag and speed are sampled here because a check made after the step
// could not tell whether they changed before or after the callback.
void Record(vystl::wstring choice, void* userData)
{
    std::string seen(choice.begin(), choice.end());
    seen.push_back('@');
    seen.append(std::to_string(reinterpret_cast<uintptr_t>(userData)));
    gSeen.choices.push_back(seen);
    gSeen.realInput = ZarvoLib::InputManager::getShowRealInput();
    gSeen.active = PopUpManager::getPopUpActive();
    gSeen.speed = SimSpeedManager::GetSimulationSpeed();
}

void* Data(uintptr_t n)
{
    return reinterpret_cast<void*>(n);
}

// "ok" is both the answer for backing out and the highlighted one, so pad A gives "ok" and n alone
// tells the pop-ups apart.
void Spawn(uintptr_t n)
{
    PopUpManager::SpawnPopUp(StringId::POP_UP_WARNING, StringId::EMPTY_STRING, K_OK, u"ok", u"ok", &Record,
                             Data(n));
}

bool InScene(PopUp* popUp)
{
    return popUp->getParentFrame() == View::m2DScene;
}

class PopUpManagerTest : public PopUpFixture {
protected:
    void SetUp() override
    {
        PopUpFixture::SetUp();
        // gSeen outlives a single test, so answers left by an earlier one would otherwise upset
        // the exact comparisons.
        gSeen = Seen();
    }
};

TEST_F(PopUpManagerTest, TwoSpawnedInOneFrameShowTheSecondAndTheFirstReturnsAsItWas)
{
    EXPECT_FALSE(PopUpManager::getPopUpActive());
    Spawn(1);
    Spawn(2);
    ASSERT_EQ(PopUpManager::getNumPopUps(), 2);
    PopUp* first = PopUpManager::getPopUp(0);
    PopUp* second = PopUpManager::getPopUp(1);
    EXPECT_FALSE(InScene(first));
    EXPECT_TRUE(InScene(second));
    EXPECT_EQ(first->getBody().getParentFrame(), nullptr) << "the covered pop-up is out of the tree";

    const auto firstBodyPosition = first->getBody().getPosition();
    StepUntilWaiting();
    EXPECT_EQ(first->getState(), PopUp::E_STATE_OPENING) << "a covered pop-up stands still";
    EXPECT_EQ(first->getBody().getPosition().Y, firstBodyPosition.Y);
    Step(Xna::Input::Buttons::A);
    // The loop ends on the step that drops the count to one. The limit of 100 turns a pop-up that
    // never closes into a failed check instead of a hang.
    int steps = 0;
    while (PopUpManager::getNumPopUps() == 2 && ++steps < 100)
        Step();
    EXPECT_EQ(gSeen.choices, std::vector<std::string>{"ok@2"});
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_EQ(PopUpManager::getPopUp(0), first);
    EXPECT_TRUE(InScene(first));
    EXPECT_EQ(first->getBody().getParentFrame(), first);
    EXPECT_EQ(first->getState(), PopUp::E_STATE_OPENING);
    EXPECT_EQ(first->getBody().getPosition().Y, firstBodyPosition.Y) << "it resumes where it was covered";
    Step();
    EXPECT_LT(first->getBody().getPosition().Y, firstBodyPosition.Y) << "and slides on";
}

TEST_F(PopUpManagerTest, FinishingTheLastPopUpReleasesThePauseAndTheInputBeforeItsCallback)
{
    EXPECT_TRUE(ZarvoLib::InputManager::getShowRealInput());
    Spawn(7);
    EXPECT_TRUE(PopUpManager::getPopUpActive());
    EXPECT_FALSE(ZarvoLib::InputManager::getShowRealInput());
    EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 0.0f);
    EXPECT_EQ(SimSpeedManager::GetSimulationSpeedReason(), SimSpeedManager::E_SIM_SPEED_POP_UP);
    StepUntilWaiting();
    EXPECT_TRUE(View::getIsPaused());
    // The press starts the closing and no more: the pop-up stays active, and Record does not run
    // until the closing ends.
    Step(Xna::Input::Buttons::A);
    EXPECT_TRUE(PopUpManager::getPopUpActive()) << "closing takes 0.5 s";
    EXPECT_TRUE(gSeen.choices.empty());
    StepUntilNoPopUp();
    EXPECT_EQ(gSeen.choices, std::vector<std::string>{"ok@7"});
    // These three values were stored inside the callback, so they show that input, active flag and
    // speed were already restored when it ran.
    EXPECT_TRUE(gSeen.realInput);
    EXPECT_FALSE(gSeen.active);
    EXPECT_EQ(gSeen.speed, 1.0f);
    EXPECT_TRUE(ZarvoLib::InputManager::getShowRealInput());
}

TEST_F(PopUpManagerTest, ErrorCodesAreWrittenLeastSignificantDigitFirst)
{
    struct Case {
        int code;
        const char* text;
    };
    // 0x1A2B padded to eight digits is 00001A2B, which reads backwards as B2A10000. Negative codes
    // go by their bit pattern, so -1 gives eight Fs and the sign bit alone puts its 8 last. The
    // cast is needed because 0x80000000 does not fit an int inside braces.
    const Case cases[] = {{0x1A2B, "B2A10000"},     {0, "00000000"},
                          {-1, "FFFFFFFF"},         {0x10, "01000000"},
                          {0x7FFFFFFF, "FFFFFFF7"}, {static_cast<int>(0x80000000u), "00000008"}};
    for (const Case& c : cases) {
        const vystl::wstring text = PopUpManager::ConvertIntToHexString(c.code);
        EXPECT_EQ(std::string(text.begin(), text.end()), c.text) << c.code;
    }
}

TEST_F(PopUpManagerTest, AnErrorCodeShowsOnTheNextPopUpOnlyAndDrawsWithALoadedFont)
{
    SetString(StringId::POPUP_SERVER_NOT_AVAILABLE_ERROR_CODE, u"Code {0}");
    ZarvoLib::Fonts::mVySSanConRegFont = nullptr;
    PopUpManager::SetErrorCode(0x1234);
    PopUpManager::SetErrorCode(0x1A2B);
    Spawn(1);
    // A reference into the first pop-up, so the check after the second spawn reads the line's
    // current parent and not that of a copy.
    const ZarvoLib::CGt2dObjectText& line = PopUpManager::getPopUp(0)->getBody().getErrorCode();
    EXPECT_EQ(line.getText(), u"Code B2A10000") << "the later code replaced the earlier one";
    EXPECT_EQ(line.getParentFrame(), View::m2DScene);
    EXPECT_EQ(line.getLayer(), 64);
    EXPECT_GT(line.getInnerSize().X, 0.0f) << "laid out with the text face";
    Step();
    bool drawn = false;
    for (const TestSupport::StringCall& call : TestSupport::Recorded().strings)
        drawn = drawn || call.text == u"Code B2A10000";
    EXPECT_TRUE(drawn);

    Spawn(2);
    // The first pop-up used up the code, so the second starts with an empty line.
    EXPECT_EQ(PopUpManager::getPopUp(1)->getBody().getErrorCode().getText(), u"");
    EXPECT_EQ(line.getParentFrame(), nullptr) << "the covered pop-up's line left the scene";

    // A pop-up without a body takes the code and shows nothing.
    PopUpManager::SetErrorCode(5);
    PopUpManager::InternalSpawnPopUp(new PopUp());
    Spawn(3);
    // Index 3, because the pop-up without a body holds place 2; it used up code 5 although it had
    // nowhere to show it.
    EXPECT_EQ(PopUpManager::getPopUp(3)->getBody().getErrorCode().getText(), u"");
}

TEST_F(PopUpManagerTest, AnEleventhPopUpIsReleasedAtOnceAndTheTenStayAsTheyWere)
{
    for (uintptr_t n = 1; n <= 10; ++n)
        Spawn(n);
    PopUp* top = PopUpManager::getPopUp(9);
    Spawn(11);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 10);
    EXPECT_EQ(PopUpManager::getPopUp(9), top);
    EXPECT_TRUE(InScene(top));
    int popUpsInScene = 0;
    for (ZarvoLib::CGt2dFrame* child : View::m2DScene->getChildren())
        popUpsInScene += child->IsPopup();
    EXPECT_EQ(popUpsInScene, 1);

    // Every stacked pop-up answers in turn, newest first; the eleventh never does.
    for (int i = 0; i < 10; ++i) {
        StepUntilWaiting();
        Step(Xna::Input::Buttons::A);
        // At i = 0 the loop runs until the count leaves 10, at i = 9 until it leaves 1; after that
        // the next pass answers the pop-up below.
        for (int steps = 0; PopUpManager::getNumPopUps() == 10 - i && steps < 100; ++steps)
            Step();
    }
    // Asserted before front and back are read, which is undefined on an empty vector.
    ASSERT_EQ(gSeen.choices.size(), 10u);
    EXPECT_EQ(gSeen.choices.front(), "ok@10");
    EXPECT_EQ(gSeen.choices.back(), "ok@1");
}

} // namespace
