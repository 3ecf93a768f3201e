#pragma once
// The friend and invitation operations that take more than one server call, as chained requests
// driven by the manager's ticks. Their steps call the game-facing functions (SocialFunctions.h)
// and take the events those calls deliver:
//
//   CRAcceptInvite        accept an invitation, then (fire-and-forget) push to the inviter and
//                         post the acceptance story (199 / 200; the game also gets 135)
//   CRInviteFriend        invite; a refusal because the user is blocked unblocks and invites
//                         once more (100 / 101; the game also gets 134)
//   CRDeleteFriend        remove a friend (203 / 204; the game also gets 136)
//   CRGetFriendList       the friends' ids (skipped while the cached list is fresh), then their
//                         user records, sorted by display name (103 / 102, or 36)
//   CRGetSentInvites,     the pending invitations, answered from the cache while it holds them
//   CRGetReceivedInvites  (169 / 170 and 171 / 172, or 36)
//   CRInviteGetUserInfo   completes the users of an invitation list under the list request's
//                         own id (the list's success event, or 36)
//
// An invitation refused as blocked (22011) is retried once after the unblock: a second refusal
// ends the operation with that refusal rather than unblocking again without end. Every waiting
// step also takes the network error 36 (the list operations 110 too). A push or story sent from
// a step is fire-and-forget: its outcome reaches nobody. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Value.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialOperation.h"

namespace zelk {

class IdentityInvite;
class SocialUser;

// Orders users by display name without regard to case (a missing name sorts as empty).
void sortUsersByDisplayname(std::vector<std::shared_ptr<SocialUser>>& users);

class CRAcceptInvite final : public SocialOperation {
public:
    enum Step : int {
        K_ACCEPT = 1,
        K_USER_INFO = 3,
        K_OWN_AVATAR = 5,
        K_SUCCESS = 7,
        K_ERROR = 8,
    };
    static constexpr int K_GAME_EVENT_ACCEPTED = 135;

    CRAcceptInvite(SocialFunctions& functions, std::string friendQuorvexId, PushTemplate push);

    bool isWaitingToSendNextRequest() const override;
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

    const std::optional<std::string>& friendHaldrimId() const { return mFriendHaldrimId; }

private:
    void postAcceptanceStory();

    std::string mFriendQuorvexId;
    std::optional<std::string> mFriendHaldrimId;
    PushTemplate mPush;
};

class CRInviteFriend final : public SocialOperation {
public:
    enum Step : int {
        K_INVITE = 1,
        K_UNBLOCK = 3,
        K_USER_INFO = 5,
        K_SUCCESS = 7,
        K_ERROR = 8,
    };
    static constexpr int K_GAME_EVENT_INVITED = 134;
    static constexpr int K_ERROR_BLOCKED = 22011;

    CRInviteFriend(SocialFunctions& functions, std::string friendQuorvexId, int friendSource,
                   PushTemplate push);

    bool isWaitingToSendNextRequest() const override;
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

private:
    std::string mFriendQuorvexId;
    int miFriendSource;
    PushTemplate mPush;
    // The invitation was already sent again after an unblock.
    bool mbRetried = false;
};

class CRDeleteFriend final : public SocialOperation {
public:
    enum Step : int {
        K_DELETE = 1,
        K_SUCCESS = 3,
        K_ERROR = 4,
    };
    static constexpr int K_GAME_EVENT_DELETED = 136;

    CRDeleteFriend(SocialFunctions& functions, std::string friendQuorvexId);

    bool isWaitingToSendNextRequest() const override { return miState == K_DELETE; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

private:
    std::string mFriendQuorvexId;
    std::shared_ptr<SocialUser> mpRemovedFriend;
};

class CRGetFriendList final : public SocialOperation {
public:
    enum Step : int {
        K_FRIEND_IDS = 0,
        K_WAIT_FRIEND_IDS = 1,
        K_USER_INFO = 2,
        K_WAIT_USER_INFO = 3,
        K_SUCCESS = 4,
        K_ERROR = 5,
        K_NETWORK_ERROR = 6,
    };

    CRGetFriendList(SocialFunctions& functions, bool forceRefresh);

    bool isWaitingToSendNextRequest() const override
    {
        return miState == K_FRIEND_IDS || miState == K_USER_INFO;
    }
    void sendNextRequest() override;
    std::span<const int> getSubRequestIds() const override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

private:
    std::vector<std::string> mFriendIds;
};

// The pending sent (169 / 170) or received (171 / 172) invitations.
class CRGetInvites final : public SocialOperation {
public:
    enum Step : int {
        K_REQUEST = 1,
        K_WAIT = 2,
        K_SUCCESS = 3,
        K_NETWORK_ERROR = 4,
        K_ERROR = 5,
    };

    CRGetInvites(SocialFunctions& functions, bool sent);

    bool isWaitingToSendNextRequest() const override { return miState == K_REQUEST; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

private:
    bool mbSent;
    int miSuccess;
    int miError;
};

class CRInviteGetUserInfo final : public SocialOperation {
public:
    enum Step : int {
        K_USER_INFO = 1,
        K_WAIT = 2,
        K_SUCCESS = 3,
        K_ERROR = 4,
        K_NETWORK_ERROR = 5,
    };

    // The invitations (IdentityInvite records) whose users carry only their Quorvex ids.
    CRInviteGetUserInfo(SocialFunctions& functions, const fnd::Array& invites);

    bool isWaitingToSendNextRequest() const override { return miState == K_USER_INFO; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

private:
    std::vector<std::shared_ptr<IdentityInvite>> mInvites;
    std::vector<std::string> mInviteQuorvexIds;
};

} // namespace zelk
