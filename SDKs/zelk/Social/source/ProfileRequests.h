#pragma once
// The profile, privacy and avatar operations as chained requests. Most answer from the social
// cache when it already holds the answer, ask the server only for what is missing and write every
// answer back to the cache; a success then carries the cache's full records of the users
// concerned ({"userInfo": [SocialUser], "resultCode": "0"}, "the user results").
//
//   CRCheckProfileVisibility  whether a user's profile is visible to the signed-in user
//                             (255 / 256; a network error is reported as 256)
//   CRGetProfilePrivacy       the own privacy setting: "4" everyone, "1" anything else (179 / 180)
//   CRGetUserProfile          another user's profile with its visibility, the two asked side
//                             by side (241 / 242)
//   CRGetUserInfos            basic user records by Quorvex or Haldrim id (166 / 165)
//   CRGetAvatarsByUserIds     the users' avatars (108 / 109)
//   CRGetDefaultAvatarGallery the named gallery with its avatars (219 / 220)
//   CRSetUserAvatar           the own avatar (237 / 238)
//   CRReportUser              a report about a user, with the country of the device's address
//                             (239 / 240)
//
// A module request refused at once (nobody signed in) ends the operation in its error step with
// "errorCode" "-21003"; a network error ends most with 36 and no data. Main thread only.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "OperationAllocator.h"
#include "fnd/Value.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialOperation.h"

namespace zelk {

class IdentityAvatarGallery;

// An operation whose steps alternate send (odd) and wait (even) below its first terminal step.
class StepOperation : public SocialOperation {
public:
    StepOperation(SocialFunctions& functions, int firstTerminalStep);
    bool isWaitingToSendNextRequest() const override { return miState % 2 == 1 && miState < miFirstTerminal; }
    bool isComplete() const override { return miState >= miFirstTerminal; }

protected:
    // The results set to the user results of the ids read back from the social cache.
    void setUserResults(std::span<const std::string> quorvexIds,
                        std::span<const std::string> haldrimIds = {});
    // Delivers the event (none when negative) and finishes.
    void complete(int event);

    int miFirstTerminal;
};

class CRCheckProfileVisibility final : public StepOperation {
public:
    enum Step : int { K_ASK = 1, K_SUCCESS = 3, K_ERROR = 4 };

    CRCheckProfileVisibility(SocialFunctions& functions, std::string quorvexId);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override
    {
        complete(miState == K_SUCCESS ? K_EVENT_FRIEND_VISIBILITY : K_EVENT_FRIEND_VISIBILITY_FAILED);
    }

private:
    std::string mQuorvexId;
};

class CRGetProfilePrivacy final : public StepOperation {
public:
    enum Step : int { K_ASK = 1, K_SUCCESS = 3, K_ERROR = 4, K_NETWORK_ERROR = 5 };

    explicit CRGetProfilePrivacy(SocialFunctions& functions);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;
};

class CRGetUserProfile final : public StepOperation {
public:
    enum Step : int {
        K_ASK_BOTH = 1,
        K_WAIT_BOTH = 2,
        K_ASK_PROFILE = 3,
        K_WAIT_PROFILE = 4,
        K_ASK_VISIBILITY = 5,
        K_WAIT_VISIBILITY = 6,
        K_SUCCESS = 7,
        K_ERROR = 8,
        K_NETWORK_ERROR = 9,
        K_CANCELLED = 10,
    };

    CRGetUserProfile(SocialFunctions& functions, std::string quorvexId);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;
    bool cancel() override;

private:
    void checkVisibilityAndProfileAndSetState();
    void storeProfile(const fnd::Value& data);

    std::string mQuorvexId;
    int miPendingProfileId = -1;
    int miPendingVisibilityId = -1;
};

class CRGetUserInfos final : public StepOperation {
public:
    enum Step : int { K_ASK = 3, K_SUCCESS = 5, K_ERROR = 6 };

    CRGetUserInfos(SocialFunctions& functions, const std::vector<std::string>& quorvexIds,
                   const std::optional<std::vector<std::string>>& haldrimIds);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

    const std::vector<std::string>& quorvexIdsToRequest() const { return mToRequestQuorvexIds; }

private:
    OperationIdList mQuorvexIds;
    std::optional<OperationIdList> mHaldrimIds;
    // The ids the cache holds no fresh user of.
    std::vector<std::string> mToRequestQuorvexIds;
    std::vector<std::string> mToRequestHaldrimIds;
};

class CRGetAvatarsByUserIds final : public StepOperation {
public:
    enum Step : int { K_ASK = 1, K_SUCCESS = 3, K_ERROR = 4 };

    CRGetAvatarsByUserIds(SocialFunctions& functions, std::vector<std::string> quorvexIds);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override
    {
        complete(miState == K_SUCCESS ? K_EVENT_USER_AVATARS : K_EVENT_USER_AVATARS_FAILED);
    }

private:
    std::vector<std::string> mQuorvexIds;
    std::vector<std::string> mQuorvexIdsToRequest;
};

class CRGetDefaultAvatarGallery final : public StepOperation {
public:
    static constexpr const char* K_DEFAULT_GALLERY = "gallery.name.wexlamobile";
    static constexpr int K_ERROR_NO_GALLERY = -1007;
    enum Step : int {
        K_GALLERIES = 3,
        K_AVATARS = 5,
        K_SUCCESS = 7,
        K_ERROR = 8,
        K_NETWORK_ERROR = 9,
    };

    CRGetDefaultAvatarGallery(SocialFunctions& functions, std::string galleryName);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    std::string mGalleryName;
    std::shared_ptr<IdentityAvatarGallery> mpGallery;
};

class CRSetUserAvatar final : public StepOperation {
public:
    enum Step : int { K_SET = 1, K_SUCCESS = 3, K_ERROR = 4, K_NETWORK_ERROR = 5 };

    CRSetUserAvatar(SocialFunctions& functions, int avatarId);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    int miAvatarId;
};

class CRReportUser final : public StepOperation {
public:
    enum Step : int { K_LOCATE = 1, K_REPORT = 3, K_SUCCESS = 5, K_ERROR = 6, K_NETWORK_ERROR = 7 };

    CRReportUser(SocialFunctions& functions, std::string quorvexId, int customerServiceIssue,
                 std::string message);
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

    const std::string& country() const { return mCountry; }

private:
    std::string mQuorvexId;
    int miCustomerServiceIssue;
    std::string mMessage;
    std::string mCountry;
};

// The country of a location reply: the code on success (also stored in the cache), else "PT".
std::string countryFromLocationReply(SocialFunctions& functions, int event, const fnd::Value& data);

} // namespace zelk
