#pragma once
// The social platform's account road for the device's player, as its sign-in takes it when the
// online services know no account for the device's token: the log-in with that token is refused
// (the services' "invalid user"), and the platform's account screens then choose to create an
// account and give the player's country and birth date. The refusal is held back from the game;
// once the sign-in shows the legal documents of the new account, the device's log-in is answered
// with "the terms of service must be shown" (the game's account flow takes it from there: the
// account description, the terms, the account creation). When the road cannot go on (the age
// check or the documents refused, the connection lost), the game gets the answer it would have had
// without it. This machine has no person in front of the platform's screens: the country is the
// device's and the birth date an adult's.
//
// The online services' collection routes every request and result of its login service through
// it. Main thread only; the login manager's calls come inside the hub's idle step.

#include <cstdint>

#include "CorvaSDK/LoginManager.h"
#include "HgxNetwork/ServerServiceMessages.h"

namespace CSNetwork {

class DeviceAccountSignUp : public Corva::LoginManager::LoginManagerListener {
public:
    // The birth date the platform's account screens give for the device's player.
    static constexpr int32_t KI_BIRTH_DAY = 1;
    static constexpr int32_t KI_BIRTH_MONTH = 1;
    static constexpr int32_t KI_BIRTH_YEAR = 1990;

    DeviceAccountSignUp() = default;
    DeviceAccountSignUp(const DeviceAccountSignUp&) = delete;
    DeviceAccountSignUp& operator=(const DeviceAccountSignUp&) = delete;
    ~DeviceAccountSignUp() override = default;

    // The device's country as the platform's screens give it (two letters).
    void SetCountry(const char* country);
    // A request on its way to the login service: the device's log-in is the one watched.
    void OnRequest(const HgxNetwork::ServerServiceRequest* request);
    // The login service's results of this update, copied into the frame's queue except a refusal
    // the road takes over; then the road's own answer, when it has one. The login manager is the
    // hub's for the device's player (null without a hub).
    void MoveResults(const HgxNetwork::ServerServiceResultsQueue& from,
                     HgxNetwork::ServerServiceResultsQueue* to, Corva::LoginManager::LoginManager* login);
    // The hub goes away (before it does): a road under way is dropped, unanswered.
    void Stop();

    bool IsUnderWay() const { return mpLogin != nullptr; }

    void onDisplayLegalDocs(const char* tos, const char* privacyPolicy) override;
    void onPrepareForCreateAccountError(int32_t error) override;
    void onSdkError(int32_t error) override;
    void onLoginFailure(int32_t error) override;
    void onLogout(int32_t error) override;

private:
    void Start(const HgxNetwork::ServerServiceResult& refusal, Corva::LoginManager::LoginManager* login);
    // The road's answer to the device's log-in, given at the next move of results.
    void Answer(int32_t error, int32_t sdkError);
    void Leave();

    int32_t miWatchedOperation = -1;
    HgxNetwork::ServerServiceResult mRefusal{};
    Corva::LoginManager::LoginManager* mpLogin = nullptr;
    bool mbAnswered = false;
    HgxNetwork::ServerServiceResult mAnswer{};
    char macCountry[3] = "US";
};

} // namespace CSNetwork
