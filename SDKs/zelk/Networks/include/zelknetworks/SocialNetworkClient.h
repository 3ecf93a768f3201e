#pragma once
// What the Facebook agent needs of a social network's client package, in five groups: the
// session (valid or not, its access token and expiry date, logout, the return address of an
// outside login), authorization (a login asking for permissions), requests (a REST method by
// name with parameters), dialogs (a dialog by name with parameters) and the login button (a view
// of our own, SocialLoginButton). The client reports every outcome to its delegate, always on the
// main run loop and never inside the call that started it.
//
// No client for a real social network can be had on this platform: the production build uses
// UnavailableSocialNetwork, whose logins fail; tests script an in-process fake. The access token
// a client holds is a credential: whoever reads it keeps it in the credential store and never
// logs it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Date.h"
#include "fnd/Value.h"

namespace zelk {

class SocialNetworkClientDelegate {
public:
    // Authorization.
    virtual void clientDidLogin() = 0;
    virtual void clientDidNotLogin(bool cancelled) = 0;
    virtual void clientDidLogout() = 0;
    // Requests: the parsed result (an array or a dictionary), a failure, or a cancellation.
    virtual void requestDidLoad(const fnd::Value& result) = 0;
    virtual void requestDidFail(const std::string& error) = 0;
    virtual void requestWasCancelled() = 0;
    // Dialogs.
    virtual void dialogWillAppear() = 0;
    virtual void dialogWillDisappear() = 0;
    virtual void dialogDidComplete(const std::string& url) = 0;
    virtual void dialogDidNotComplete(const std::string& url) = 0;
    virtual void dialogDidFail(const std::string& error) = 0;

protected:
    ~SocialNetworkClientDelegate() = default;
};

class SocialNetworkClient {
public:
    virtual ~SocialNetworkClient() = default;
    // Not owned; null stops the reports.
    virtual void setDelegate(SocialNetworkClientDelegate* delegate) = 0;

    // The session.
    virtual bool isSessionValid() const = 0;
    virtual std::string accessToken() const = 0;
    virtual void setAccessToken(const std::string& token) = 0;
    virtual std::optional<fnd::Date> expirationDate() const = 0;
    virtual void setExpirationDate(const std::optional<fnd::Date>& date) = 0;
    virtual void logout() = 0;
    virtual bool handleOpenURL(const std::string& url) = 0;

    // Authorization: starts a login asking for the permissions.
    virtual void authorize(const std::vector<std::string>& permissions) = 0;

    // Requests: a REST method by name ("fql.query", "stream.publish", "photos.upload").
    virtual void requestWithMethodName(const std::string& method, const fnd::Dictionary& params,
                                       const std::string& httpMethod) = 0;

    // Dialogs ("stream.publish").
    virtual void dialog(const std::string& action, const fnd::Dictionary& params) = 0;
};

// Makes the client of an application id.
using SocialNetworkClientFactory =
    std::function<std::unique_ptr<SocialNetworkClient>(const std::string& applicationId)>;

} // namespace zelk
