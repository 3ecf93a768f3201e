#pragma once
// The social network client of a platform that has none: no session is ever valid, a login ends
// as not completed (not cancelled), a request or a dialog fails and a logout completes, each
// reported on the next turn of the run loop. The SDK then answers a Facebook login with its
// failure event. Main thread only.

#include "fnd/RunLoop.h"
#include "zelknetworks/SocialNetworkClient.h"

namespace zelk {

class UnavailableSocialNetwork final : public SocialNetworkClient {
public:
    explicit UnavailableSocialNetwork(fnd::RunLoop& loop) : mLoop(loop) { }
    ~UnavailableSocialNetwork() override;

    void setDelegate(SocialNetworkClientDelegate* delegate) override { mpDelegate = delegate; }
    bool isSessionValid() const override { return false; }
    std::string accessToken() const override { return {}; }
    void setAccessToken(const std::string&) override { }
    std::optional<fnd::Date> expirationDate() const override { return std::nullopt; }
    void setExpirationDate(const std::optional<fnd::Date>&) override { }
    void logout() override;
    bool handleOpenURL(const std::string&) override { return false; }
    void authorize(const std::vector<std::string>& permissions) override;
    void requestWithMethodName(const std::string& method, const fnd::Dictionary& params,
                               const std::string& httpMethod) override;
    void dialog(const std::string& action, const fnd::Dictionary& params) override;

private:
    // Runs the report on the next turn, unless this client is gone by then.
    void later(std::function<void(SocialNetworkClientDelegate&)> report);

    fnd::RunLoop& mLoop;
    SocialNetworkClientDelegate* mpDelegate = nullptr;
    std::shared_ptr<int> mpAlive = std::make_shared<int>(0);
};

} // namespace zelk
