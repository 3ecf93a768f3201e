/*
 * Turns logout, login, request and dialog calls into reports to the delegate, all queued through
 * one helper that allows for the client's destruction in between.
 */
#include "UnavailableSocialNetwork.h"

namespace zelk {

namespace {
constexpr const char* K_NOT_CONNECTED = "No social network client on this platform";
}

UnavailableSocialNetwork::~UnavailableSocialNetwork() = default;

void UnavailableSocialNetwork::later(std::function<void(SocialNetworkClientDelegate&)> report)
{
    // The weak pointer is tested first because mpDelegate is a member and can't be read once this
    // client is destroyed. The delegate is looked up when the report runs, so one set or cleared
    // after the call counts.
    mLoop.performOnMain([this, alive = std::weak_ptr<int>(mpAlive), report = std::move(report)] {
        if (!alive.expired() && mpDelegate)
            report(*mpDelegate);
    });
}

void UnavailableSocialNetwork::logout()
{
    later([](SocialNetworkClientDelegate& delegate) { delegate.clientDidLogout(); });
}

void UnavailableSocialNetwork::authorize(const std::vector<std::string>&)
{
    later([](SocialNetworkClientDelegate& delegate) { delegate.clientDidNotLogin(false); });
}

void UnavailableSocialNetwork::requestWithMethodName(const std::string&, const fnd::Dictionary&,
                                                     const std::string&)
{
    later([](SocialNetworkClientDelegate& delegate) { delegate.requestDidFail(K_NOT_CONNECTED); });
}

void UnavailableSocialNetwork::dialog(const std::string&, const fnd::Dictionary&)
{
    later([](SocialNetworkClientDelegate& delegate) { delegate.dialogDidFail(K_NOT_CONNECTED); });
}

} // namespace zelk
