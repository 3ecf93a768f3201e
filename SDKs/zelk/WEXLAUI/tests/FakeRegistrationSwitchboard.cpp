/*
 * Turns each account request into a line of text through add(), which also hands out the id that
 * the caller will later match an answer to. Nothing is answered by itself: a test reads the id,
 * then calls deliver() with the event and data of its choice. Values unfit for the line, such as
 * passwords and whole profiles, go to lists of their own. State queries just return fields that
 * the test may change between calls.
 */
#include "FakeRegistrationSwitchboard.h"

namespace uiTest {

// One handler is held at a time; registering again replaces the earlier one.
void FakeRegistrationSwitchboard::registerHandler(zelk::EventHandler handler)
{
    mHandler = std::move(handler);
}

void FakeRegistrationSwitchboard::cancelNetworkRequest(int requestId)
{
    // Does not go through add(), since a cancel uses up no id. The 0 keeps mIds in step with
    // mRequests: a request, its cancel and another request give the ids 1, 0, 2.
    mRequests.push_back("cancel " + std::to_string(requestId));
    mIds.push_back(0);
}

bool FakeRegistrationSwitchboard::isLoggedIn()
{
    return mbLoggedIn;
}

bool FakeRegistrationSwitchboard::isConnectedToNetwork()
{
    return mbConnected;
}

bool FakeRegistrationSwitchboard::isPelmarLoginDisabled()
{
    return mbLoginDisabled;
}

// Only the first address is written. An empty list leaves the name with a trailing space.
int FakeRegistrationSwitchboard::getRegisteredUsersByEmail(const std::vector<std::string>& emails)
{
    return add("getRegisteredUsersByEmail " + (emails.empty() ? std::string() : emails.front()));
}

int FakeRegistrationSwitchboard::getRegistrationMessages(const std::string& types)
{
    return add("getRegistrationMessages " + types);
}

int FakeRegistrationSwitchboard::authenticateWexlaUser(const std::string& email, const std::string& password)
{
    // The three calls that carry a password share this list, so an index into it counts those
    // calls and not the requests.
    mPasswords.push_back(password);
    return add("authenticateWexlaUser " + email);
}

int FakeRegistrationSwitchboard::isUsernameAvailable(const std::string& name)
{
    return add("isUsernameAvailable " + name);
}

int FakeRegistrationSwitchboard::getAvailableUsername(const std::string& quorvexId)
{
    return add("getAvailableUsername " + quorvexId);
}

int FakeRegistrationSwitchboard::getDocument(const std::string& type)
{
    return add("getDocument " + type);
}

int FakeRegistrationSwitchboard::getOptionalRegistrationFields(const std::string& screenTypes)
{
    return add("getOptionalRegistrationFields " + screenTypes);
}

int FakeRegistrationSwitchboard::getIPLocation()
{
    return add("getIPLocation");
}

int FakeRegistrationSwitchboard::registerWexlaUser(const std::string& userName, const std::string& email,
                                                   const std::string& password, const std::string& birthDate,
                                                   const std::string& tosVersion, const std::string& status,
                                                   bool globalOptIn, bool thirdPartyOptIn)
{
    mPasswords.push_back(password);
    // The two opt-in flags are written without a space between them: true and false end the line
    // with "10". An empty argument shows up as two spaces in a row.
    return add("registerWexlaUser " + userName + " " + email + " " + birthDate + " " + tosVersion + " " +
               status + " " + (globalOptIn ? "1" : "0") + (thirdPartyOptIn ? "1" : "0"));
}

int FakeRegistrationSwitchboard::changeUserProfile(const zelk::IdentityUserProfile& profile)
{
    // Stores a copy, as the reference is good only for the call. The line carries no profile
    // fields, so tests check them in mProfiles.
    mProfiles.push_back(profile.copy());
    return add("changeUserProfile");
}

int FakeRegistrationSwitchboard::forgotPassword(const std::string& email)
{
    return add("forgotPassword " + email);
}

int FakeRegistrationSwitchboard::authenticateQuorvexOnlyUser(const std::string& email,
                                                             const std::string& password,
                                                             const std::string& userName)
{
    mPasswords.push_back(password);
    return add("authenticateQuorvexOnlyUser " + email + " " + userName);
}

int FakeRegistrationSwitchboard::setProfilePrivacy(int relation)
{
    return add("setProfilePrivacy " + std::to_string(relation));
}

int FakeRegistrationSwitchboard::changeEmailVisibility(int relation)
{
    return add("changeEmailVisibility " + std::to_string(relation));
}

// Without a value unless a test sets mCountry, which lets the flow be tried with an unknown
// country.
std::optional<std::string> FakeRegistrationSwitchboard::registrationCountry()
{
    return mCountry;
}

std::vector<std::string> FakeRegistrationSwitchboard::preferredLanguages()
{
    return mLanguages;
}

// A missing value is stored as an empty text, so the record does not tell the two apart. The
// unnamed arguments are dropped.
void FakeRegistrationSwitchboard::logVyServer(int eventType, int, const std::optional<std::string>& value1,
                                              int, const std::optional<std::string>& value2, fnd::Date)
{
    mTelemetry.push_back({eventType, value1.value_or(""), value2.value_or("")});
}

void FakeRegistrationSwitchboard::printLog(const std::string& line)
{
    mLog.push_back(line);
}

fnd::Date FakeRegistrationSwitchboard::now()
{
    // A fixed instant, so anything worked out from the current time comes out the same on each
    // run.
    return fnd::Date{1772712000.0};
}

// The handler runs before this returns. The id is not compared with those handed out, so a test
// can also play an answer to an unknown or cancelled request.
void FakeRegistrationSwitchboard::deliver(int event, int requestId, const fnd::Value& data)
{
    if (mHandler)
        mHandler(event, requestId, data);
}

// Grows both lists together, so mIds[i] belongs to mRequests[i]. The counter is raised before use,
// which makes the first id 1.
int FakeRegistrationSwitchboard::add(const std::string& line)
{
    mRequests.push_back(line);
    mIds.push_back(++miLastId);
    return miLastId;
}

// Matches the start of a line, so the request's name alone is enough. A prefix that ends inside a
// word also matches longer ones: "getDocument a" finds "getDocument abc".
bool FakeRegistrationSwitchboard::sent(const std::string& prefix) const
{
    for (const std::string& r : mRequests)
        if (r.rfind(prefix, 0) == 0)
            return true;
    return false;
}

} // namespace uiTest
