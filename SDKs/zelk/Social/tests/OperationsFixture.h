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
    explicit OperationsHarness(bool loopback = false);
    ~OperationsHarness();

    // Events of the game (owner 0) for the request id, in order.
    std::vector<int> eventsOf(int requestId) const;
    const GameEvent* eventFor(int requestId) const;
    bool answered(int requestId) const { return eventFor(requestId) != nullptr; }
    size_t countOf(const std::string& path) const;
    // The body, or the query, of the first request to the path; "<none>" when none went there.
    std::string bodyOf(const std::string& path) const { return partOf(path, true); }
    std::string queryOf(const std::string& path) const { return partOf(path, false); }
    std::string partOf(const std::string& path, bool body) const;
    // The bodies of every request to the path, in order.
    std::vector<std::string> bodiesOf(const std::string& path) const;
    // A user record as the social cache holds it.
    void cacheUser(const std::string& quorvexId, const std::string& haldrimId, const std::string& name);
    static std::vector<std::string> namesIn(const fnd::Value& data, const char* key);
    static std::string text(const fnd::Value& data, const char* key);

    // The services' replies.
    static std::string xmlOk();
    static std::string xmlError(int code);
    static std::string friendIds(const std::vector<std::string>& ids);
    // Users as (Quorvex id, Haldrim id, display name).
    static std::string userInfo(const std::vector<std::vector<std::string>>& users);
    static std::string userAvatars(const std::string& quorvexId, int avatarId);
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
