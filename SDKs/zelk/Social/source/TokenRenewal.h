#pragma once
// Chained requests that keep the signed-in identity usable and translate user ids:
//
//   CRRenewAuthToken    renews the social module's auth token when the renewer's timer fires
//                       (own request id -1); two failed attempts sign the user out and send 114
//                       (36 when the sign-out itself met a network error); success sends nothing
//   CRRenewBriselToken  renews the social id service session key when the hub's timer fires;
//                       failure ends the hub's session and sends 116 (36 on a network error)
//   CRGetBriselIds      maps Haldrim ids to social id service ids, from the social cache where it
//                       can; "idPairs" follow the order asked and leave out ids nobody maps
//
// Tokens and session keys are stored where they belong (the social service, the hub) and never
// logged. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "SignInFlows.h"

namespace zelk {

class CRRenewAuthToken final : public SignInRequest {
public:
    enum Step : int {
        K_GET_AUTH_TOKEN = 1,
        K_SIGN_OUT = 3,
        K_SUCCESS = 5,
        K_ERROR = 6,
        K_NETWORK_ERROR = 7,
    };

    CRRenewAuthToken(SocialFunctions& functions, std::string haldrimId, std::string encryptedToken);

    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;
    int retryAttempts() const { return miRetryAttemptNumber; }

private:
    std::string mHaldrimId;
    std::string mEncryptedToken;
    std::optional<std::string> mAuthToken;
    int miRetryAttemptNumber = 0;
};

class CRRenewBriselToken final : public SignInRequest {
public:
    enum Step : int {
        K_GET_TOKEN = 1,
        K_SUCCESS = 3,
        K_ERROR = 4,
        K_NETWORK_ERROR = 5,
    };

    CRRenewBriselToken(SocialFunctions& functions, std::string haldrimId, std::string briselUserId,
                       std::string authMethod, std::string authParams);

    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    std::string mHaldrimId;
    std::string mBriselUserId;
    std::string mAuthMethod;
    std::string mAuthParams;
    std::optional<std::string> mSessionKey;
    std::optional<std::string> mSessionKeySecondsToExpiration;
};

class CRGetBriselIds final : public SignInRequest {
public:
    enum Step : int {
        K_GET_IDS = 1,
        K_SUCCESS = 3,
        K_ERROR = 4,
    };

    CRGetBriselIds(SocialFunctions& functions, std::vector<std::string> haldrimIds);

    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;
    const std::vector<std::string>& idsToRequest() const { return mHaldrimIdsToRequest; }

private:
    void buildResults();

    std::vector<std::string> mHaldrimIds;
    std::vector<std::string> mHaldrimIdsToRequest;
};

} // namespace zelk
