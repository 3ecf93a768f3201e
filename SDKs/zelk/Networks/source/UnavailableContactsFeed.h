#pragma once
// The contacts feed client of a platform that has none: every fetch fails, reported on the next
// turn of the run loop; the access token is not kept. Main thread only.

#include <memory>

#include "fnd/RunLoop.h"
#include "zelknetworks/ContactsFeedClient.h"

namespace zelk {

class UnavailableContactsFeed final : public ContactsFeedClient {
public:
    explicit UnavailableContactsFeed(fnd::RunLoop& loop) : mLoop(loop) { }

    std::string feedAddress(const std::string& user, const std::string& projection) const override;
    void setSettings(const ContactsFeedSettings&) override { }
    void fetchFeed(const ContactsFeedQuery& query, const std::string& accessToken, Fetched done) override;

private:
    fnd::RunLoop& mLoop;
};

} // namespace zelk
