/*
 * Wires one complete set of social objects for a test, on top of the servers, core and clock of
 * the base harness. The constructor builds in dependency order: the stack comes before the
 * functions because they take its hub, and attach() then joins the two. A test routes replies,
 * calls through functions(), hub() or stack(), runs the loop and reads back the recorded events,
 * requests and log lines. The fake client and contacts feed are handed over to the stack, and the
 * fixture keeps plain pointers to inspect them.
 */
#pragma once
// The social networks over the served social harness: the social control, the social id replies,
// the hub with a scripted Facebook client and a fixture contacts feed, and the social functions,
// joined by the social network stack.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeContactsFeed.h"
#include "FakeSocialNetwork.h"
#include "ServedSocialHarness.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialControl.h"
#include "zelknetworks/SocialNetworkStack.h"

namespace zelkTest {

class NetworkHarness : public ServedSocialHarness {
public:
    explicit NetworkHarness(bool loopback = false, const ExtraInfo& extraInfo = nullptr)
        : ServedSocialHarness(loopback, extraInfo)
    {
        zelk::CoreSdk& sdk = mSocial.mCore.sdk();
        sdk.engine().reachability().setConnectionType('W');
        for (const char* role : {"user", "brisel", "m2u", "drm", "director"})
            sdk.engine().servers().current[role] =
                mpServer ? mpServer->url("") : std::string("https://") + role + ".zelk.example";
        sdk.log().setEnabled(true);
        mpControl = std::make_unique<zelk::SocialControl>(sdk, mSocial.service(), mSocial.mSwitches);
        mpIdReplies = std::make_unique<zelk::SocialIdReplies>(sdk);
        // Taken before install(), so the destructor can put back the handler that stood here.
        mPreviousOtherState = sdk.replies().otherState;
        mpContentReplies = std::make_unique<zelk::ContentReplies>(sdk, mSocial.service());
        mpContentReplies->install();
        zelk::SocialInfoSetup setup;
        // The id is recorded before the null case, so mAppIds lists refused requests too.
        setup.makeClient = [this](const std::string& appId) -> std::unique_ptr<zelk::SocialNetworkClient> {
            mAppIds.push_back(appId);
            if (mbNoClient)
                return nullptr;
            auto client = std::make_unique<FakeSocialNetwork>(loop(), mScript, [this] { return now(); });
            // Taken before ownership leaves; a later client replaces it.
            mpClient = client.get();
            return client;
        };
        auto contacts = std::make_unique<FakeContactsFeed>(loop());
        mpContacts = contacts.get();
        setup.contacts = std::move(contacts);
        setup.now = [this] { return now(); };
        mpStack = std::make_unique<zelk::SocialNetworkStack>(sdk, mSocial.service(), *mpIdReplies,
                                                             std::move(setup));
        zelk::SocialFunctionLinks links;
        links.now = [this] { return now(); };
        mpFunctions = std::make_unique<zelk::SocialFunctions>(sdk, mSocial.service(), *mpControl,
                                                              mpStack->hub(), links);
        mpStack->attach(*mpFunctions);
    }
    // The order is deliberate: the stack goes while the functions attached to it and the id
    // replies it was given still exist. Left to member order, mpFunctions, declared last, would go
    // first.
    ~NetworkHarness()
    {
        mpStack.reset();
        mpFunctions.reset();
        mpIdReplies.reset();
        sdk().replies().otherState = mPreviousOtherState;
    }

    zelk::SocialFunctions& functions() { return *mpFunctions; }
    zelk::Social_Info& hub() { return mpStack->hub(); }
    zelk::SocialNetworkStack& stack() { return *mpStack; }
    // The client, the hub and the functions are all given this same clock, so their dates agree.
    fnd::Date now() const { return fnd::Date{mSocial.mNow}; }

    // Starts the service and signs user 500 (Quorvex id 9001) in.
    void signIn() { mSocial.signIn("auth-secret-tok"); }

    const std::vector<std::string>& logLines() const { return mSocial.mCore.mLogLines; }
    bool logMentions(const std::string& text) const
    {
        for (const std::string& line : logLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    static constexpr const char* K_SEARCH_BY_FACEBOOK = "/user/api/core/searchUserByFacebookIds";
    static constexpr const char* K_USER_INFO = "/user/api/core/getUserInfo";
    static constexpr const char* K_SEARCH_BY_EMAILS = "/user/api/core/searchUserByEmails";
    // Holds the Quorvex id 9001, so it fits only the user of signIn().
    static constexpr const char* K_FRIEND_IDS = "/friends/user/9001/globalgroup/friendIds";
    static constexpr const char* K_STORE_PUSH_TOKEN = "/m2u/api/iphone/storePushToken";
    static constexpr const char* K_SEND_PUSH = "/m2u/api/iphone/sendPushNotificationTemplateByUid";
    static constexpr const char* K_POST_STORY = "/m2u/api/core/postStory";
    static constexpr const char* K_LATEST_UID = "/user/api/iphone/getLatestUid";

    FakeSocialScript mScript;
    // Null until the hub has asked for a client and got one.
    FakeSocialNetwork* mpClient = nullptr;
    FakeContactsFeed* mpContacts = nullptr;
    std::vector<std::string> mAppIds;
    // The platform's case: no social network client at all.
    bool mbNoClient = false;
    std::unique_ptr<zelk::SocialControl> mpControl;
    std::unique_ptr<zelk::SocialIdReplies> mpIdReplies;
    std::unique_ptr<zelk::ContentReplies> mpContentReplies;
    decltype(zelk::ReplyHandler::otherState) mPreviousOtherState;
    std::unique_ptr<zelk::SocialNetworkStack> mpStack;
    std::unique_ptr<zelk::SocialFunctions> mpFunctions;
};

} // namespace zelkTest
