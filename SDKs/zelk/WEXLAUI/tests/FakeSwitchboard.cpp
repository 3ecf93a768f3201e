/*
 * Stands between the data manager and the core, and does no work of its own beyond writing down
 * what it is asked. Calls that expect an answer go through add(), which stores the line and
 * returns a fresh id; calls without an id write to a list directly. Queries are answered at once
 * from fields or constants. Events reach the data manager through the registered handler, either
 * called by a test or set off by a cancel. Arguments are turned into text by opt(), list() and
 * fnd::describe, so the expected lines in tests depend on the spelling those produce.
 */
#include "FakeSwitchboard.h"

namespace uiTest {

// Starts with a complete current user, so tests that do not care about the account need no setup;
// others change or replace the record.
FakeSwitchboard::FakeSwitchboard()
{
    mpCurrentUser = std::make_shared<zelk::SocialUser>();
    mpCurrentUser->quorvexId = "9001";
    mpCurrentUser->vymobileUserId = "500";
    mpCurrentUser->displayname = "Ann";
}

// Compares whole lines, arguments included: "searchUser bo" does not find "searchUser bo 1".
bool FakeSwitchboard::sent(const std::string& line) const
{
    for (const std::string& r : mRequests)
        if (r == line)
            return true;
    return false;
}

// Replaces any earlier handler. An empty one turns off the events that a cancel would deliver.
void FakeSwitchboard::registerHandler(zelk::EventHandler handler)
{
    mHandler = std::move(handler);
}

void FakeSwitchboard::cancelNetworkRequest(int requestId)
{
    // The line is written before the event goes out, so the handler already finds the cancel
    // recorded. It takes no id.
    mRequests.push_back("cancel " + std::to_string(requestId));
    auto it = mCancelEvents.find(requestId);
    // The handler runs inside the cancel, before it returns to the caller. The entry stays in the
    // map, so cancelling the same id again delivers the event again.
    if (it != mCancelEvents.end() && mHandler)
        mHandler(it->second, requestId, fnd::Value());
}

// Reading leaves the message in place; it goes only with removeErrorMessage. An id without a
// message gives no value, which differs from an empty message.
std::optional<std::string> FakeSwitchboard::errorMessage(int requestId)
{
    auto it = mErrorMessages.find(requestId);
    return it == mErrorMessages.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void FakeSwitchboard::removeErrorMessage(int requestId)
{
    // Erasing an id that is not in the map does nothing.
    mErrorMessages.erase(requestId);
}

bool FakeSwitchboard::isLoggedIn()
{
    return mbLoggedIn;
}

bool FakeSwitchboard::isFBLoggedIn()
{
    return mbFBLoggedIn;
}

std::shared_ptr<zelk::SocialUser> FakeSwitchboard::getCurrentUser()
{
    // Hands out the shared record itself, so a change made by one caller is seen by the next.
    return mpCurrentUser;
}

// Looks up the map's key, not the id inside the record, so a test has to file each user under the
// id it will be asked for.
std::shared_ptr<zelk::SocialUser> FakeSwitchboard::getUserImmediate(const std::string& haldrimId)
{
    auto it = mUsers.find(haldrimId);
    return it == mUsers.end() ? nullptr : it->second;
}

std::shared_ptr<zelk::SocialUser> FakeSwitchboard::getUserImmediateByQuorvexId(const std::string& quorvexId)
{
    // Goes through the users in key order and returns the first match. Keys are compared as text,
    // so "10" comes before "9" if two users share an id. The pointer is read unchecked, so entries
    // must not be null, and the current user is found only if it is also in mUsers.
    for (const auto& [id, user] : mUsers)
        if (user->quorvexId == quorvexId)
            return user;
    return nullptr;
}

// The id is ignored: whatever game is asked for, the answer is the one value the test set.
fnd::Value FakeSwitchboard::getGameInfoImmediate(int)
{
    return mGameInfo;
}

std::optional<std::string> FakeSwitchboard::getGameName()
{
    return std::string("Racer");
}

std::string FakeSwitchboard::getHardwareVersion()
{
    return mHardware;
}

std::string FakeSwitchboard::getLanguage()
{
    return "en";
}

int FakeSwitchboard::getAppSellId()
{
    return 4040;
}

// Both arguments are ignored, so the answer is the same for every app until the test changes the
// field.
bool FakeSwitchboard::isAppLaunchableOnDevice(int, int)
{
    return mbLaunchable;
}

bool FakeSwitchboard::isCurrentApp(int, int)
{
    return mbCurrentApp;
}

// A constant, not a counter: resetting the badges records a line but does not change this answer.
int FakeSwitchboard::getWexlaBadgesCount()
{
    return 3;
}

void FakeSwitchboard::resetWexlaBadgesCount()
{
    // Written directly and not through add(), as there is no id to return; miLastId stays as it
    // was.
    mRequests.push_back("resetWexlaBadgesCount");
}

int FakeSwitchboard::getChallengesBadgeCount()
{
    return 2;
}

// Records the new count only; getChallengesBadgeCount goes on answering 2.
void FakeSwitchboard::setChallengesBadgeCount(int count)
{
    mRequests.push_back("setChallengesBadgeCount " + std::to_string(count));
}

void FakeSwitchboard::deleteNewsFeedsFromUser(const std::string& haldrimId)
{
    // Kept in its own list, so sent() and mRequests show nothing of this call.
    mDeletedFeedsOf.push_back(haldrimId);
}

std::string FakeSwitchboard::storeAddress()
{
    return "https://store.example/mg";
}

// Missing values become empty texts, and the two unnamed numbers and the date are dropped.
void FakeSwitchboard::logVyServer(int eventType, int, const std::optional<std::string>& value1, int,
                                  const std::optional<std::string>& value2, fnd::Date)
{
    mTelemetry.push_back({eventType, value1.value_or(""), value2.value_or("")});
}

void FakeSwitchboard::printLog(const std::string& line)
{
    mLog.push_back(line);
}

// Read from a field, so a test can move the time by changing mNow between two calls.
fnd::Date FakeSwitchboard::now()
{
    return mNow;
}

int FakeSwitchboard::getFriendList(bool force)
{
    // The std::string around the first part is needed: a literal and the result of the conditional
    // are both plain character pointers, which cannot be added.
    return add(std::string("getFriendList ") + (force ? "true" : "false"));
}

int FakeSwitchboard::getUserFeeds(const std::optional<std::string>& ids,
                                  const std::optional<std::string>& categories, bool global, int page,
                                  int size, const std::optional<fnd::Date>& since)
{
    // With no ids, the category "news", global, page 1, size 20 and no date, the line is
    // "getUserFeeds nil news true 1 20 nil". A date is written as whole seconds, with the fraction
    // cut off: 100.9 becomes 100.
    return add("getUserFeeds " + opt(ids) + " " + opt(categories) + " " + (global ? "true" : "false") + " " +
               std::to_string(page) + " " + std::to_string(size) + " " +
               (since ? std::to_string(int64_t(since->secondsSince1970)) : std::string("nil")));
}

int FakeSwitchboard::getChallenges(const std::optional<std::string>& ids, bool global, int page, int size,
                                   const std::optional<fnd::Date>& since)
{
    // Only the presence of a date is written, as "date" or "nil"; getUserFeeds writes its value.
    return add("getChallenges " + opt(ids) + " " + (global ? "true" : "false") + " " + std::to_string(page) +
               " " + std::to_string(size) + " " + (since ? "date" : "nil"));
}

int FakeSwitchboard::deleteStory(const std::string& id)
{
    return add("deleteStory " + id);
}

int FakeSwitchboard::acceptInvite(const std::string& id, const std::string& key,
                                  const fnd::Dictionary& replacements, const fnd::Dictionary& extras)
{
    // The two dictionaries follow each other in describe's format, replacements first, so swapped
    // arguments show up in the line.
    return add("acceptInvite " + id + " " + key + " " + fnd::describe(fnd::Value(replacements)) + " " +
               fnd::describe(fnd::Value(extras)));
}

int FakeSwitchboard::declineInvite(const std::string& id)
{
    return add("declineInvite " + id);
}

int FakeSwitchboard::inviteFriend(const std::string& id, int source, const std::string& key,
                                  const fnd::Dictionary& replacements, const fnd::Dictionary& extras)
{
    // The source is written as a number between the id and the text key.
    return add("inviteFriend " + id + " " + std::to_string(source) + " " + key + " " +
               fnd::describe(fnd::Value(replacements)) + " " + fnd::describe(fnd::Value(extras)));
}

int FakeSwitchboard::deleteFriend(const std::string& id)
{
    return add("deleteFriend " + id);
}

int FakeSwitchboard::blockUser(const std::string& id)
{
    return add("blockUser " + id);
}

int FakeSwitchboard::reportUser(const std::string& id, int reason, const std::string& text)
{
    return add("reportUser " + id + " " + std::to_string(reason) + " " + text);
}

int FakeSwitchboard::searchUser(const std::string& text, int page)
{
    return add("searchUser " + text + " " + std::to_string(page));
}

int FakeSwitchboard::searchUsersByEmail(const std::vector<std::string>& emails)
{
    return add("searchUsersByEmail " + list(emails));
}

int FakeSwitchboard::isAppUser(const std::vector<std::string>& ids)
{
    return add("isAppUser " + list(ids));
}

int FakeSwitchboard::getAvatarsByUserIds(const std::vector<std::string>& ids)
{
    return add("getAvatarsByUserIds " + list(ids));
}

int FakeSwitchboard::getDefaultAvatarGallery()
{
    return add("getDefaultAvatarGallery");
}

int FakeSwitchboard::setUserAvatar(int id)
{
    return add("setUserAvatar " + std::to_string(id));
}

int FakeSwitchboard::getUserProfile(const std::string& id)
{
    return add("getUserProfile " + id);
}

int FakeSwitchboard::changeUserProfile(const zelk::IdentityUserProfile& p)
{
    // Writes four fields of the profile, with "nil" for a missing text. Changes to other fields
    // leave no trace, as no copy of the profile is kept.
    return add("changeUserProfile " + p.first_name.value_or("nil") + " " + p.last_name.value_or("nil") + " " +
               p.mobileNumber.value_or("nil") + " " + std::to_string(p.gender));
}

int FakeSwitchboard::getProfilePrivacy()
{
    return add("getProfilePrivacy");
}

int FakeSwitchboard::setProfilePrivacy(int relation)
{
    return add("setProfilePrivacy " + std::to_string(relation));
}

int FakeSwitchboard::changeEmailVisibility(int relation)
{
    return add("changeEmailVisibility " + std::to_string(relation));
}

int FakeSwitchboard::getDiscoverableByEmail()
{
    return add("getDiscoverableByEmail");
}

int FakeSwitchboard::changeDiscoverableByEmail(bool d)
{
    return add(std::string("changeDiscoverableByEmail ") + (d ? "true" : "false"));
}

int FakeSwitchboard::getDiscoverableByFacebookStatus()
{
    return add("getDiscoverableByFacebookStatus");
}

int FakeSwitchboard::changeDiscoverableByFacebookStatus(bool d)
{
    return add(std::string("changeDiscoverableByFacebookStatus ") + (d ? "true" : "false"));
}

int FakeSwitchboard::getPostStoryPrivacySettings()
{
    return add("getPostStoryPrivacySettings");
}

int FakeSwitchboard::changePostStoryPrivacySettings(const fnd::Dictionary& s)
{
    return add("changePostStoryPrivacySettings " + fnd::describe(fnd::Value(s)));
}

int FakeSwitchboard::changePassword(const std::string& password)
{
    return add("changePassword " + password);
}

int FakeSwitchboard::logOut()
{
    return add("logOut");
}

int FakeSwitchboard::fbLogin(const fnd::Array& permissions)
{
    std::vector<std::string> names;
    // The permissions arrive as generic values and are turned into texts first, so that list() can
    // join them: email and friends give "fbLogin [email,friends]".
    for (const fnd::Value& p : permissions)
        names.push_back(fnd::stringValue(p));
    return add("fbLogin " + list(names));
}

int FakeSwitchboard::fbLogout()
{
    return add("fbLogout");
}

int FakeSwitchboard::getFacebookFriends()
{
    return add("getFacebookFriends");
}

int FakeSwitchboard::publishStreamPostFriend(const std::string& id, const std::string& key,
                                             const fnd::Dictionary& r)
{
    return add("publishStreamPostFriend " + id + " " + key + " " + fnd::describe(fnd::Value(r)));
}

int FakeSwitchboard::getGoogleContacts(const std::string& account, const std::string& token)
{
    return add("getGoogleContacts " + account + " " + token);
}

int FakeSwitchboard::getPendingSentInvites()
{
    return add("getPendingSentInvites");
}

int FakeSwitchboard::getPendingReceivedInvites()
{
    return add("getPendingReceivedInvites");
}

int FakeSwitchboard::getGamesOwned(const std::vector<std::string>& ids)
{
    return add("getGamesOwned " + list(ids));
}

int FakeSwitchboard::getGameInfo(const fnd::Array& ids)
{
    // The ids are generic values and not strings, so describe writes them and not list().
    return add("getGameInfo " + fnd::describe(fnd::Value(ids)));
}

int FakeSwitchboard::getBanner(int type)
{
    return add("getBanner " + std::to_string(type));
}

// The dictionary is left out of the line, so two calls that differ only in it look the same.
int FakeSwitchboard::getLogoMessages(const std::string& type, const fnd::Dictionary&)
{
    return add("getLogoMessages " + type);
}

int FakeSwitchboard::getGlobalLogoMessage()
{
    return add("getGlobalLogoMessage");
}

int FakeSwitchboard::getMessageTemplate(const std::string& code, const fnd::Dictionary& r)
{
    return add("getMessageTemplate " + code + " " + fnd::describe(fnd::Value(r)));
}

int FakeSwitchboard::getDocument(const std::string& type)
{
    return add("getDocument " + type);
}

int FakeSwitchboard::getRegistrationMessages(const std::string& types)
{
    return add("getRegistrationMessages " + types);
}

int FakeSwitchboard::getPelmarDisabledMessages()
{
    return add("getPelmarDisabledMessages");
}

// The one place that hands out ids, from 1 upwards. An id is not a position in mRequests, because
// cancels and badge calls add lines without one: a request, its cancel and a second request make
// three lines, yet the last id is 2.
int FakeSwitchboard::add(std::string line)
{
    mRequests.push_back(std::move(line));
    return ++miLastId;
}

std::string FakeSwitchboard::opt(const std::optional<std::string>& text)
{
    // An empty text stays empty and shows as two spaces in the line, so it can be told from a
    // missing one.
    return text.value_or("nil");
}

std::string FakeSwitchboard::list(const std::vector<std::string>& items)
{
    std::string out = "[";
    // The comma goes before each item but the first: no items give "[]", and a and b give "[a,b]".
    // Items are not escaped, so one that holds a comma reads like two.
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i];
    return out + "]";
}

} // namespace uiTest
