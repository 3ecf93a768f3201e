#pragma once
// What the Google agent needs of a web-contacts feed client: the feed address of a user in a
// projection, a query with a maximum result count, the shared service's three settings (cache
// dated data, follow the feed's "next" links so that every page arrives as one feed, skip
// elements it does not model) and an asynchronous fetch reporting the entries or an error on the
// main run loop, never inside the call.
//
// The fetch takes an opaque access token, never the user's password, for that one call: a client
// keeps no credential after the fetch has reported. No client for a real feed can be had on this
// platform: the production build uses UnavailableContactsFeed, whose fetches fail; tests serve
// fixture pages from an in-process fake.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// One contact of the feed: its title, its e-mail addresses and phone numbers (each possibly
// marked primary) and its gender text ("male", "female", anything else or none).
struct ContactsFeedEntry {
    struct Address {
        std::string text;
        bool primary = false;
    };
    std::string title;
    std::vector<Address> emails;
    std::vector<Address> phoneNumbers;
    std::optional<std::string> gender;

    // The primary item, else the first, else none.
    static std::optional<std::string> primaryOrFirst(const std::vector<Address>& items);
};

struct ContactsFeedQuery {
    std::string feedAddress;
    int maxResults = 0;
};

struct ContactsFeedSettings {
    bool cacheDatedData = false;
    bool followNextLinks = false;
    bool skipUnknownElements = false;
};

class ContactsFeedClient {
public:
    // The entries in feed order, or the error text.
    using Fetched = std::function<void(const std::optional<std::vector<ContactsFeedEntry>>& entries,
                                       const std::string& error)>;

    virtual ~ContactsFeedClient() = default;
    virtual std::string feedAddress(const std::string& user, const std::string& projection) const = 0;
    virtual void setSettings(const ContactsFeedSettings& settings) = 0;
    virtual void fetchFeed(const ContactsFeedQuery& query, const std::string& accessToken, Fetched done) = 0;
};

} // namespace zelk
