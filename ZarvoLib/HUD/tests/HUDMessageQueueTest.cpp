// The HUD message queue: ids, one request a frame, priorities, the seen flags, the message class
// of each type, and clearing. The queue's permanent parent is a plain frame whose animation pass
// (run after the queue's update, as the scene runs it) drives the messages.
#include <gtest/gtest.h>

#include <typeinfo>

#include "HUDTestSupport.h"
#include "ZarvoLibHUD/CaptionBuffers.h"
#include "ZarvoLibHUD/HUDMessage.h"
#include "HUDMessageAftermath.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "HUDMessageSuperFeaturePower.h"
#include "ZarvoLibHUD/HUDMessageTryAgain.h"
#include "HUDMessageWheelOfFortune.h"
#include "HUDMessageZeruReziComplete.h"
#include "HUDMessageZudavOver.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;

// Taken before any test runs: the id counter as the program starts.
const int K_NEXT_ID_AT_START = HUDMessageManager::mNextId;

// The type comes as a plain int so that the tables below can pass raw numbers, even one without a
// name. The default priority of 3 makes requests equal, so that a later one can replace an earlier
// one. No test deletes the request after handing it to the queue.
HUDMessageData* Request(int type, int priority = 3, int image = ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
                        Vector2 position = Vector2())
{
    return new HUDMessageData(
        static_cast<HUDMessageData::EType>(type), priority, static_cast<ImageDictionary::EImage>(image),
        ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::EMPTY_STRING,
        StringId::EMPTY_STRING, StringId::EMPTY_STRING, position, AudioDictionary::E_AUDIO_NONE);
}

class HUDMessageQueueTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // The queue needs its parent before the first request, since a shown message is attached
        // to that frame.
        mManager.Construct(&mParent);
    }
    void TearDown() override
    {
        // Messages go before the base fixture is taken down; clearing also gives back the text
        // storage they borrowed.
        mManager.ClearMessages();
        HUDFixture::TearDown();
    }
    // One frame: the queue's update, then the parent's animation pass.
    void Frame(int frames = 1)
    {
        // A request that the update puts on screen gets its first animation step in the same
        // frame, so after one call it has already played one step.
        for (int i = 0; i < frames; ++i) {
            mManager.Update();
            mParent.UpdateAnimation(KF_STEP);
        }
    }
    // The id is taken by value because the queue wants a pointer; this also lets a test pass a
    // temporary.
    bool Finished(HUDMessageID id) const { return mManager.IsFinished(&id); }
    HUDMessageData::EType OnScreen() const { return mManager.GetCurrentHUDMessageType(); }

    // Declared before the manager and so destroyed after it: the frame outlives the queue that
    // hangs messages on it.
    CGt2dFrame mParent;
    HUDMessageManager mManager;
};

// A message shown during play borrows the level's text storage for its five texts and gives it
// back as it goes.
TEST_F(HUDMessageQueueTest, AMessageBorrowsTextStorageWhileItLives)
{
    CaptionBuffers::Reserve();
    // Counts are compared with this baseline, so storage already lent elsewhere does not matter.
    const int lent = CaptionBuffers::getLent();
    mManager.RequestHUDMessage(Request(HUDMessageData::E_TRY_AGAIN));
    Frame();
    ASSERT_EQ(OnScreen(), HUDMessageData::E_TRY_AGAIN);
    EXPECT_EQ(CaptionBuffers::getLent(), lent + 5);
    mManager.ClearMessages();
    EXPECT_EQ(CaptionBuffers::getLent(), lent);
}

// The level's end messages borrow two more, for their buttons' captions, so that laying the
// buttons out as the level ends makes no heap call; they give them back as they go.
TEST_F(HUDMessageQueueTest, ALevelEndMessageBorrowsTextStorageForItsButtonsToo)
{
    CaptionBuffers::Reserve();
    const HUDMessageData::EType ends[] = {HUDMessageData::E_ZUDAV_OVER, HUDMessageData::E_ZERU_REZI_COMPLETE};
    for (const HUDMessageData::EType type : ends) {
        const int lent = CaptionBuffers::getLent();
        mManager.RequestHUDMessage(Request(type));
        Frame();
        ASSERT_EQ(OnScreen(), type);
        // The five texts of a plain message and the two button captions make seven.
        EXPECT_EQ(CaptionBuffers::getLent(), lent + 7) << type;
        mManager.ClearMessages();
        EXPECT_EQ(CaptionBuffers::getLent(), lent) << type;
    }
}

TEST_F(HUDMessageQueueTest, TheFirstIdIsTwoAndIdsKeepCountingAcrossLevels)
{
    EXPECT_EQ(K_NEXT_ID_AT_START, 1);
    // The counter is static and other tests advance it, so it is put back for the exact ids below
    // to hold in whatever order the tests run.
    HUDMessageManager::mNextId = K_NEXT_ID_AT_START;
    // The counter is raised before it is handed out: from 1, the first id is 2.
    EXPECT_EQ(mManager.RequestHUDMessage(Request(1)).miId, 2);
    // A reset empties this queue but leaves the static counter alone, so ids from before it are
    // not given out again.
    mManager.Reset();
    EXPECT_EQ(mManager.RequestHUDMessage(Request(1)).miId, 3);
}

TEST_F(HUDMessageQueueTest, OfTwoRequestsInOneFrameTheFirstIsFinishedAtOnce)
{
    // No frame runs between the two requests. The second alone makes the first id report finished,
    // although its message has yet to show.
    const HUDMessageID first = mManager.RequestHUDMessage(Request(HUDMessageData::E_FEATURE));
    EXPECT_FALSE(Finished(first));
    const HUDMessageID second = mManager.RequestHUDMessage(Request(HUDMessageData::E_BANK_VAN));
    EXPECT_TRUE(Finished(first));
    EXPECT_FALSE(Finished(second));
    // One request leaves the queue a frame: the first shows for one frame, then the second
    // (of equal priority) replaces it, and its id follows the message on screen.
    Frame();
    EXPECT_EQ(OnScreen(), HUDMessageData::E_FEATURE);
    EXPECT_EQ(mManager.getNumQueued(), 1);
    Frame();
    EXPECT_EQ(OnScreen(), HUDMessageData::E_BANK_VAN);
    // The replaced message has left the parent; two children here would mean two banners drawn
    // over each other.
    EXPECT_EQ(mParent.getChildren().size(), 1u);
    EXPECT_FALSE(Finished(second));
    // A message lasts 3 s, which is 96 steps of 1/32 s, so 100 frames (3.125 s) are sure to pass
    // its end.
    Frame(100);
    EXPECT_TRUE(Finished(second));
    EXPECT_EQ(OnScreen(), HUDMessageData::E_NONE);
}

TEST_F(HUDMessageQueueTest, ALowerPriorityRequestIsDroppedAndItsIdFollowsTheMessageOnScreen)
{
    mManager.RequestHUDMessage(Request(HUDMessageData::E_FEATURE, 3));
    Frame();
    HUDMessage* shown = mManager.getCurrentMessage();
    ASSERT_NE(shown, nullptr);
    // Priority 2 against the 3 on screen: the next update takes the request off the queue without
    // showing it.
    const HUDMessageID dropped = mManager.RequestHUDMessage(Request(HUDMessageData::E_AMBULANCE, 2));
    Frame();
    EXPECT_EQ(mManager.getCurrentMessage(), shown);
    EXPECT_EQ(mManager.getNumQueued(), 0);
    // The flag is set by showing a message, not by asking for one, so a dropped request leaves it
    // alone.
    EXPECT_FALSE(HUDMessageManager::getHasSeenAmbulanceMessage());
    // The dropped id stays unfinished while the other message plays, so its requester waits for
    // that one to end.
    EXPECT_FALSE(Finished(dropped));
    Frame(100);
    EXPECT_TRUE(Finished(dropped));
    // A finished message gives way to any request.
    mManager.RequestHUDMessage(Request(HUDMessageData::E_LAST_HURRAH, 0));
    // Priority 0 is enough here because a finished message reports -1.
    Frame();
    EXPECT_EQ(OnScreen(), HUDMessageData::E_LAST_HURRAH);
}

TEST_F(HUDMessageQueueTest, NoIdAndNoMessage)
{
    // An id that no request gave out reads as unfinished even with nothing queued, unlike a
    // cleared one.
    EXPECT_FALSE(Finished(HUDMessageID()));
    EXPECT_EQ(OnScreen(), HUDMessageData::E_NONE);
    EXPECT_FALSE(mManager.IsMessagePlaying());
}

// A cleared request never shows: its id reports finished, so a requester polling it goes on.
TEST_F(HUDMessageQueueTest, AClearedIdReportsFinished)
{
    const HUDMessageID queued = mManager.RequestHUDMessage(Request(HUDMessageData::E_FEATURE));
    // No frame has run, so the request is cleared while still waiting in the queue; the second
    // half of the test clears one already on screen.
    mManager.ClearMessages();
    EXPECT_TRUE(Finished(queued));
    EXPECT_EQ(mManager.getNumQueued(), 0);

    const HUDMessageID shown = mManager.RequestHUDMessage(Request(HUDMessageData::E_FEATURE));
    EXPECT_FALSE(Finished(shown));
    Frame(3);
    ASSERT_TRUE(mManager.IsMessagePlaying());
    mManager.Reset();
    EXPECT_TRUE(Finished(shown));
    EXPECT_EQ(mManager.getCurrentMessage(), nullptr);
    EXPECT_TRUE(mParent.getChildren().empty());
    // A new request is tracked again.
    const HUDMessageID next = mManager.RequestHUDMessage(Request(HUDMessageData::E_FEATURE));
    // Clearing finishes the ids given out before it and does not carry over to later ones.
    EXPECT_FALSE(Finished(next));
}

TEST_F(HUDMessageQueueTest, EachTypeMakesItsMessageClass)
{
    struct Case {
        int type;
        const std::type_info& kind;
    };
    // Type 42 has no class of its own and falls back to the plain message.
    const Case cases[] = {
        {0, typeid(HUDMessageTryAgain)},
        {1, typeid(HUDMessage)},
        {2, typeid(HUDMessage)},
        {3, typeid(HUDMessageAftermath)},
        {4, typeid(HUDMessageZudavOver)},
        {5, typeid(HUDMessage)},
        {6, typeid(HUDMessage)},
        {7, typeid(HUDMessageSuperFeaturePower)},
        {8, typeid(HUDMessageZeruReziComplete)},
        {9, typeid(HUDMessage)},
        {10, typeid(HUDMessageWheelOfFortune)},
        {11, typeid(HUDMessage)},
        {12, typeid(HUDMessage)},
        {42, typeid(HUDMessage)},
    };
    // Nothing is cleared between cases: the requests have equal priority, so one frame is enough
    // for each to replace the one before.
    for (const Case& c : cases) {
        mManager.RequestHUDMessage(Request(c.type));
        Frame();
        ASSERT_NE(mManager.getCurrentMessage(), nullptr) << c.type;
        const HUDMessage& message = *mManager.getCurrentMessage();
        // Applied to a reference, typeid gives the object's dynamic type, and the match is exact:
        // a subclass would not pass for the plain message.
        EXPECT_TRUE(typeid(message) == c.kind) << c.type;
        EXPECT_EQ(message.getType(), c.type);
        EXPECT_EQ(message.getPriority(), 3);
    }
}

TEST_F(HUDMessageQueueTest, SeenFlagsStaySetAndThePizzaVanFlagFollowsTheLastSpecialVehicle)
{
    const int pizza = ImageDictionary::E_IMAGE_VEHICLE_PIZZAVAN;
    const int other = ImageDictionary::E_IMAGE_VEHICLE_SPORTSCAR;
    struct Case {
        int type;
        int image;
        bool ambulance, bankVan, hole, pizzaVan;
    };
    // The rows build on one another. The sports car in the third clears the pizza van flag; the
    // pizza van picture in the next three does not set it again, as their type is not the special
    // vehicle.
    const Case cases[] = {
        {HUDMessageData::E_SPECIAL_VEHICLE, pizza, false, false, false, true},
        {HUDMessageData::E_AMBULANCE, other, true, false, false, true},
        {HUDMessageData::E_SPECIAL_VEHICLE, other, true, false, false, false},
        {HUDMessageData::E_DRIVE_DOWN_HOLE, pizza, true, false, true, false},
        {HUDMessageData::E_BANK_VAN, pizza, true, true, true, false},
        {HUDMessageData::E_FEATURE, pizza, true, true, true, false},
        {HUDMessageData::E_SPECIAL_VEHICLE, pizza, true, true, true, true},
    };
    // The flags are static and outlast a queue, so they start from false here for the accumulated
    // columns to hold.
    HUDMessageManager::mbSeenAmbulanceMessage = HUDMessageManager::mbSeenBankVanMessage = false;
    HUDMessageManager::mbSeenDriveDownHoleMessage = HUDMessageManager::mbSeenPizzaVanMessage = false;
    for (const Case& c : cases) {
        mManager.RequestHUDMessage(Request(c.type, 3, c.image));
        Frame();
        EXPECT_EQ(HUDMessageManager::getHasSeenAmbulanceMessage(), c.ambulance) << c.type;
        EXPECT_EQ(HUDMessageManager::getHasSeenBankVanMessage(), c.bankVan) << c.type;
        EXPECT_EQ(HUDMessageManager::getHasSeenDriveDownHoleMessage(), c.hole) << c.type;
        EXPECT_EQ(HUDMessageManager::getHasSeenPizzaVanMessageMessage(), c.pizzaVan) << c.type;
    }
}

TEST_F(HUDMessageQueueTest, APausedQueueHidesItsMessageWhichStandsStillUntilResumed)
{
    mManager.RequestHUDMessage(Request(HUDMessageData::E_FEATURE));
    Frame(10);
    HUDMessage* message = mManager.getCurrentMessage();
    ASSERT_NE(message, nullptr);
    const float time = message->getAnimator().GetTime(message->getBackgroundTimeline());
    // Pausing takes the message out of the parent, so the parent's animation pass no longer
    // reaches it.
    mManager.Pause();
    EXPECT_FALSE(message->IsInTree());
    // 200 frames are 6.25 s, over twice a message's life; had its clock run on, it would have
    // finished.
    Frame(200);
    EXPECT_FALSE(message->IsFinished());
    EXPECT_EQ(message->getAnimator().GetTime(message->getBackgroundTimeline()), time);
    mManager.Resume();
    EXPECT_EQ(message->getParentFrame(), &mParent);
    // Ten frames were played before the pause, so 86 of the 96 remain and 200 cover them.
    Frame(200);
    EXPECT_TRUE(message->IsFinished());
}

TEST_F(HUDMessageQueueTest, AMessageIsPlacedByItsRequestAndTheScreensMessageOffset)
{
    struct Case {
        float width, height;
        Vector2 requestOffset;
        Vector2 position;
    };
    // The screen's share is 50 down at 1280 x 720 and 100 at 1024 x 768, added to the request's
    // own offset: 190 + 50 = 240.
    const Case cases[] = {
        {1280, 720, {0, 0}, {0, 50}},
        {1280, 720, {0, 190}, {0, 240}},
        {1024, 768, {0, 0}, {0, 100}},
    };
    for (const Case& c : cases) {
        // Static, so that the lambda below can read them without a capture. They are assigned
        // separately because a static's initialiser would run for the first case alone.
        static float sWidth, sHeight;
        sWidth = c.width;
        sHeight = c.height;
        // The size must be in place before the frame that shows the message, as its position
        // depends on it.
        HUDTest::HI::GetScreenWidthAndHeight = [](float& w, float& h) {
            w = sWidth;
            h = sHeight;
        };
        mManager.RequestHUDMessage(Request(HUDMessageData::E_FEATURE, 3, 37, c.requestOffset));
        Frame();
        ASSERT_NE(mManager.getCurrentMessage(), nullptr);
        EXPECT_EQ(mManager.getCurrentMessage()->getPosition().X, c.position.X);
        EXPECT_EQ(mManager.getCurrentMessage()->getPosition().Y, c.position.Y);
    }
}

} // namespace
