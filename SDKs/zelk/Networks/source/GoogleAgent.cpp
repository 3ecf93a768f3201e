/*
 * Fetches a user's Google contacts feed and turns its entries into GoogleUser objects for the
 * delegate. getContacts starts the fetch, and its callback leads to contactsFetched, which reports
 * either the converted list or an error.
 */
#include "zelknetworks/GoogleAgent.h"

namespace zelk {

// Prefers the first item marked primary: for a, b (primary), c it gives b, and with no mark it
// gives a.
std::optional<std::string> ContactsFeedEntry::primaryOrFirst(const std::vector<Address>& items)
{
    for (const Address& item : items)
        if (item.primary)
            return item.text;
    if (items.empty())
        return std::nullopt;
    return items.front().text;
}

void GoogleAgent::print(const std::string& line) const
{
    if (mpLog)
        mpLog->print(line);
}

void GoogleAgent::getContacts(const std::string& user, const std::string& accessToken)
{
    if (user.empty() || accessToken.empty()) {
        if (mpDelegate)
            mpDelegate->contactsFetchedError();
        return;
    }
    // The feed address uses the fixed word "default"; the user argument is only checked for being
    // empty.
    ContactsFeedQuery query;
    query.feedAddress = mService.feedAddress("default", "thin");
    query.maxResults = K_MAX_RESULTS;
    mService.fetchFeed(
        query, accessToken,
        [this, alive = std::weak_ptr<int>(mpAlive)](
            const std::optional<std::vector<ContactsFeedEntry>>& entries, const std::string& error) {
            // A reply arriving after mpAlive is released is dropped before the captured this is
            // used.
            if (!alive.expired())
                contactsFetched(entries, error);
        });
}

std::shared_ptr<GoogleUser> GoogleAgent::userFromEntry(const ContactsFeedEntry& entry)
{
    auto user = std::make_shared<GoogleUser>();
    user->title = entry.title;
    user->email = ContactsFeedEntry::primaryOrFirst(entry.emails);
    user->mobileNumber = ContactsFeedEntry::primaryOrFirst(entry.phoneNumbers);
    // A missing or different gender text gives 2.
    user->gender = entry.gender == "male" ? 0 : entry.gender == "female" ? 1 : 2;
    return user;
}

void GoogleAgent::contactsFetched(const std::optional<std::vector<ContactsFeedEntry>>& entries,
                                  const std::string& error)
{
    // No value means the fetch failed, while an empty list is a success and reaches the delegate
    // as such.
    if (!entries) {
        print("Error for fetching contacts: " + error);
        if (mpDelegate)
            mpDelegate->contactsFetchedError();
        return;
    }
    std::vector<std::shared_ptr<GoogleUser>> contacts;
    for (const ContactsFeedEntry& entry : *entries) {
        contacts.push_back(userFromEntry(entry));
        const GoogleUser& user = *contacts.back();
        print("Title: '" + user.title.value_or("(null)") + "' :: Email: '" + user.email.value_or("(null)") +
              "' :: Gende: '" + entry.gender.value_or("(null)") + "'");
    }
    if (mpDelegate)
        mpDelegate->contactsFetched(contacts);
}

} // namespace zelk
