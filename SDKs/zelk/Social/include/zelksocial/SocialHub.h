#pragma once
// The social-network hub as the sign-in flows, the token renewals and the game-facing functions
// use it: the social id service session (its Brisel user, session key and renewal timer), the
// connected social network with its Facebook and Google agents, and the request ids under which
// the agents report. Every call has a neutral default (nothing connected, no agent, nothing kept),
// which is what the SDK sees until a real hub is attached; tests record the calls.
//
// Secrets passed here (the social service's auth token given as the access token, the session
// key, a contacts feed's access token) are never logged by a hub. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "fnd/Value.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

class SocialHub {
public:
    virtual ~SocialHub() = default;

    // The social id service session.
    virtual void didLogoutFromSocialNetwork() { }
    virtual void didLoginToSocialNetwork(const std::string& /*appUserId*/, const std::string& /*accessToken*/,
                                         const std::shared_ptr<SocialUser>& /*user*/)
    {
    }
    virtual void setBrSessionKey(const std::string& /*sessionKey*/) { }
    virtual void didReceiveGetUserIndirect(const std::string& /*briselUserId*/,
                                           const std::string& /*haldrimId*/)
    {
    }
    // Restarts the session key's renewal timer for the seconds to expiration.
    virtual void resetRenewTokenTimer(int /*seconds*/) { }
    // The auth params the session was opened with (the social service's auth token), or none.
    virtual std::optional<std::string> getBriselSocialAuthParams() const { return std::nullopt; }

    // The connected social network.
    virtual bool isConnected() const { return false; }
    virtual bool isSocialNetworkConnected() const { return false; }
    // The connected Facebook user's id, or none.
    virtual std::optional<std::string> fbuid() const { return std::nullopt; }

    // Facebook: login and logout through the agent, friends of the Facebook user.
    virtual bool hasFacebookAgent() const { return false; }
    // Sets the hub up with the application id (creating the agent).
    virtual void initSocial(const std::string& /*facebookAppId*/) { }
    virtual void setExtPermissions(const fnd::Array& /*permissions*/) { }
    virtual void setFbLoginRequestId(int /*requestId*/) { }
    virtual void fbLogin() { }
    virtual void fbLogout() { }
    virtual bool hasFacebookUser() const { return false; }
    // The friends array when the hub holds one, and whether it is fresh.
    virtual std::optional<fnd::Array> fbFriendsArray() const { return std::nullopt; }
    virtual bool isFbFriendListFresh() const { return false; }
    virtual void getFacebookFriends() { }
    // An address the application was opened with, handed to the Facebook agent (a login that
    // returns through it is finished); whether the agent took it.
    virtual bool handleOpenURL(const std::string& /*url*/) { return false; }

    // Google contacts: the agent is created on first need. The access token is used for the one
    // call and not kept.
    virtual bool hasGoogleAgent() const { return false; }
    virtual void createGoogleAgent() { }
    virtual void getGoogleContacts(const std::string& /*user*/, const std::string& /*accessToken*/) { }

    // The request id the agents' next report goes out under.
    virtual void setRequestId(int /*requestId*/) { }
};

} // namespace zelk
