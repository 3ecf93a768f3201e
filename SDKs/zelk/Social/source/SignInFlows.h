#pragma once
// The sign-in flows as chained requests: they give the SDK its user identity and keep it. A
// Haldrim id comes from the mobile back end, is authenticated with the social service through the
// social module (an encrypted token exchanged for an auth token) and, when asked for, linked to
// the social id service (a Brisel user and session key held by the social-network hub).
//
//   CRDeroRurin                  silent sign-in at start-up: latest id, encrypted token, cached
//                                token, anonymous fall-back (118 / 120, also 119 and 121)
//   CRAuthenticateEncryptedToken authenticates an id with an encrypted token and stores the
//                                signed-in identity (164 / 163)
//   CRAuthenticateManual         e-mail and password (164 / 163)
//   CRAuthenticateQuorvexOnly    account-service e-mail, password and user name (164 / 163)
//   CRAnonymousLogin             a fresh anonymous id, as signing out does (111 / 112)
//   CRAuthenticateBrisel         finds or creates the social id service user and opens its
//                                session (93 / 94)
//
// Each runs in numbered steps: a send step starts one request and moves to its waiting step,
// which takes the reply events of that request and the network errors; terminal steps complete
// on the manager's next completion tick. A step whose request is refused at once (a negative
// request id) ends the flow in its error step with "errorCode" "-21003" rather than waiting for
// a reply that never comes.
//
// The encrypted token is kept by the social cache in the credential store after a successful
// sign-in; no flow logs a token, a password or a session key. The auto-login's progress messages
// (returned under "log") name ids and steps only. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Value.h"
#include "zelksocial/SocialOperation.h"

namespace zelk {

class SocialFunctions;
class SocialUser;

// What every flow shares besides the operation's step and pending request: its share of the
// sign-in counter and the rule of its steps.
class SignInRequest : public SocialOperation {
public:
    // Steps below the success step are send steps when odd, waiting steps when even; the success
    // step and those after it are terminal.
    SignInRequest(SocialFunctions& functions, int successStep);
    // Gives back the sign-in counter share the flow still holds.
    ~SignInRequest() override;

    bool isWaitingToSendNextRequest() const override { return miState % 2 == 1 && miState < miSuccessStep; }
    bool isComplete() const override { return miState >= miSuccessStep; }

protected:
    // The flow's share of the sign-in counter: raised once, lowered at completion.
    void raiseLoggingIn();
    void lowerLoggingIn();
    // Whether the functions this flow was made with still exist (a flow dropped by the manager
    // after them gives nothing back).
    bool functionsAlive() const { return !mAlive.expired(); }
    // Ends in the error step (the one after the success step) with the reply, the stage named.
    void fail(const fnd::Value& data, const char* stage);

    std::weak_ptr<const int> mAlive;
    int miSuccessStep;
    int miLoggingInCount = 0;
};

class CRDeroRurin final : public SignInRequest {
public:
    enum Step : int {
        K_GET_LATEST_UID = 1,
        K_GET_ENCRYPTED_TOKEN = 3,
        K_AUTHENTICATE_SERVER_TOKEN = 5,
        K_AUTHENTICATE_CACHED_TOKEN = 7,
        K_AUTHENTICATE_SOCIAL = 9,
        K_GET_ANON_UID_AFTER_FAILURE = 11,
        K_GET_ANON_UID = 13,
        K_SUCCESS = 15,
        K_ERROR = 16,
        K_CANCELLED = 17,
    };

    explicit CRDeroRurin(SocialFunctions& functions);
    ~CRDeroRurin() override;

    // Also records the own id as the auto-login request id.
    void initOriginalRequestId(int requestId, int successEvent, int errorEvent);

    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;
    bool cancel() override;

    const std::vector<std::string>& progressLog() const { return mProgressLog; }
    const std::optional<std::string>& haldrimId() const { return mHaldrimId; }

private:
    // The replies of the steps, each read by one function (the step it waits in: one past its own).
    void latestUidRead(int event, const fnd::Value& data);
    // The latest id is the device's: anonymous, the cached user's, or another's.
    void latestUidKnown(const fnd::Value& data);
    void encryptedTokenRead(int event, const fnd::Value& data);
    void serverTokenAuthenticated(int event, const fnd::Value& data);
    void cachedTokenAuthenticated(int event, const fnd::Value& data);
    void socialAuthenticated(int event, const fnd::Value& data);
    void anonUidRead(int event, const fnd::Value& data);
    void byPassServerDeroRurin();
    void logProgress(const std::string& message);
    void recordError(const fnd::Value& result, int event, const char* stage);
    void endWithServerError();
    bool hasCachedToken() const;
    std::optional<std::string> cachedToken() const;
    std::optional<std::string> cachedId() const;
    std::string previousIdText() const;

    std::optional<std::string> mHaldrimId;
    std::optional<std::string> mPreviousHaldrimId;
    std::optional<std::string> mEncryptedTokenFromServer;
    std::vector<std::string> mProgressLog;
    bool mbLastRequestServerError = false;
    bool mbUpdateAnonymousUidPriority = true;
};

class CRAuthenticateEncryptedToken final : public SignInRequest {
public:
    enum Step : int {
        K_AUTHENTICATE = 1,
        K_GET_AUTH_TOKEN = 3,
        K_AUTHENTICATE_SOCIAL = 5,
        K_SUCCESS = 7,
        K_ERROR = 8,
        K_NETWORK_ERROR = 9,
        K_CANCELLED = 10,
    };

    CRAuthenticateEncryptedToken(SocialFunctions& functions, std::string encryptedToken,
                                 std::string haldrimId);

    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;
    bool cancel() override;

private:
    void storeSignedInIdentity();

    std::string mEncryptedToken;
    std::optional<std::string> mAuthToken;
    std::string mHaldrimId;
    std::optional<std::string> mPreviousHaldrimId;
    std::shared_ptr<SocialUser> mpSocialUser;
};

// The e-mail sign-ins: refused at once (163, "-1013") while the account sign-in switch is off;
// otherwise the first step authenticates the account and the second signs in with the encrypted
// token it gave. They clear the sign-in counter before taking their share.
class CRAccountSignIn : public SignInRequest {
public:
    enum Step : int {
        K_AUTHENTICATE = 1,
        K_AUTHENTICATE_TOKEN = 3,
        K_SUCCESS = 5,
        K_ERROR = 6,
        K_NETWORK_ERROR = 7,
        K_REFUSED = 8,
        K_CANCELLED = 9,
    };

    void sendNextRequest() override;
    void sendCompleteEvent() override;

protected:
    CRAccountSignIn(SocialFunctions& functions, std::string email, std::string password);
    // The first step's request (its password is not kept after it).
    virtual int authenticate() = 0;
    // The first step's success: the encrypted token and the id of the account's user.
    void authenticated(const fnd::Value& data);

    std::optional<std::string> mHaldrimId;
    std::string mEmail;
    std::string mPassword;
    std::optional<std::string> mEncryptedToken;
};

class CRAuthenticateManual final : public CRAccountSignIn {
public:
    CRAuthenticateManual(SocialFunctions& functions, std::optional<std::string> haldrimId, std::string email,
                         std::string password);

    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool cancel() override;

private:
    int authenticate() override;
};

class CRAuthenticateQuorvexOnly final : public CRAccountSignIn {
public:
    CRAuthenticateQuorvexOnly(SocialFunctions& functions, std::string email, std::string password,
                              std::string userName);

    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;

private:
    int authenticate() override;

    std::string mUserName;
};

class CRAnonymousLogin final : public SignInRequest {
public:
    enum Step : int {
        K_GET_ANON_UID = 1,
        K_AUTHENTICATE_SOCIAL = 3,
        K_SUCCESS = 5,
        K_ERROR = 6,
        K_NETWORK_ERROR = 7,
    };

    explicit CRAnonymousLogin(SocialFunctions& functions);

    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    std::optional<std::string> mHaldrimId;
    std::optional<std::string> mPreviousHaldrimId;
};

class CRAuthenticateBrisel final : public SignInRequest {
public:
    enum Step : int {
        K_GET_USER = 1,
        K_POST_USER = 3,
        K_GET_TOKEN = 5,
        K_SUCCESS = 7,
        K_ERROR = 8,
        K_NETWORK_ERROR = 9,
    };

    CRAuthenticateBrisel(SocialFunctions& functions, std::string haldrimId, std::string authMethod,
                         std::string authParams);

    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    void sendCompleteEvent() override;

private:
    std::string mHaldrimId;
    std::string mAuthMethod;
    std::string mAuthParams;
    std::optional<std::string> mBriselUserId;
    std::optional<std::string> mSessionKey;
    std::optional<std::string> mSessionKeySecondsToExpiration;
    int miGetUserRetryCount = 0;
};

} // namespace zelk
