// The flow state machine driven with screens that record every call the flow makes on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZarvoLibScreens/ScreenFlowManager.h"

namespace {

using ZarvoLib::AnimationDictionary;
using ZarvoLib::BaseScreen;
using ZarvoLib::ScreenTransitions;

// The values follow the order of K_NAMES. EMPTY is registered with a null screen and MISSING is
// not registered at all, so the two stand for the two ways a state can lack a screen.
enum class EState : int { NONE = 0, A = 1, B = 2, C = 3, EMPTY = 4, MISSING = 5 };
const char16_t* const K_NAMES[] = {u"NONE", u"A", u"B", u"C", u"EMPTY", u"MISSING"};
using Flow = ZarvoLib::ScreenFlowManager<EState>;

// One log shared by all the screens, so a test sees the order of calls across screens and not just
// within one. Being global, it outlives a test and has to be cleared before the calls that matter.
std::vector<std::string> gCalls;

// Each override does nothing but append its screen's name, the call and, for transitions, the
// animation's number, so screen A playing out with animation 5 reads "A.OnTransitionOut 5".
class RecordingScreen : public BaseScreen {
public:
    explicit RecordingScreen(std::string name) : mName(std::move(name)) { }
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override
    {
        Record("OnTransitionOut " + std::to_string(animation));
    }
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override
    {
        Record("OnTransitionIn " + std::to_string(animation));
    }
    void OnEnter() override { Record("OnEnter"); }
    void OnLeave() override { Record("OnLeave"); }
    void Update() override { Record("Update"); }

private:
    void Record(const std::string& call) { gCalls.push_back(mName + "." + call); }
    std::string mName;
};

// A transition row: out-animation 5, in-animation 14.
const ScreenTransitions::Transition K_ROW{15, AnimationDictionary::E_ANIM_BUS,
                                          AnimationDictionary::E_ANIM_MAIN_MENU};

// Starts each test with the flow at rest in A and an empty log.
class ScreenFlowTest : public testing::Test {
protected:
    ScreenFlowTest()
    {
        mFlow.AddScreen(EState::A, &mA);
        mFlow.AddScreen(EState::B, &mB);
        mFlow.AddScreen(EState::C, &mC);
        mFlow.AddScreen(EState::EMPTY, nullptr);
        mFlow.SnapToScreen(EState::A);
        // The snap is carried out by this update, which logs A's OnEnter and Update; the clear
        // below drops both, so a test sees just the calls it causes.
        mFlow.Update();
        gCalls.clear();
    }
    // The calls of one update.
    std::vector<std::string> Step()
    {
        // Calls logged inside a request are lost here, so a test that cares about them has to look
        // at gCalls before it steps.
        gCalls.clear();
        mFlow.Update();
        return gCalls;
    }
    using Calls = std::vector<std::string>;

    // Declared before the flow, which is given their addresses: members are destroyed in reverse
    // order, so the screens outlive it.
    RecordingScreen mA{"A"}, mB{"B"}, mC{"C"};
    Flow mFlow{K_NAMES, 6};
};

TEST(ScreenFlow, TheFirstUpdateEntersTheRequestedScreenAndNothingComesBeforeARequest)
{
    RecordingScreen a("A");
    // A flow of its own, since the fixture's has already entered A and could not show the state
    // before the first request.
    Flow flow(K_NAMES, 6);
    flow.AddScreen(EState::A, &a);
    gCalls.clear();
    flow.Update();
    EXPECT_TRUE(gCalls.empty()) << "no request yet";
    EXPECT_EQ(flow.getCurrentScreen(), nullptr);
    flow.SnapToScreen(EState::A);
    EXPECT_EQ(flow.getCurrentState(), EState::NONE) << "a request takes effect in the next update";
    EXPECT_EQ(flow.getNextState(), EState::A);
    flow.Update();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnEnter", "A.Update"}));
    EXPECT_EQ(flow.getCurrentState(), EState::A);
}

TEST_F(ScreenFlowTest, ASnapRunsTheOldOnLeaveTheNewOnEnterAndTheNewUpdateInTheNextFrame)
{
    mFlow.SnapToScreen(EState::B);
    EXPECT_TRUE(gCalls.empty()) << "nothing happens inside the request";
    EXPECT_EQ(mFlow.getCurrentScreen(), &mA) << "the current screen stays until the update";
    EXPECT_EQ(mFlow.getLeavingScreen(), &mA);
    EXPECT_EQ(mFlow.getPreviousState(), EState::A);
    // The old screen leaves before the new one enters, and the new one is updated in the same
    // frame it is entered.
    EXPECT_EQ(Step(), (Calls{"A.OnLeave", "B.OnEnter", "B.Update"}));
    EXPECT_EQ(mFlow.getCurrentState(), EState::B);
    EXPECT_EQ(mFlow.getLeavingScreen(), nullptr);
    EXPECT_EQ(Step(), (Calls{"B.Update"}));
}

TEST_F(ScreenFlowTest, ATransitionPlaysTheOldScreenOutUntilTheNewOneRemovesIt)
{
    mFlow.TransitionToNextScreen(EState::B, &K_ROW);
    EXPECT_EQ(gCalls, (Calls{"A.OnTransitionOut 5"})) << "the out-animation starts inside the request";
    // Unlike after a snap, there is no current screen between the request and the next update; A
    // is reachable just as the leaving screen.
    EXPECT_EQ(mFlow.getCurrentScreen(), nullptr);
    EXPECT_EQ(mFlow.getLeavingScreen(), &mA);
    // In the entering frame the in-animation starts before OnEnter. The leaving screen keeps its
    // updates and gets them ahead of the new one, until RemoveOldScreen is called.
    EXPECT_EQ(Step(), (Calls{"B.OnTransitionIn 14", "B.OnEnter", "A.Update", "B.Update"}));
    EXPECT_EQ(Step(), (Calls{"A.Update", "B.Update"}));
    EXPECT_EQ(Step(), (Calls{"A.Update", "B.Update"}));
    gCalls.clear();
    mFlow.RemoveOldScreen();
    // OnLeave runs inside RemoveOldScreen itself, without waiting for an update.
    EXPECT_EQ(gCalls, (Calls{"A.OnLeave"}));
    EXPECT_EQ(Step(), (Calls{"B.Update"}));
    EXPECT_TRUE(mFlow.getIsTransitioning()) << "only the next snap clears it";
    gCalls.clear();
    mFlow.RemoveOldScreen();
    EXPECT_TRUE(gCalls.empty()) << "no leaving screen: nothing";
}

TEST_F(ScreenFlowTest, EdgeCasesOfRequests)
{
    // The request is a plain function pointer, so the lambdas capture nothing and work on the flow
    // passed to them. The calls cover the request and the one update after it.
    struct Case {
        const char* what;
        void (*request)(Flow& flow);
        Calls calls;
        EState current;
    };
    const Case cases[] = {
        {"two snaps in one frame: the second target, one OnLeave",
         [](Flow& flow) {
             flow.SnapToScreen(EState::B);
             flow.SnapToScreen(EState::C);
         },
         {"A.OnLeave", "C.OnEnter", "C.Update"},
         EState::C},
        {"a snap to the current state leaves and enters it again",
         [](Flow& flow) { flow.SnapToScreen(EState::A); },
         {"A.OnLeave", "A.OnEnter", "A.Update"},
         EState::A},
        {"a state without a screen is ignored",
         [](Flow& flow) { flow.SnapToScreen(EState::MISSING); },
         {"A.Update"},
         EState::A},
        {"a state registered with no screen is ignored",
         [](Flow& flow) { flow.TransitionToNextScreen(EState::EMPTY, &K_ROW); },
         {"A.Update"},
         EState::A},
        {"a transition without a row is a snap",
         [](Flow& flow) { flow.TransitionToNextScreen(EState::B, nullptr); },
         {"A.OnLeave", "B.OnEnter", "B.Update"},
         EState::B},
        {"a second transition before the first is entered only retargets it",
         [](Flow& flow) {
             // A plays out once although two transitions are requested, and B gets no call at all:
             // the update finds C as the target and brings it in.
             flow.TransitionToNextScreen(EState::B, &K_ROW);
             flow.TransitionToNextScreen(EState::C, &K_ROW);
         },
         {"A.OnTransitionOut 5", "C.OnTransitionIn 14", "C.OnEnter", "A.Update", "C.Update"},
         EState::C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new flow for each case, so that one case's final state is not the next one's start. It
        // reuses the fixture's screens, whose names appear in the expected calls.
        Flow flow(K_NAMES, 6);
        flow.AddScreen(EState::A, &mA);
        flow.AddScreen(EState::B, &mB);
        flow.AddScreen(EState::C, &mC);
        flow.AddScreen(EState::EMPTY, nullptr);
        flow.SnapToScreen(EState::A);
        flow.Update();
        gCalls.clear();
        // Capturing starts before the request and ends after the update, so the message is found
        // whichever of the two writes it.
        testing::internal::CaptureStderr();
        c.request(flow);
        flow.Update();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gCalls, c.calls);
        EXPECT_EQ(flow.getCurrentState(), c.current);
        // A lone A.Update means the request changed nothing, which holds for the MISSING and EMPTY
        // cases. Those two must log the message and the other four must not; a snap from A to A
        // still logs OnLeave and OnEnter, so it does not count as ignored.
        const bool ignored = c.calls == Calls{"A.Update"};
        EXPECT_EQ(log.find("no screen for state") != std::string::npos, ignored) << log;
    }
}

TEST_F(ScreenFlowTest, ASnapDuringATransitionMakesTheIncomingScreenTheLeavingOne)
{
    mFlow.TransitionToNextScreen(EState::B, &K_ROW);
    // Enters B while A is still animating out. B has to be the current screen before the snap for
    // it to become the leaving one.
    Step();
    mFlow.SnapToScreen(EState::C);
    EXPECT_EQ(mFlow.getLeavingScreen(), &mB);
    EXPECT_FALSE(mFlow.getIsTransitioning());
    // The screen that was still animating out gets no OnLeave from the flow.
    EXPECT_EQ(Step(), (Calls{"B.OnLeave", "C.OnEnter", "C.Update"}));
}

TEST_F(ScreenFlowTest, DisabledUpdatesDoNothingAndTheDrawSwitchIsKept)
{
    mFlow.SnapToScreen(EState::B);
    mFlow.setUpdateDisabled(true);
    // The disabled update leaves the pending snap in place: B is entered by the first update after
    // the switch is turned back, with no second request.
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(mFlow.getCurrentState(), EState::A);
    mFlow.setUpdateDisabled(false);
    EXPECT_EQ(Step(), (Calls{"A.OnLeave", "B.OnEnter", "B.Update"}));
    // Checks that the flag is stored; no drawing takes place here.
    mFlow.setDrawDisabled(true);
    EXPECT_TRUE(mFlow.getDrawDisabled());
}

} // namespace
