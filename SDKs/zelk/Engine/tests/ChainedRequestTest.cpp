/*
 * Runs the engine's chained request manager against a fake HTTP layer and checks which events come
 * out, under which request id and for which owner. The helper requests log what they are asked to
 * do: one sends two core requests in turn and merges the replies, another claims a single reply
 * and notes it in a shared list. Tests queue work, then move the harness loop forward so that the
 * send and completion ticks run, and compare the delivered events, the requests the fake saw and
 * the ids still in use. Nothing is sent or completed until the loop advances, so state read before
 * and after an advance differs by design.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "FakeHttp.h"

namespace zelk {
namespace {

using zelkTest::EngineHarness;

using zelkTest::K_SERVER;
// These two are the operation's own outcome events. They must differ from the step events, which
// arrive as 1000 plus the state (1022 and 1023), or the tests could not tell an operation's result
// from a step's reply.
constexpr int K_DONE = 900;
constexpr int K_FAILED = 901;

// A test operation of two core requests (states 22 then 23), following the steps pattern.
class TwoStepRequest : public ChainedRequest {
public:
    // The order matters: isComplete() tests for mStep >= SUCCESS, so an outcome must stand at or
    // after SUCCESS and a step still in progress before it.
    enum Step { SEND_FIRST, WAIT_FIRST, SEND_SECOND, WAIT_SECOND, SUCCESS, ERROR, NETWORK_ERROR, CANCELLED };

    explicit TwoStepRequest(Engine& engine) : ChainedRequest(engine) { }

    bool isWaitingToSendNextRequest() const override { return mStep == SEND_FIRST || mStep == SEND_SECOND; }
    void sendNextRequest() override
    {
        // Anything but SEND_FIRST counts as the second step, so this relies on the caller having
        // asked isWaitingToSendNextRequest() first.
        const int state = mStep == SEND_FIRST ? 22 : 23;
        // The step gets an id of its own, apart from the operation's. The reply can then be
        // matched to this step, and the owner recorded for the operation's id is left for the
        // final event.
        miPending = mEngine.controller().getNextRequestId();
        mEngine.controller().addState(state, miPending);
        ++sent;
        mStep = mStep == SEND_FIRST ? WAIT_FIRST : WAIT_SECOND;
    }
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override
    {
        // Replies are matched by id before the event is looked at, since another request may use
        // the same state and so produce the same 1022 or 1023.
        if (requestId != miPending)
            return false;
        // A failure event does not tell which state failed, so it is accepted in either waiting
        // step. The id already ties it to the step that is out.
        if (event == K_EVENT_REQUEST_FAILED)
            return mStep == WAIT_FIRST || mStep == WAIT_SECOND;
        return (mStep == WAIT_FIRST && event == 1022) || (mStep == WAIT_SECOND && event == 1023);
    }
    void handleResponseFromRequestId(int, int event, const fnd::Value& data) override
    {
        // The step is over whatever its outcome, so its id is forgotten first and a later cancel()
        // will not try to stop a transfer that has ended.
        miPending = -1;
        if (event == K_EVENT_REQUEST_FAILED) {
            // A failed step ends the operation with a null result. A first reply already held in
            // mFirst is not passed on.
            mResults = fnd::Value();
            mStep = NETWORK_ERROR;
        } else if (mStep == WAIT_FIRST) {
            mFirst = data;
            // Only the step changes here. The second request goes out when the manager next finds
            // isWaitingToSendNextRequest() true, not from inside this reply.
            mStep = SEND_SECOND;
        } else {
            mResults = fnd::Value(
                fnd::Dictionary{{"resultCode", fnd::Value("0")}, {"first", mFirst}, {"second", data}});
            mStep = SUCCESS;
        }
    }
    bool isComplete() const override { return mStep >= SUCCESS; }
    void sendCompleteEvent() override
    {
        if (mStep != CANCELLED) {
            // Success gives the event set by initOriginalRequestId (900 in these tests). A network
            // failure keeps the general failure event instead of turning into 901, but still
            // travels under the operation's id.
            const int event = mStep == SUCCESS
                                  ? originalSuccessEvent()
                                  : (mStep == NETWORK_ERROR ? K_EVENT_REQUEST_FAILED : originalErrorEvent());
            mEngine.eventsSendByCRManager(event, getOriginalRequestId(), mResults);
        }
        // This stands outside the condition so that a cancelled operation, which sends no event,
        // is still released by the manager and gives its id back.
        finishChainedRequest();
    }
    bool cancel() override
    {
        // A second cancel reports success without touching the network again.
        if (isCanceled())
            return true;
        // Skipped when no step is out. The comparison with the original id keeps the operation
        // from asking the engine to cancel the very id whose cancellation leads here.
        if (miPending != -1 && miPending != getOriginalRequestId())
            mEngine.cancelNetworkRequest(miPending);
        miPending = -1;
        // CANCELLED lies past SUCCESS, so the operation now counts as complete: no further step is
        // sent, and the next completion tick finishes it silently.
        mStep = CANCELLED;
        ChainedRequest::cancel();
        return true;
    }

    // Counts the steps handed to the controller, not the replies. It is public so that tests can
    // see on which tick a step went out.
    int sent = 0;

private:
    Step mStep = SEND_FIRST;
    // Id of the step in flight, or -1 between steps.
    int miPending = -1;
    fnd::Value mFirst;
    fnd::Value mResults;
};

// Waits for one event of one request and records what it got, in a shared order list.
class Waiter : public ChainedRequest {
public:
    Waiter(Engine& engine, int requestId, int event, std::vector<std::string>& order, std::string name)
        : ChainedRequest(engine), miRequestId(requestId), miEvent(event), mOrder(order),
          mName(std::move(name))
    {
    }
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override
    {
        // mbDone makes the claim a single one: after the first match a repeat of the same id and
        // event is refused and left to others.
        return !mbDone && requestId == miRequestId && event == miEvent;
    }
    void handleResponseFromRequestId(int, int, const fnd::Value& data) override
    {
        mbDone = true;
        // The reply must hold a string, as the result of asString() is dereferenced unchecked. An
        // entry reads like "first:one", which shows both who was called and with what.
        mOrder.push_back(mName + ":" + *data.asString());
    }

private:
    int miRequestId, miEvent;
    // Refers to a vector in the test body, which is destroyed before the fixture. The waiter
    // touches it only on a matching reply, so none may be handed over after the body ends.
    std::vector<std::string>& mOrder;
    std::string mName;
    bool mbDone = false;
};

class ChainedRequestTest : public ::testing::Test {
protected:
    // Gives states 22 and 23 an immediate good reply by default. A test that needs a slow or
    // hanging transfer scripts the same URL again before it advances the loop.
    void SetUp() override
    {
        mHarness.start();
        http().scriptReply("GET", mHarness.url(22), reply("one"));
        http().scriptReply("GET", mHarness.url(23), reply("two"));
    }
    // The cast is valid because the factory passed to mHarness below builds a FakeHttp. Changing
    // that factory means changing this too.
    fndTest::FakeHttp& http() { return static_cast<fndTest::FakeHttp&>(*mHarness.mpHttp); }
    Engine& engine() { return mHarness.mEngine; }
    static fnd::HttpResult reply(const std::string& body)
    {
        fnd::HttpResult result;
        result.status = 200;
        result.body.assign(body.begin(), body.end());
        return result;
    }
    // Starts an operation as the game-facing functions do, for the owner.
    std::shared_ptr<TwoStepRequest> startTwoStep(int owner, int* id)
    {
        *id = engine().controller().getNextRequestId();
        auto request = std::make_shared<TwoStepRequest>(engine());
        // Ids and events are set before the request is added, so the manager never holds one
        // without them. The owner is recorded afterwards, which is early enough because nothing is
        // delivered until the loop advances.
        request->initOriginalRequestId(*id, K_DONE, K_FAILED);
        engine().chainedRequests().addChainedRequest(request);
        engine().switchboard().setOwnerRequestId(owner, *id);
        return request;
    }

    // The fake is built on the harness's own loop, so a reply scripted with a delay falls due as
    // mLoop is advanced, in step with the engine's ticks.
    EngineHarness mHarness{[](fnd::RunLoop& loop) { return std::make_unique<fndTest::FakeHttp>(loop); },
                           K_SERVER};
};

TEST_F(ChainedRequestTest, ATwoStepRequestCompletesWithOneEventOnTheCompletionTick)
{
    int id = 0;
    const auto request = startTwoStep(K_OWNER_SOCIAL_UI, &id);
    EXPECT_TRUE(engine().chainedRequests().hasSendTimer());
    // Three seconds leave room for both send ticks, both replies and the completion tick that
    // follows.
    mHarness.mLoop.advance(3.0);
    EXPECT_EQ(request->sent, 2);
    EXPECT_EQ(http().requests().size(), 2u);
    ASSERT_EQ(mHarness.mDelivered.size(), 1u) << "the steps' replies went to the operation, not to the owner";
    const zelkTest::Delivered& done = mHarness.mDelivered[0];
    EXPECT_EQ(done.event, K_DONE);
    EXPECT_EQ(done.requestId, id);
    EXPECT_EQ(done.owner, K_OWNER_SOCIAL_UI);
    EXPECT_EQ(done.data.asDictionary()->operator[]("first"), fnd::Value("one"));
    EXPECT_EQ(done.data.asDictionary()->operator[]("second"), fnd::Value("two"));
    EXPECT_EQ(engine().chainedRequests().heldCount(), 0u);
    EXPECT_EQ(engine().controller().networkRequests().count(id), 0u) << "finishing frees the own id";
    EXPECT_FALSE(engine().chainedRequests().hasSendTimer());
    EXPECT_FALSE(engine().chainedRequests().hasCompletionTimer()) << "no timer without work";
}

TEST_F(ChainedRequestTest, ACancelledRequestSendsNothingAndNoEvent)
{
    int id = 0;
    startTwoStep(K_OWNER_GAME, &id);
    // Cancelled before any tick has run, so no step is out and there is no transfer to stop. The
    // switchboard's record of the id goes at once, while the manager lets go of the operation on a
    // later tick.
    engine().sbCancelNetworkRequest(id);
    EXPECT_FALSE(engine().switchboard().isSBRequest(id));
    mHarness.mLoop.advance(3.0);
    EXPECT_TRUE(http().requests().empty());
    EXPECT_TRUE(mHarness.mDelivered.empty());
    EXPECT_EQ(engine().chainedRequests().heldCount(), 0u) << "it still finished";
    EXPECT_EQ(engine().controller().networkRequests().count(id), 0u);
}

TEST_F(ChainedRequestTest, CancellingAWaitingRequestCancelsItsStepsTransfer)
{
    // Replaces the reply from SetUp(), so the first step stays in flight and the cancel has a
    // transfer to stop.
    http().scriptHang("GET", mHarness.url(22));
    int id = 0;
    startTwoStep(K_OWNER_GAME, &id);
    mHarness.mLoop.advance(0.5);
    ASSERT_EQ(http().pendingCount(), 1u);
    // The call names the operation's id, yet the transfer belongs to the step's id. The
    // operation's cancel() makes the link through miPending.
    engine().cancelNetworkRequest(id);
    mHarness.mLoop.advance(1.0);
    EXPECT_EQ(http().pendingCount(), 0u);
    // The step's own cancellation event (22) was offered to the operation, which no longer waits:
    // it reached the game under the step's id; the operation itself sends nothing.
    EXPECT_TRUE(mHarness.eventsOf(K_DONE).empty());
    EXPECT_TRUE(mHarness.eventsOf(K_FAILED).empty());
}

TEST_F(ChainedRequestTest, ABaseCancelLetsTheRequestRunButSuppressesItsEvent)
{
    std::vector<std::string> order;
    const int id = engine().controller().getNextRequestId();
    auto waiter = std::make_shared<Waiter>(engine(), id, 1022, order, "w");
    waiter->initOriginalRequestId(id, K_DONE, K_FAILED);
    auto delayed = std::make_shared<CRDelayedCompleteEvent>(engine(), fnd::Value("x"));
    // Success and error event are the same, so if an event did slip out it would be K_DONE
    // whichever of the two was picked.
    delayed->initOriginalRequestId(id, K_DONE, K_DONE);
    engine().chainedRequests().addChainedRequest(delayed);
    engine().cancelNetworkChainedRequests(id);
    EXPECT_TRUE(engine().chainedRequests().isChainedRequestCancelled(*delayed));
    // Long enough for one completion tick, in which the cancelled request finishes without an
    // event.
    mHarness.mLoop.advance(0.2);
    EXPECT_TRUE(mHarness.mDelivered.empty());
    EXPECT_FALSE(engine().chainedRequests().isChainedRequestCancelled(*delayed)) << "its entry is removed";
    engine().cancelNetworkChainedRequests(4321); // no such request: nothing happens
}

TEST_F(ChainedRequestTest, TwoRequestsWaitingForOneReplyBothGetItInOrder)
{
    std::vector<std::string> order;
    const int id = mHarness.queue(22);
    for (const char* name : {"first", "second"}) {
        auto waiter = std::make_shared<Waiter>(engine(), id, 1022, order, name);
        // The waiters have no operation of their own, hence no id and no events; they are here
        // just to claim the reply to the queued request.
        waiter->initOriginalRequestId(-1, -1, -1);
        engine().chainedRequests().addChainedRequest(waiter);
    }
    mHarness.mLoop.advance(1.0);
    // One claim does not end the walk: each waiter is offered the reply, in the order they were
    // added.
    EXPECT_EQ(order, (std::vector<std::string>{"first:one", "second:one"}));
    EXPECT_TRUE(mHarness.mDelivered.empty()) << "the owner hears nothing of a claimed reply";
}

TEST_F(ChainedRequestTest, DestroyingTheManagerDeliversNothingForRunningOperations)
{
    // The reply takes a second, so at 0.5 s the first step is still in flight when the manager is
    // destroyed.
    http().scriptReply("GET", mHarness.url(22), reply("one"), 1.0);
    int id = 0;
    startTwoStep(K_OWNER_GAME, &id);
    mHarness.mLoop.advance(0.5); // the first step is out
    engine().eventsSendDelayed(K_DONE, 77, fnd::Value("later"));
    engine().destroyChainedRequests();
    mHarness.mLoop.advance(5.0);
    // The first step's reply, no longer claimed, reaches the owner of the step's id; the
    // operation and the delayed event send nothing.
    EXPECT_TRUE(mHarness.eventsOf(K_DONE).empty());
    EXPECT_EQ(mHarness.eventsOf(1022).size(), 1u);
    EXPECT_EQ(http().requests().size(), 1u) << "no further step goes out";
    EXPECT_EQ(engine().chainedRequests().heldCount(), 0u) << "a fresh manager";
}

TEST_F(ChainedRequestTest, AHandlerMayDestroyTheManagerInsideItsCompletionTick)
{
    int calls = 0;
    // The handler pulls the manager down from within the walk that called it. Both delayed events
    // are due on the same tick, so a walk that went on over the old list would raise calls to 2.
    engine().switchboard().registerHandler(
        [&](int, int, const fnd::Value&) {
            ++calls;
            engine().destroyChainedRequests();
        },
        K_OWNER_GAME);
    engine().eventsSendDelayed(K_DONE, 70, fnd::Value("a"));
    engine().eventsSendDelayed(K_DONE, 71, fnd::Value("b"));
    mHarness.mLoop.advance(1.0);
    EXPECT_EQ(calls, 1) << "the second event belonged to the destroyed manager";
    EXPECT_EQ(engine().chainedRequests().heldCount(), 0u);
}

TEST_F(ChainedRequestTest, DelayedEventsArriveOnTheNextCompletionTick)
{
    // The error event when the success event is negative.
    auto delayed = std::make_shared<CRDelayedCompleteEvent>(engine(), fnd::Value("d"));
    // With a success event of -1 the request sends its error event, here 31.
    delayed->initOriginalRequestId(30, -1, 31);
    engine().chainedRequests().addChainedRequest(delayed);
    // A known failure answered after the call returned its id, to the owner recorded meanwhile.
    const int id = engine().sendImmediateErrorEvent(202, -21003);
    // The owner is recorded after the call has returned the id. That works because the error event
    // is sent on a later tick, and the owner is looked up then.
    engine().switchboard().setOwnerRequestId(K_OWNER_SOCIAL_UI, id);
    engine().sendGameEventWithDelay(131, 50, fnd::Value("pelmar_logo_message"));
    engine().switchboard().setOwnerRequestId(K_OWNER_SOCIAL_UI, 50);
    EXPECT_TRUE(mHarness.mDelivered.empty()) << "never inside the call";
    mHarness.mLoop.advance(0.15);
    ASSERT_EQ(mHarness.mDelivered.size(), 3u);
    EXPECT_EQ(mHarness.mDelivered[0].event, 31);
    EXPECT_EQ(mHarness.mDelivered[1].event, 202);
    EXPECT_EQ(mHarness.mDelivered[1].owner, K_OWNER_SOCIAL_UI);
    const fnd::Dictionary& error = *mHarness.mDelivered[1].data.asDictionary();
    // The numeric code comes back as text, and the type is present but empty.
    EXPECT_EQ(error["errorCode"], fnd::Value("-21003"));
    EXPECT_EQ(error["errorType"], fnd::Value(""));
    EXPECT_EQ(mHarness.mDelivered[2].event, 131);
    EXPECT_EQ(mHarness.mDelivered[2].owner, K_OWNER_GAME) << "a game event skips the owner";
    EXPECT_NEAR(mHarness.mDelivered[0].at, 0.15, 1e-6);
    EXPECT_EQ(engine().controller().networkRequests().count(id), 1u) << "delayed events keep their id";
}

TEST_F(ChainedRequestTest, AnIgnoredResponseSwallowsOnlyItsTwoEventsOnce)
{
    // Four sends follow and two events arrive. 175 for request 61 passes because the id differs;
    // 176 for request 60 is swallowed and uses up the ignorer, so the last 175 for request 60
    // passes as well.
    engine().ignoreResponse(60, 175, 176);
    engine().switchboard().setOwnerRequestId(K_OWNER_BACKGROUND, 60);
    engine().eventsSendByCRManager(K_EVENT_REQUEST_FAILED, 60, fnd::Value());
    engine().eventsSendByCRManager(175, 61, fnd::Value()); // another request's
    engine().eventsSendByCRManager(176, 60, fnd::Value());
    engine().eventsSendByCRManager(175, 60, fnd::Value()); // the ignorer is done
    ASSERT_EQ(mHarness.mDelivered.size(), 2u);
    EXPECT_EQ(mHarness.mDelivered[0].event, 175);
    EXPECT_EQ(mHarness.mDelivered[0].requestId, 61);
    EXPECT_EQ(mHarness.mDelivered[1].event, 175);
    EXPECT_EQ(mHarness.mDelivered[1].requestId, 60);
    // The used-up ignorer is held until a completion tick releases it.
    mHarness.mLoop.advance(0.2);
    EXPECT_EQ(engine().chainedRequests().heldCount(), 0u);
}

TEST_F(ChainedRequestTest, ParentsAreFoundUpToTheTopmostAndStagesAreLoggedNewestFirst)
{
    ChainedRequestManager& manager = engine().chainedRequests();
    // Arguments are parent, then child, giving the chain 10, 11, 12. Asking for 12 therefore
    // climbs past 11 and answers 10, while 10 has no parent and answers -1.
    manager.addParentChildRequestIdMappingWithParentId(10, 11);
    manager.addParentChildRequestIdMappingWithParentId(11, 12);
    EXPECT_EQ(manager.getParentRequestIdOfChildRequestId(10), -1);
    EXPECT_EQ(manager.getParentRequestIdOfChildRequestId(11), 10);
    EXPECT_EQ(manager.getParentRequestIdOfChildRequestId(12), 10);
    manager.addParentChildRequestIdMappingWithParentId(12, 10); // a cycle does not hang
    // The result is not checked; what counts is that the climb round the cycle returns.
    manager.getParentRequestIdOfChildRequestId(12);
    manager.removeAllChildRequestMappingsWithParentId(10);
    EXPECT_EQ(manager.getParentRequestIdOfChildRequestId(11), -1);
    // Only the link from 10 to 11 was removed. 12 still hangs under 11, which is now the top.
    EXPECT_EQ(manager.getParentRequestIdOfChildRequestId(12), 11);

    // A null result becomes a dictionary with the stage list, a later stage goes to the front, and
    // a value that is neither null nor a dictionary, like the text below, comes back unchanged.
    fnd::Value result = ChainedRequest::logErrorStageInResultDictionary(fnd::Value(), "login");
    result = ChainedRequest::logErrorStageInResultDictionary(result, "authToken");
    const fnd::Array& stages = *result.asDictionary()->operator[]("errorStages").asArray();
    EXPECT_EQ(stages, (fnd::Array{fnd::Value("authToken"), fnd::Value("login")}));
    EXPECT_EQ(ChainedRequest::logErrorStageInResultDictionary(fnd::Value("text"), "x"), fnd::Value("text"));
}

// A finished request whose completion hands a reply to the others (as a user-info operation does
// for its parent list) starts a walk inside the completion tick's walk: the waiters get the reply
// in order, and the tick still finishes every request that was complete when it began.
TEST_F(ChainedRequestTest, AReplyHandedOverDuringACompletionTickReachesItsWaitersAndTheTickEnds)
{
    std::vector<std::string> order;
    class Relay : public ChainedRequest {
    public:
        Relay(Engine& engine, std::vector<std::string>& order) : ChainedRequest(engine), mOrder(order) { }
        bool isComplete() const override { return true; }
        void sendCompleteEvent() override
        {
            mOrder.push_back("relay");
            // Calls back into the manager while it is walking its requests to complete them. The
            // hand-over comes before finishChainedRequest(), so the relay is still held during the
            // inner walk.
            mEngine.chainedRequests().handleResponseFromRequestId(55, 1055, fnd::Value("hand"));
            finishChainedRequest();
        }

    private:
        std::vector<std::string>& mOrder;
    };
    ChainedRequestManager& manager = engine().chainedRequests();
    // One waiter is added before the relay and one after it, so the inner walk must reach both a
    // request the outer walk has passed and one it has yet to visit.
    auto first = std::make_shared<Waiter>(engine(), 55, 1055, order, "first");
    first->initOriginalRequestId(engine().controller().getNextRequestId(), K_DONE, K_FAILED);
    auto relay = std::make_shared<Relay>(engine(), order);
    relay->initOriginalRequestId(engine().controller().getNextRequestId(), K_DONE, K_FAILED);
    auto second = std::make_shared<Waiter>(engine(), 55, 1055, order, "second");
    second->initOriginalRequestId(engine().controller().getNextRequestId(), K_DONE, K_FAILED);
    manager.addChainedRequest(first);
    manager.addChainedRequest(relay);
    manager.addChainedRequest(second);
    manager.addParentChildRequestIdMappingWithParentId(relay->getOriginalRequestId(), 55);
    mHarness.mLoop.advance(0.15);
    EXPECT_EQ(order, (std::vector<std::string>{"relay", "first:hand", "second:hand"}));
    EXPECT_EQ(manager.getParentRequestIdOfChildRequestId(55), -1) << "the reply drops its child's mapping";
    EXPECT_EQ(manager.heldCount(), 2u) << "the relay finished; the waiters, never complete, stay";
    manager.handleResponseFromRequestId(55, 1055, fnd::Value("again"));
    EXPECT_EQ(order.size(), 3u) << "each waiter takes one reply";
}

TEST_F(ChainedRequestTest, ARequestAddedDuringATickJoinsWhenTheTickEnds)
{
    std::vector<std::string> order;
    class Spawner : public ChainedRequest {
    public:
        Spawner(Engine& engine, std::function<void()> spawn)
            : ChainedRequest(engine), mSpawn(std::move(spawn))
        {
        }
        bool isWaitingToSendNextRequest() const override { return !mbSent; }
        void sendNextRequest() override
        {
            // Set before the callback runs, so that the spawner no longer asks to send if it is
            // looked at while mSpawn() adds a request.
            mbSent = true;
            mSpawn();
        }

    private:
        std::function<void()> mSpawn;
        bool mbSent = false;
    };
    // Declared outside the callback, which captures it by reference, so the test can read the
    // child's count after the tick.
    std::shared_ptr<TwoStepRequest> child;
    auto spawner = std::make_shared<Spawner>(engine(), [&] {
        child = std::make_shared<TwoStepRequest>(engine());
        child->initOriginalRequestId(engine().controller().getNextRequestId(), K_DONE, K_FAILED);
        engine().chainedRequests().addChainedRequest(child);
        EXPECT_EQ(child->sent, 0) << "not sent inside the tick that added it";
    });
    engine().chainedRequests().addChainedRequest(spawner);
    mHarness.mLoop.advance(0.15);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->sent, 0);
    mHarness.mLoop.advance(0.15);
    EXPECT_EQ(child->sent, 1) << "its first step goes out one send tick later";
    // A tick that falls due while the manager is busy waits 0.15 s more.
    engine().chainedRequests().setBusy(true);
    // The child's first step is already out, but a busy manager holds back the rest for the whole
    // five seconds. The spawner never completes, so the single K_DONE at the end is the child's.
    mHarness.mLoop.advance(5.0);
    EXPECT_TRUE(mHarness.eventsOf(K_DONE).empty());
    engine().chainedRequests().setBusy(false);
    mHarness.mLoop.advance(3.0);
    EXPECT_EQ(mHarness.eventsOf(K_DONE).size(), 1u);
}

TEST_F(ChainedRequestTest, TheOutcomesOfAFacebookLoginFreeItsId)
{
    engine().identity().fbLoginRequestId = 88;
    for (int event : {67, 68, 70}) {
        // Inserted again on each round, because the event before it has freed the id.
        engine().controller().networkRequests().insert(88);
        // The event carries request id 3, not 88, so the id to free must come from
        // fbLoginRequestId. Event 69, below, is not an outcome and leaves it in use.
        engine().eventsSend(event, 3, fnd::Value());
        EXPECT_EQ(engine().controller().networkRequests().count(88), 0u) << event;
    }
    engine().controller().networkRequests().insert(88);
    engine().eventsSend(69, 3, fnd::Value());
    EXPECT_EQ(engine().controller().networkRequests().count(88), 1u);
}

} // namespace
} // namespace zelk
