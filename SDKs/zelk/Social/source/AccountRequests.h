#pragma once
// The account operations as chained requests:
//
//   CRRegisterWexlaUser  creates a social-service account for a new user and signs it in: an
//                        anonymous id (and, without a cached registration country, the country
//                        of the device's address, asked side by side), the registration, then
//                        the encrypted-token sign-in; the new account is made discoverable by
//                        e-mail (248 / 247; after a success the game gets 128, and 129 when
//                        signed in)
//   CRChangePassword     changes the signed-in account's password and signs in again with it
//                        (196 / 195, or 36); the outcome of the new sign-in does not change the
//                        result
//
// Passwords go to the service requests only: they are never logged, and each operation drops
// its copy once the request that needs it has been made. Main thread only.

#include <optional>
#include <string>

#include "fnd/Value.h"
#include "zelksocial/SocialOperation.h"

namespace zelk {

class CRRegisterWexlaUser final : public SocialOperation {
public:
    enum Step : int {
        K_ANON_UID = 1,
        K_WAIT_ANON_UID = 2,
        K_ANON_UID_AND_LOCATION = 3,
        K_WAIT_BOTH = 4,
        K_WAIT_LOCATION = 5,
        K_REGISTER = 6,
        K_WAIT_REGISTER = 7,
        K_SIGN_IN = 8,
        K_WAIT_SIGN_IN = 9,
        K_SUCCESS = 10,
        K_ERROR = 11,
        K_CANCELLED = 12,
    };
    static constexpr int K_GAME_EVENT_REGISTERED = 128;
    static constexpr int K_ERROR_NO_ANON_UID = -1010;

    struct Inputs {
        std::string userName;
        std::string email;
        std::string password;
        std::string birthDate;
        std::string language;
        std::string tosVersion;
        std::string status;
        bool globalOptIn = false;
        bool thirdPartyOptIn = false;
    };

    CRRegisterWexlaUser(SocialFunctions& functions, Inputs inputs);

    bool isWaitingToSendNextRequest() const override;
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;
    bool cancel() override;

    const std::string& country() const { return mCountry; }
    int locationRequestId() const { return miLocationPendingRequestId; }

private:
    void setCountry(int event, const fnd::Value& data);
    void failWithoutAnonUid();

    Inputs mInputs;
    std::string mCountry;
    std::optional<std::string> mHaldrimId;
    std::optional<std::string> mEncryptedToken;
    int miLocationPendingRequestId = -1;
};

class CRChangePassword final : public SocialOperation {
public:
    enum Step : int {
        K_CHANGE = 1,
        K_SIGN_IN = 3,
        K_SUCCESS = 5,
        K_ERROR = 6,
        K_NETWORK_ERROR = 7,
    };

    CRChangePassword(SocialFunctions& functions, std::string newPassword);

    bool isWaitingToSendNextRequest() const override { return miState == K_CHANGE || miState == K_SIGN_IN; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

private:
    std::string mNewPassword;
    std::string mEmail;
};

} // namespace zelk
