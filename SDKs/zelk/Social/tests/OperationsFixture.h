#pragma once
// The social functions' chained operations over a signed-in user (Quorvex id 9001, Haldrim id
// "500") with the real social cache and the social-content replies installed, on the sign-in
// harness (the in-memory routed servers, or the loopback test server over libcurl). Replies are
// routed by method and path; the helpers below write the services' replies.

#include <memory>
#include <string>
#include <vector>

#include "SignInFixture.h"
#include "fnd/Conversions.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialUser.h"

namespace zelkTest {

class OperationsHarness : public SignInHarness {
public:
    explicit OperationsHarness(bool loopback = false) : SignInHarness(loopback)
    {
        zelk::CoreSdk& core = sdk();
        for (const char* role : {"m2u", "drm", "product", "cipgl"})
            core.engine().servers().current[role] =
                mpServer ? mpServer->url("") : "https://" + std::string(role) + ".zelk.example";
        mPreviousOtherState = core.replies().otherState;
        mpReplies = std::make_unique<zelk::ContentReplies>(core, service());
        mpReplies->install();
        core.setUid(std::string("500"));
        mSocial.signIn();
        cache()->mQuorvexId = "9001";
    }
    ~OperationsHarness() { sdk().replies().otherState = mPreviousOtherState; }

    // Events of the game (owner 0) for the request id, in order.
    std::vector<int> eventsOf(int requestId) const
    {
        std::vector<int> out;
        for (const GameEvent& e : mSocial.mEvents)
            if (e.requestId == requestId)
                out.push_back(e.event);
        return out;
    }
    const GameEvent* eventFor(int requestId) const
    {
        for (const GameEvent& e : mSocial.mEvents)
            if (e.requestId == requestId)
                return &e;
        return nullptr;
    }
    bool answered(int requestId) const { return eventFor(requestId) != nullptr; }
    size_t countOf(const std::string& path) const
    {
        size_t n = 0;
        for (const std::string& seen : paths())
            n += seen == path;
        return n;
    }
    // The body, or the query, of the first request to the path; "<none>" when none went there.
    std::string bodyOf(const std::string& path) const { return partOf(path, true); }
    std::string queryOf(const std::string& path) const { return partOf(path, false); }
    std::string partOf(const std::string& path, bool body) const
    {
        auto query = [](const std::string& target) {
            const size_t at = target.find('?');
            return at == std::string::npos ? std::string() : target.substr(at + 1);
        };
        if (mpServer) {
            for (const auto& request : mpServer->received())
                if (request.target.substr(0, request.target.find('?')) == path)
                    return body ? request.body : query(request.target);
        } else {
            for (const auto& request : mpHttp->requests())
                if (RoutedHttp::pathOf(request.url) == path)
                    return body ? std::string(request.body.begin(), request.body.end()) : query(request.url);
        }
        return "<none>";
    }
    // A user record as the social cache holds it.
    void cacheUser(const std::string& quorvexId, const std::string& haldrimId, const std::string& name)
    {
        auto user = std::make_shared<zelk::SocialUser>();
        user->quorvexId = quorvexId;
        user->vymobileUserId = haldrimId;
        user->displayname = name;
        cache()->updateBasicUserInfoWithSocialUsers(fnd::Array{fnd::Value(fnd::ObjectRef(user))});
    }
    static std::vector<std::string> namesIn(const fnd::Value& data, const char* key)
    {
        std::vector<std::string> names;
        const fnd::Dictionary* d = data.asDictionary();
        if (const fnd::Array* list = d ? (*d)[key].asArray() : nullptr)
            for (const fnd::Value& item : *list)
                if (auto user = item.asObjectOf<zelk::SocialUser>())
                    names.push_back(user->displayname.value_or(""));
        return names;
    }
    static std::string text(const fnd::Value& data, const char* key)
    {
        const fnd::Dictionary* d = data.asDictionary();
        return d && !(*d)[key].isNull() ? fnd::stringValue((*d)[key]) : std::string("<none>");
    }

    // The services' replies.
    static std::string xmlOk() { return R"(<?xml version="1.0"?><result/>)"; }
    static std::string xmlError(int code)
    {
        return R"(<?xml version="1.0"?><error code=")" + std::to_string(code) + R"("/>)";
    }
    static std::string friendIds(const std::vector<std::string>& ids)
    {
        std::string body = R"(<?xml version="1.0"?><users>)";
        for (const std::string& id : ids)
            body += "<user><userId>" + id + "</userId></user>";
        return body + "</users>";
    }
    // Users as (Quorvex id, Haldrim id, display name).
    static std::string userInfo(const std::vector<std::vector<std::string>>& users)
    {
        std::string body = R"({"resultCode":0,"userInfo":[)";
        for (size_t i = 0; i < users.size(); ++i)
            body += std::string(i ? "," : "") + R"({"quorvexId":")" + users[i][0] + R"(","uid":")" +
                    users[i][1] + R"(","displayName":")" + users[i][2] + R"("})";
        return body + "]}";
    }
    static std::string userAvatars(const std::string& quorvexId, int avatarId)
    {
        return R"(<?xml version="1.0"?><users><user><userId>)" + quorvexId + "</userId><avatar><avatarId>" +
               std::to_string(avatarId) + "</avatarId><link>s;m;l</link></avatar></user></users>";
    }
    static constexpr const char* K_FRIEND_IDS = "/friends/user/9001/globalgroup/friendIds";
    static constexpr const char* K_USER_INFO = "/user/api/core/getUserInfo";
    static constexpr const char* K_CONFIRM = "/friends/confirmInvitation";
    static constexpr const char* K_INVITE = "/friends/inviteFriend";
    static constexpr const char* K_UNBLOCK = "/friends/unblockUser";
    static constexpr const char* K_PENDING_SENT = "/friends/user/9001/pendingfriends";
    static constexpr const char* K_RECEIVED = "/friends/retrieveInvitation";
    static constexpr const char* K_POST_STORY = "/m2u/api/core/postStory";

    std::unique_ptr<zelk::ContentReplies> mpReplies;
    decltype(zelk::ReplyHandler::otherState) mPreviousOtherState;
};

} // namespace zelkTest
