// The request calls of the game-reporting, util and authentication proxies on a connection that
// holds their jobs: the command each sends, its time-out, the reply record (or none) the callback
// gets, and cancelling by the callback's object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaSDK/gen/GameReportingComponent.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "HoldingConnection.h"

namespace CorvaTest {
namespace {

using namespace Corva;

struct Calls {
    std::vector<std::string> mCalls;
    void submitted(int32_t error, JobId id)
    {
        mCalls.push_back("report " + std::to_string(error) + " " + std::to_string(id.get()));
    }
    void config(const Util::FetchConfigResponse* response, int32_t error, JobId)
    {
        const TdfString* value = response != nullptr ? response->getConfig().find("HOST") : nullptr;
        mCalls.push_back("config " + std::to_string(error) + " " +
                         (value != nullptr ? value->c_str() : "(none)"));
    }
    void session(const Authentication::SessionInfo* session, int32_t error, JobId)
    {
        mCalls.push_back("session " + std::to_string(error) + " " +
                         (session != nullptr ? session->mSessionKey.c_str() : "(none)"));
    }
};

// What a reply callback was given.
struct CallsSeen {
    const void* mpRecord = nullptr;
    int32_t miError = -1;
    template <class R>
    void got(const R* response, int32_t error, JobId)
    {
        mpRecord = response;
        miError = error;
    }
};

class ComponentCallsTest : public HoldingHubTest {
protected:
    void SetUp() override
    {
        HoldingHubTest::SetUp();
        GameReporting::GameReportingComponent::createComponent(mpHub);
        mpConnection->mDescribe = [](const Tdf* request) {
            return request != nullptr ? std::string("record") : std::string("none");
        };
    }
    template <class C>
    C& component(uint16_t id)
    {
        return *static_cast<C*>(mpHub->getComponentManager(0)->getComponentById(id));
    }
};

TEST_F(ComponentCallsTest, EachCallSendsItsCommandAndHandsOnTheReply)
{
    Calls calls;
    auto& reporting =
        component<GameReporting::GameReportingComponent>(GameReporting::GameReportingComponent::COMPONENT_ID);
    auto& util = component<Util::UtilComponent>(Util::UtilComponent::COMPONENT_ID);
    auto& authentication = component<Authentication::AuthenticationComponent>(
        Authentication::AuthenticationComponent::COMPONENT_ID);

    GameReporting::SubmitGameReportRequest report(MEM_GROUP_FRAMEWORK_TEMP);
    const JobId reportId = reporting.submitOfflineGameReport(
        report,
        GameReporting::GameReportingComponent::SubmitOfflineGameReportCb::bind<Calls, &Calls::submitted>(
            &calls),
        10000);
    Util::FetchClientConfigRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mConfigId.set("Url");
    util.fetchClientConfig(
        request, Util::UtilComponent::FetchClientConfigCb::bind<Calls, &Calls::config>(&calls), 10000);
    authentication.createWalUserSession(
        Authentication::AuthenticationComponent::CreateWalUserSessionCb::bind<Calls, &Calls::session>(&calls),
        10000);
    ASSERT_EQ(mpConnection->mSent.size(), 3u);
    EXPECT_EQ(mpConnection->mSent[0].mCommand, (28u << 16) | 2u);
    EXPECT_EQ(mpConnection->mSent[1].mCommand, (9u << 16) | 1u);
    EXPECT_EQ(mpConnection->mSent[2].mCommand, (1u << 16) | 230u);
    EXPECT_EQ(mpConnection->mSent[2].mText, "none") << "the web session is asked for with no record";
    EXPECT_EQ(mpConnection->mSent[0].mTimeoutMs, 10000u);
    EXPECT_TRUE(reportId.isValid());

    EXPECT_TRUE(mpConnection->reply(0, 0, nullptr));
    Util::FetchConfigResponse config(MEM_GROUP_FRAMEWORK_TEMP);
    config.getConfig()["host"].set("http://127.0.0.1");
    EXPECT_TRUE(mpConnection->reply(1, 0, &config));
    Authentication::SessionInfo session(MEM_GROUP_FRAMEWORK_TEMP);
    session.mSessionKey.set("web-key");
    EXPECT_TRUE(mpConnection->reply(2, 0, &session));
    EXPECT_EQ(calls.mCalls, (std::vector<std::string>{"report 0 " + std::to_string(reportId.get()),
                                                      "config 0 http://127.0.0.1", "session 0 web-key"}));
}

TEST_F(ComponentCallsTest, FailuresAndCancelsReachTheCallbackWithoutARecord)
{
    Calls calls;
    auto& util = component<Util::UtilComponent>(Util::UtilComponent::COMPONENT_ID);
    Util::FetchClientConfigRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mConfigId.set("Nope");
    util.fetchClientConfig(
        request, Util::UtilComponent::FetchClientConfigCb::bind<Calls, &Calls::config>(&calls), 10000);
    EXPECT_TRUE(mpConnection->reply(0, Util::UtilComponent::UTIL_CONFIG_NOT_FOUND, nullptr));
    auto& reporting =
        component<GameReporting::GameReportingComponent>(GameReporting::GameReportingComponent::COMPONENT_ID);
    GameReporting::SubmitGameReportRequest report(MEM_GROUP_FRAMEWORK_TEMP);
    const JobId id = reporting.submitOfflineGameReport(
        report,
        GameReporting::GameReportingComponent::SubmitOfflineGameReportCb::bind<Calls, &Calls::submitted>(
            &calls),
        10000);
    // The callback's object is the request's: cancelling by it answers the request.
    mpHub->getScheduler().cancelByAssociatedObject(&calls, SDK_ERR_SERVER_DISCONNECT);
    EXPECT_FALSE(mpConnection->reply(1, 0, nullptr)) << "nobody waits any more";
    EXPECT_EQ(calls.mCalls,
              (std::vector<std::string>{
                  "config " + std::to_string(Util::UtilComponent::UTIL_CONFIG_NOT_FOUND) + " (none)",
                  "report " + std::to_string(SDK_ERR_SERVER_DISCONNECT) + " " + std::to_string(id.get())}));
}

// A caller's record for the reply: the callback gets that very record, filled, and it keeps its
// texts after the reply's bytes are gone.
TEST_F(ComponentCallsTest, AReplyDecodesIntoTheCallersRecordWhenOneIsGiven)
{
    auto& util = component<Util::UtilComponent>(Util::UtilComponent::COMPONENT_ID);
    auto& authentication = component<Authentication::AuthenticationComponent>(
        Authentication::AuthenticationComponent::COMPONENT_ID);
    using Auth = Authentication::AuthenticationComponent;
    CallsSeen seen[6];
    Util::FetchConfigResponse config(MEM_GROUP_FRAMEWORK_TEMP);
    Authentication::SessionInfo session(MEM_GROUP_FRAMEWORK_TEMP);
    Authentication::GetTosInfoResponse tos(MEM_GROUP_FRAMEWORK_TEMP);
    Authentication::GetLegalDocContentResponse terms(MEM_GROUP_FRAMEWORK_TEMP);
    Authentication::GetLegalDocContentResponse privacy(MEM_GROUP_FRAMEWORK_TEMP);
    Util::UserSettingsResponse settings(MEM_GROUP_FRAMEWORK_TEMP);
    Util::FetchClientConfigRequest configRequest(MEM_GROUP_FRAMEWORK_TEMP);
    Authentication::GetTosInfoRequest tosRequest(MEM_GROUP_FRAMEWORK_TEMP);
    Authentication::GetLegalDocContentRequest documentRequest(MEM_GROUP_FRAMEWORK_TEMP);
    Util::UserSettingsLoadRequest settingsRequest(MEM_GROUP_FRAMEWORK_TEMP);
    util.fetchClientConfig(
        configRequest,
        Util::UtilComponent::FetchClientConfigCb::bind<CallsSeen, &CallsSeen::got<Util::FetchConfigResponse>>(
            &seen[0]),
        10000, JobId(), &config);
    authentication.createWalUserSession(
        Auth::CreateWalUserSessionCb::bind<CallsSeen, &CallsSeen::got<Authentication::SessionInfo>>(&seen[1]),
        10000, JobId(), &session);
    authentication.getTosInfo(
        tosRequest,
        Auth::GetTosInfoCb::bind<CallsSeen, &CallsSeen::got<Authentication::GetTosInfoResponse>>(&seen[2]),
        10000, JobId(), &tos);
    authentication.getTermsAndConditionsContent(
        documentRequest,
        Auth::GetLegalDocContentCb::bind<CallsSeen,
                                         &CallsSeen::got<Authentication::GetLegalDocContentResponse>>(
            &seen[3]),
        10000, JobId(), &terms);
    authentication.getPrivacyPolicyContent(
        documentRequest,
        Auth::GetLegalDocContentCb::bind<CallsSeen,
                                         &CallsSeen::got<Authentication::GetLegalDocContentResponse>>(
            &seen[4]),
        10000, JobId(), &privacy);
    util.userSettingsLoad(
        settingsRequest,
        Util::UtilComponent::UserSettingsLoadCb::bind<CallsSeen, &CallsSeen::got<Util::UserSettingsResponse>>(
            &seen[5]),
        10000, JobId(), &settings);
    ASSERT_EQ(mpConnection->mSent.size(), 6u);

    Util::FetchConfigResponse configReply(MEM_GROUP_FRAMEWORK_TEMP);
    configReply.getConfig()["host"].set("http://127.0.0.1");
    Authentication::SessionInfo sessionReply(MEM_GROUP_FRAMEWORK_TEMP);
    sessionReply.mSessionKey.set("web-key");
    Authentication::GetTosInfoResponse tosReply(MEM_GROUP_FRAMEWORK_TEMP);
    Authentication::GetLegalDocContentResponse documentReply(MEM_GROUP_FRAMEWORK_TEMP);
    documentReply.mText.set("the terms");
    Util::UserSettingsResponse settingsReply(MEM_GROUP_FRAMEWORK_TEMP);
    Tdf* replies[6] = {&configReply,   &sessionReply,  &tosReply,
                       &documentReply, &documentReply, &settingsReply};
    const void* records[6] = {&config, &session, &tos, &terms, &privacy, &settings};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(mpConnection->reply(i, 0, replies[i])) << i;
        EXPECT_EQ(seen[i].miError, 0) << i;
        EXPECT_EQ(seen[i].mpRecord, records[i]) << "the callback gets the caller's own record, call " << i;
    }
    // The replies' bytes are gone: what the records hold is their own.
    const TdfString* host = config.getConfig().find("HOST");
    ASSERT_NE(host, nullptr);
    EXPECT_STREQ(host->c_str(), "http://127.0.0.1");
    EXPECT_STREQ(session.mSessionKey.c_str(), "web-key");
    EXPECT_STREQ(terms.mText.c_str(), "the terms");
    EXPECT_STREQ(privacy.mText.c_str(), "the terms");
}

} // namespace
} // namespace CorvaTest
