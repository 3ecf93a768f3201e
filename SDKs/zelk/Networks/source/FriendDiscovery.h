#pragma once
// Chained requests that find out which people of outside lists are users of the social service,
// and complete friend and leaderboard lists with full user records:
//
//   CRGetFacebookFriends            the Facebook friends: their ids searched (events 213 / 214),
//                                   each friend listed in order, linked to its registered user
//                                   when one matched; sets the hub's Facebook friend list; 78 / 79
//   CRGetRegisteredUsersByFacebookId the users found by Facebook id completed with their user
//                                   records (one per record of the same Quorvex id); 213 / 214
//   CRGetGoogleContacts             the contacts' e-mail addresses searched (229 / 230), each
//                                   contact listed in order, linked when one matched; 231 / 232
//   CRIsAppUser                     which Haldrim ids are users of this game, from the social
//                                   cache where it knows, else asked (state 40); 106 / 107
//   CRPostUserListStatsGetUserInfo  the users of a leaderboard: their records go to the hub,
//                                   which sends 80; error 81
//   CRSocialInfoGetFriendInfo       the friend list handed to the hub for the friends' statistics
//   CRGetFriendAchievements         a friend's achievements by Haldrim id, through its Brisel id
//
// The Facebook-id and e-mail searches answer a network failure with 36, which these requests
// take as their own error. The user records are asked with the social functions' getUserInfo. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Value.h"
#include "zelkengine/ChainedRequest.h"
#include "zelksocial/SocialPeople.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

class Social_Info;
class SocialFunctions;

// Steps of the three requests that keep their step as a text.
constexpr const char* K_STEP_INITIALIZED = "INITIALIZED";
constexpr const char* K_STEP_WAITING_FOR_WEXLA_USERS = "WAITING_FOR_WEXLA_USERS";
constexpr const char* K_STEP_WAITING_FOR_USER_INFO = "WAITING_FOR_USER_INFO";
constexpr const char* K_STEP_COMPLETE_SUCCESS = "COMPLETE_SUCCESS";
constexpr const char* K_STEP_COMPLETE_ERROR = "COMPLETE_ERROR";

// The common part: the functions the steps call, the pending step request and the results,
// delivered under the own request id to a waiting chained request or else the owner.
class DiscoveryRequest : public ChainedRequest {
public:
    explicit DiscoveryRequest(SocialFunctions& functions);
    const fnd::Value& completedResults() const { return mCompletedResults; }

protected:
    bool pending(int requestId) const { return requestId == miPendingRequestId; }
    void deliver(int event);

    SocialFunctions& mFunctions;
    int miPendingRequestId = -1;
    fnd::Value mCompletedResults;
};

// A request whose step is a text.
class NamedStepRequest : public DiscoveryRequest {
public:
    using DiscoveryRequest::DiscoveryRequest;
    const std::string& step() const { return mState; }
    bool isWaitingToSendNextRequest() const override { return mState == K_STEP_INITIALIZED; }
    bool isComplete() const override
    {
        return mState == K_STEP_COMPLETE_SUCCESS || mState == K_STEP_COMPLETE_ERROR;
    }

protected:
    // Records the step's request and waits, or ends in error when it was refused at once.
    void await(int requestId, const char* waitingStep);

    std::string mState = K_STEP_INITIALIZED;
};

class CRGetFacebookFriends final : public NamedStepRequest {
public:
    CRGetFacebookFriends(SocialFunctions& functions, Social_Info& hub,
                         std::vector<std::shared_ptr<FacebookUser>> facebookFriends);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    Social_Info& mHub;
    std::vector<std::shared_ptr<FacebookUser>> m_FacebookFriendsResults;
};

class CRGetRegisteredUsersByFacebookId final : public NamedStepRequest {
public:
    CRGetRegisteredUsersByFacebookId(SocialFunctions& functions,
                                     std::vector<std::shared_ptr<SocialUser>> searchResults);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    std::vector<std::shared_ptr<SocialUser>> m_FBIdSearchResults;
};

class CRGetGoogleContacts final : public NamedStepRequest {
public:
    CRGetGoogleContacts(SocialFunctions& functions, std::vector<std::shared_ptr<GoogleUser>> contacts);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    std::vector<std::shared_ptr<GoogleUser>> m_GoogleContactResults;
};

// Numeric steps: 1 send, 2 wait, 3 success, 4 error.
class NumberedStepRequest : public DiscoveryRequest {
public:
    enum Step : int { K_SEND = 1, K_WAIT = 2, K_SUCCESS = 3, K_ERROR = 4 };
    using DiscoveryRequest::DiscoveryRequest;
    int state() const { return m_State; }
    bool isWaitingToSendNextRequest() const override { return m_State == K_SEND; }
    bool isComplete() const override { return m_State >= K_SUCCESS; }

protected:
    // Records the step's request and waits, or ends in error when it was refused at once.
    void await(int requestId);
    int m_State = K_SEND;
};

class CRIsAppUser final : public NumberedStepRequest {
public:
    CRIsAppUser(SocialFunctions& functions, std::vector<std::string> haldrimIds);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;
    const std::vector<std::string>& idsToRequest() const { return m_HaldrimIdsToRequest; }

private:
    void buildSuccessResults();

    std::vector<std::string> m_HaldrimIds;
    std::vector<std::string> m_HaldrimIdsToRequest;
};

class CRPostUserListStatsGetUserInfo final : public NumberedStepRequest {
public:
    CRPostUserListStatsGetUserInfo(SocialFunctions& functions, Social_Info& hub,
                                   std::optional<std::vector<std::string>> quorvexIds,
                                   std::vector<std::string> haldrimIds);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    Social_Info& mHub;
    std::optional<std::vector<std::string>> m_QuorvexIds;
    std::vector<std::string> m_HaldrimIds;
};

class CRSocialInfoGetFriendInfo final : public NumberedStepRequest {
public:
    CRSocialInfoGetFriendInfo(SocialFunctions& functions, Social_Info& hub);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

    // Starts the friend list request without forcing a refresh (events 103 / 102); answers its
    // id. The social functions' getFriendList(false) unless replaced; unset: refused, and the
    // request ends in error.
    std::function<int()> getFriendList;

private:
    Social_Info& mHub;
};

// Send steps 1 and 3, waiting steps 2 and 4, success 5, error 6.
class CRGetFriendAchievements final : public DiscoveryRequest {
public:
    enum Step : int { K_GET_BRISEL_ID = 1, K_GET_ACHIEVEMENTS = 3, K_SUCCESS = 5, K_ERROR = 6 };
    static constexpr int K_ERROR_NOT_AUTHENTICATED = -1001;
    static constexpr int K_ERROR_NO_BRISEL_ID = -1006;

    CRGetFriendAchievements(SocialFunctions& functions, const Social_Info& hub, std::string haldrimId);
    int state() const { return m_State; }
    bool isWaitingToSendNextRequest() const override { return m_State == 1 || m_State == 3; }
    bool isComplete() const override { return m_State >= K_SUCCESS; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    std::optional<std::string> mappedBriselId() const;

    int m_State = K_GET_BRISEL_ID;
    std::string m_HaldrimId;
    std::string m_BriselId;
};

} // namespace zelk
