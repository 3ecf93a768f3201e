/*
 * Builds a contacts address from percent-encoded parts and answers a fetch with a queued failure.
 */
#include "UnavailableContactsFeed.h"

#include "fnd/Url.h"

namespace zelk {

std::string UnavailableContactsFeed::feedAddress(const std::string& user, const std::string& projection) const
{
    return "contacts:" + fnd::percentEncode(user) + "/" + fnd::percentEncode(projection);
}

void UnavailableContactsFeed::fetchFeed(const ContactsFeedQuery&, const std::string&, Fetched done)
{
    // The queued call owns the callback and uses nothing of this object.
    mLoop.performOnMain(
        [done = std::move(done)] { done(std::nullopt, "No contacts feed client on this platform"); });
}

} // namespace zelk
