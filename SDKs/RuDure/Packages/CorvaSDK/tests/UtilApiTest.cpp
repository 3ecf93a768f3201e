// The text filter without a server: a stand-in connection keeps each request's job on the
// scheduler with its time-out, as the real connection does, and the test hands it the server's
// answer (or error) whenever it likes. The stepped clock decides which comes first, the answer or
// the caller's deadline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/UtilAPI.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "Heat2Decoder.h"
#include "HoldingConnection.h"
#include "HubFixture.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Util;

// The filter texts as "result:text" pairs.
std::string describe(const FilterUserTextResponse* texts)
{
    // A null response and an empty list stay apart: null gives "null", while a response with no
    // entries gives an empty string.
    if (texts == nullptr)
        return "null";
    std::string text;
    for (size_t i = 0; i < texts->mFilteredTextList.size(); ++i) {
        const FilteredUserText* entry = texts->mFilteredTextList[i];
        // The space goes before every entry but the first, so an empty text still shows its place:
        // (2, "hello"), (2, "") reads "2:hello 2:".
        if (i > 0)
            text.push_back(' ');
        text.append(std::to_string(entry->mResult));
        text.push_back(':');
        text.append(entry->mText.c_str());
    }
    return text;
}

// The caller's texts, as the game builds them.
struct Texts {
    Texts(std::initializer_list<const char*> items)
    {
        for (const char* item : items)
            mList.mTextList.pull_back()->mText.set(item);
    }
    Corva::Util::UserStringList mList{Corva::MEM_GROUP_FRAMEWORK_TEMP};
};

// Keeps every callback in the order it came, so a test can check the number of answers as well as
// what they held. The texts are turned into a string inside the call, so nothing here points into
// the response afterwards.
struct UtilAnswers {
    struct Answer {
        int32_t mError;
        uint32_t mId;
        std::string mTexts;
    };
    void take(int32_t error, JobId id, const FilterUserTextResponse* texts)
    {
        mAnswers.push_back({error, id.get(), describe(texts)});
    }
    std::vector<Answer> mAnswers;
};

class UtilApiTest : public HoldingHubTest {
protected:
    void SetUp() override
    {
        HoldingHubTest::SetUp();
        ASSERT_NE(mpHub, nullptr);
        // The cast gives null for a request of another type, which is then described as "null".
        mpConnection->mDescribe = [](const Tdf* request) {
            return describe(dynamic_cast<const FilterUserTextResponse*>(request));
        };
        UtilAPI::createAPI(mpHub);
        mpApi = UtilAPI::getAPI(mpHub);
        ASSERT_NE(mpApi, nullptr);
        // The API exists before the hub reports the server connected, so each test starts with a
        // connected server and nothing waiting.
        setState(CorvaStateProvider::STATE_SERVER_CONNECTED);
    }
    // The address of mAnswers bound here is also what cancelByAssociatedObject takes to find these
    // jobs.
    FilterUserTextCb callback() { return FilterUserTextCb::bind<UtilAnswers, &UtilAnswers::take>(&mAnswers); }
    // The server's verdict: "darn" offensive and starred, anything else passed.
    static void verdict(FilterUserTextResponse& record,
                        std::initializer_list<std::pair<int32_t, const char*>> items)
    {
        for (const auto& item : items) {
            FilteredUserText* entry = record.mFilteredTextList.pull_back();
            entry->mResult = item.first;
            entry->mText.set(item.second);
        }
    }
    // Exactly one answer so far, and this one.
    void expectOneAnswer(int32_t error, JobId id, const char* texts) const
    {
        // A failed ASSERT leaves only this helper, not the calling test. It is needed before the
        // lines below, which read element 0.
        ASSERT_EQ(mAnswers.mAnswers.size(), 1u);
        EXPECT_EQ(mAnswers.mAnswers[0].mError, error);
        EXPECT_EQ(mAnswers.mAnswers[0].mId, id.get());
        EXPECT_EQ(mAnswers.mAnswers[0].mTexts, texts);
    }
    // Moves the clock in one step and then makes a single idle pass, so a job whose time has come
    // runs here and not while the clock moves.
    void idleAfter(uint32_t milliseconds)
    {
        advanceMs(milliseconds);
        mpHub->idle();
    }

    UtilAPI* mpApi = nullptr;
    // A fixture member lives until after TearDown, so the address held by a waiting callback stays
    // good for the whole test.
    UtilAnswers mAnswers;
};

// Component id 9 in the upper 16 bits and command 20, filterForProfanity, in the lower:
// 0x00090014.
constexpr uint32_t kFilterCommand = (9u << 16) | 20u;

TEST_F(UtilApiTest, CreatingTwiceKeepsTheFirstApi)
{
    // SetUp has already created the API, so this is the second call, and it must leave the pointer
    // unchanged.
    UtilAPI::createAPI(mpHub);
    EXPECT_EQ(UtilAPI::getAPI(mpHub), mpApi);
    EXPECT_EQ(mpApi->getId(), UtilAPI::API_ID);
    EXPECT_NE(mpHub->getComponentManager(0)->getComponentById(UtilComponent::COMPONENT_ID), nullptr);
}

TEST_F(UtilApiTest, AnEmptyListIsAnsweredOnTheNextPassWithoutARequest)
{
    const JobId id = mpApi->filterUserText(Texts({}).mList, callback());
    ASSERT_TRUE(id.isValid());
    EXPECT_TRUE(mAnswers.mAnswers.empty()) << "not from inside the call";
    mpHub->idle();
    // "null" shows that the callback got no response at all; an empty response would have read as
    // an empty string.
    expectOneAnswer(0, id, "null");
    EXPECT_TRUE(mpConnection->mSent.empty());
}

TEST_F(UtilApiTest, ClientOnlyFilteringGivesTheTextsBackUnprocessedWithoutARequest)
{
    // The Texts temporary is destroyed at the end of this statement, before the idle pass that
    // delivers the answer, so the answer can't depend on the caller's list still being there.
    const JobId id = mpApi->filterUserText(Texts({"hello", "darn it", ""}).mList, callback(),
                                           PROFANITY_FILTER_CLIENT_ONLY);
    EXPECT_TRUE(mAnswers.mAnswers.empty());
    mpHub->idle();
    expectOneAnswer(0, id, "2:hello 2:darn it 2:");
    EXPECT_TRUE(mpConnection->mSent.empty());
}

TEST_F(UtilApiTest, TheServersAnswerBeforeTheDeadlineReachesTheCallerOnce)
{
    const JobId id = mpApi->filterUserText(Texts({"hello", "darn it"}).mList, callback());
    ASSERT_EQ(mpConnection->mSent.size(), 1u);
    EXPECT_EQ(mpConnection->mSent[0].mCommand, kFilterCommand);
    EXPECT_EQ(mpConnection->mSent[0].mText, "2:hello 2:darn it") << "every text goes marked unprocessed";
    // The request's own limit is twice the caller's 5,000 ms deadline, so with a silent server the
    // deadline comes first.
    EXPECT_EQ(mpConnection->mSent[0].mTimeoutMs, 10000u);
    // One call puts two jobs on the scheduler, the request and the deadline, and the id returned
    // belongs to the second.
    EXPECT_FALSE(id.sameAs(mpConnection->mSent[0].mJob)) << "the caller holds the deadline's id";

    idleAfter(4900);
    EXPECT_TRUE(mAnswers.mAnswers.empty());
    FilterUserTextResponse answer(MEM_GROUP_FRAMEWORK_TEMP);
    verdict(answer, {{0, "hello"}, {1, "**** it"}});
    ASSERT_TRUE(mpConnection->reply(0, 0, &answer));
    expectOneAnswer(0, id, "0:hello 1:**** it");

    // 4,900 + 6,000 = 10,900 ms, past both the deadline and the request's time-out, so a job left
    // behind by either would show up as a second answer.
    idleAfter(6000);
    EXPECT_EQ(mAnswers.mAnswers.size(), 1u) << "the deadline went with the answer";
    EXPECT_EQ(mpHub->getScheduler().getJob(id), nullptr);
}

TEST_F(UtilApiTest, AnAnswerAfterTheDeadlineIsIgnoredOnceTheCallerHeardTimeout)
{
    const JobId id = mpApi->filterUserText(Texts({"darn"}).mList, callback());
    // At exactly 5,000 ms the deadline isn't due yet; the extra millisecond below makes it run.
    idleAfter(5000);
    EXPECT_TRUE(mAnswers.mAnswers.empty()) << "due only once the 5,000 ms have passed";
    idleAfter(1);
    expectOneAnswer(SDK_ERR_RPC_TIMEOUT, id, "null");

    FilterUserTextResponse late(MEM_GROUP_FRAMEWORK_TEMP);
    verdict(late, {{1, "****"}});
    // At 5,001 ms the request is still inside its 10,000 ms, so the reply finds its job, yet the
    // caller hears nothing more.
    EXPECT_TRUE(mpConnection->reply(0, 0, &late)) << "the request still waited";
    EXPECT_EQ(mAnswers.mAnswers.size(), 1u);
}

TEST_F(UtilApiTest, TheRequestsOwnTimeOutAfterTheDeadlineAddsNothing)
{
    mpApi->filterUserText(Texts({"darn"}).mList, callback());
    idleAfter(5001);
    // 5,001 + 6,000 = 11,001 ms, which takes the request past its own limit as well.
    idleAfter(6000);
    ASSERT_EQ(mAnswers.mAnswers.size(), 1u);
    EXPECT_EQ(mAnswers.mAnswers[0].mError, SDK_ERR_RPC_TIMEOUT);
    EXPECT_EQ(mpHub->getScheduler().getJob(mpConnection->mSent[0].mJob), nullptr);
}

TEST_F(UtilApiTest, AServerErrorReachesTheCallerWithoutTexts)
{
    const JobId id = mpApi->filterUserText(Texts({"hello"}).mList, callback());
    FilterUserTextResponse answer(MEM_GROUP_FRAMEWORK_TEMP);
    // The reply carries a text on purpose: "null" below then proves that an error withholds the
    // texts even when the server sent some.
    verdict(answer, {{0, "hello"}});
    const int32_t error = makeComponentError(100, 9);
    ASSERT_TRUE(mpConnection->reply(0, error, &answer));
    expectOneAnswer(error, id, "null");
    idleAfter(6000);
    EXPECT_EQ(mAnswers.mAnswers.size(), 1u);
}

TEST_F(UtilApiTest, LosingTheServerAnswersEveryWaitingFilterOnceWithDisconnect)
{
    const JobId first = mpApi->filterUserText(Texts({"one"}).mList, callback());
    const JobId second = mpApi->filterUserText(Texts({"two"}).mList, callback());
    ASSERT_EQ(mpConnection->mSent.size(), 2u);
    // A change that stays connected cancels nothing.
    setState(CorvaStateProvider::STATE_AUTHENTICATING);
    EXPECT_TRUE(mAnswers.mAnswers.empty());

    setState(CorvaStateProvider::STATE_DISCONNECTED);
    // No idle pass comes between the state change and this check: the answers are delivered from
    // inside setState.
    ASSERT_EQ(mAnswers.mAnswers.size(), 2u);
    // Collected and searched rather than compared by position, so the test doesn't depend on the
    // order in which the jobs are cancelled.
    std::vector<uint32_t> ids;
    for (const auto& answer : mAnswers.mAnswers) {
        EXPECT_EQ(answer.mError, SDK_ERR_SERVER_DISCONNECT);
        EXPECT_EQ(answer.mTexts, "null");
        ids.push_back(answer.mId);
    }
    EXPECT_NE(std::find(ids.begin(), ids.end(), first.get()), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), second.get()), ids.end());
    EXPECT_FALSE(mpConnection->reply(0, 0, nullptr)) << "the requests went too";
    EXPECT_FALSE(mpConnection->reply(1, 0, nullptr));
    idleAfter(20000);
    EXPECT_EQ(mAnswers.mAnswers.size(), 2u);
}

TEST_F(UtilApiTest, AFallThatWasNeverConnectedCancelsNothing)
{
    // This step down from the connected state happens before the filter is asked for, so it has
    // nothing to cancel. The next change starts below the server connection.
    setState(CorvaStateProvider::STATE_NETWORK_CONNECTED);
    mpApi->filterUserText(Texts({"one"}).mList, callback());
    setState(CorvaStateProvider::STATE_NETWORK_CONNECTING);
    EXPECT_TRUE(mAnswers.mAnswers.empty());
    // The filter was left waiting, so its ordinary deadline still ends it.
    idleAfter(5001);
    ASSERT_EQ(mAnswers.mAnswers.size(), 1u);
    EXPECT_EQ(mAnswers.mAnswers[0].mError, SDK_ERR_RPC_TIMEOUT);
}

TEST_F(UtilApiTest, ShuttingTheHubDownDropsWaitingFiltersWithoutCallingThem)
{
    mpApi->filterUserText(Texts({"one"}).mList, callback());
    // The two calls leave different kinds of work behind: the first waits for the server or its
    // deadline, the second only for the next idle pass.
    mpApi->filterUserText(Texts({"two"}).mList, callback(), PROFANITY_FILTER_CLIENT_ONLY);
    CorvaHub::shutdown(mpHub);
    // The hub is gone after shutdown, so the fixture must not keep a pointer to it.
    mpHub = nullptr;
    EXPECT_TRUE(mAnswers.mAnswers.empty());
}

TEST_F(UtilApiTest, CancellingByTheCallersObjectAnswersWithThatError)
{
    const JobId id = mpApi->filterUserText(Texts({"one"}).mList, callback());
    mpHub->getScheduler().cancelByAssociatedObject(&mAnswers, SDK_ERR_RPC_CANCELED);
    ASSERT_EQ(mAnswers.mAnswers.size(), 1u);
    EXPECT_EQ(mAnswers.mAnswers[0].mError, SDK_ERR_RPC_CANCELED);
    EXPECT_EQ(mAnswers.mAnswers[0].mId, id.get());
    // 11,000 ms is past the deadline and the request's time-out, so neither adds an answer after
    // the cancel.
    idleAfter(11000);
    EXPECT_EQ(mAnswers.mAnswers.size(), 1u);
}

} // namespace
} // namespace CorvaTest
