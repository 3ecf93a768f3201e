/*
 * Forwards what the registration flow needs to the SDK objects held in mSetup: requests, login and
 * network state, cached values, logging and the clock. A call that starts a request gets an
 * integer id back, tags it with an owner on the engine's switchboard and returns the same id to
 * the caller. The handler is registered under the account-flow owner, the same key most of these
 * requests carry, while two profile settings go to the social UI owner instead. The sdk, functions
 * and control pointers in mSetup must be set before the calls that use them.
 */
#include "zelkui/RegistrationCoreSwitchboard.h"

#include "fnd/UserDefaults.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"

namespace zelk {

// Returns the id unchanged so that it can wrap the call that starts the request. The request has
// therefore already been issued when its owner is set.
int RegistrationCoreSwitchboard::owned(int requestId)
{
    mSetup.sdk->engine().switchboard().setOwnerRequestId(K_OWNER_ACCOUNT_FLOW, requestId);
    return requestId;
}

int RegistrationCoreSwitchboard::ownedBySocialUi(int requestId)
{
    mSetup.sdk->engine().switchboard().setOwnerRequestId(K_OWNER_SOCIAL_UI, requestId);
    return requestId;
}

// Uses the same owner key as owned(), which ties the handler to the requests tagged there.
// Changing the key in one place only would separate the two.
void RegistrationCoreSwitchboard::registerHandler(EventHandler handler)
{
    mSetup.sdk->engine().switchboard().registerHandler(std::move(handler), K_OWNER_ACCOUNT_FLOW);
}

void RegistrationCoreSwitchboard::cancelNetworkRequest(int requestId)
{
    mSetup.sdk->engine().sbCancelNetworkRequest(requestId);
}

bool RegistrationCoreSwitchboard::isLoggedIn()
{
    return mSetup.control->isLoggedIn();
}

bool RegistrationCoreSwitchboard::isConnectedToNetwork()
{
    return mSetup.sdk->engine().isConnectedToNetwork();
}

bool RegistrationCoreSwitchboard::isPelmarLoginDisabled()
{
    return mSetup.control->isPelmarLoginDisabled();
}

// Each address is wrapped as a generic value because the social call takes an fnd::Array. An empty
// vector is not special: it still issues a request, with an empty list.
int RegistrationCoreSwitchboard::getRegisteredUsersByEmail(const std::vector<std::string>& emails)
{
    fnd::Array list;
    for (const std::string& email : emails)
        list.push_back(fnd::Value(email));
    return owned(mSetup.functions->getRegisteredUsersByEmail(list));
}

int RegistrationCoreSwitchboard::getRegistrationMessages(const std::string& types)
{
    return owned(mSetup.sdk->requests().getRegistrationMessages(types));
}

int RegistrationCoreSwitchboard::authenticateWexlaUser(const std::string& email, const std::string& password)
{
    return owned(mSetup.functions->authenticateWexlaUser(email, password));
}

int RegistrationCoreSwitchboard::isUsernameAvailable(const std::string& name)
{
    return owned(mSetup.functions->isUsernameAvailable(name));
}

int RegistrationCoreSwitchboard::getAvailableUsername(const std::string& quorvexId)
{
    return owned(mSetup.functions->getAvailableUsername(quorvexId));
}

int RegistrationCoreSwitchboard::getDocument(const std::string& type)
{
    return owned(mSetup.functions->getDocument(type));
}

int RegistrationCoreSwitchboard::getOptionalRegistrationFields(const std::string& screenTypes)
{
    return owned(mSetup.sdk->requests().getOptionalRegistrationFields(screenTypes));
}

int RegistrationCoreSwitchboard::getIPLocation()
{
    return owned(mSetup.sdk->requests().getIPLocation());
}

int RegistrationCoreSwitchboard::registerWexlaUser(const std::string& userName, const std::string& email,
                                                   const std::string& password, const std::string& birthDate,
                                                   const std::string& tosVersion, const std::string& status,
                                                   bool globalOptIn, bool thirdPartyOptIn)
{
    return owned(mSetup.functions->registerWexlaUser(userName, email, password, birthDate, tosVersion, status,
                                                     globalOptIn, thirdPartyOptIn));
}

int RegistrationCoreSwitchboard::changeUserProfile(const IdentityUserProfile& profile)
{
    return owned(mSetup.functions->changeUserProfile(profile));
}

int RegistrationCoreSwitchboard::forgotPassword(const std::string& email)
{
    return owned(mSetup.functions->forgotPassword(email));
}

int RegistrationCoreSwitchboard::authenticateQuorvexOnlyUser(const std::string& email,
                                                             const std::string& password,
                                                             const std::string& userName)
{
    return owned(mSetup.functions->authenticateQuorvexOnlyUser(email, password, userName));
}

// Tagged for the social UI, as is changeEmailVisibility, so these two ids do not carry the owner
// that registerHandler uses.
int RegistrationCoreSwitchboard::setProfilePrivacy(int relation)
{
    return ownedBySocialUi(mSetup.functions->setProfilePrivacy(relation));
}

int RegistrationCoreSwitchboard::changeEmailVisibility(int relation)
{
    return ownedBySocialUi(mSetup.functions->changeEmailVisibility(relation));
}

// Gives nullopt both when there is no cache and when the cached value is not a string, so callers
// cannot tell the two apart. An empty string is returned as a value.
std::optional<std::string> RegistrationCoreSwitchboard::registrationCountry()
{
    SocialCache* cache = mSetup.functions->cache();
    if (!cache)
        return std::nullopt;
    // Held in a local because asString() yields a pointer into the value, which must stay alive
    // until the text is copied out.
    const fnd::Value country = cache->getRegistrationCountry();
    if (const std::string* text = country.asString())
        return *text;
    return std::nullopt;
}

std::vector<std::string> RegistrationCoreSwitchboard::preferredLanguages()
{
    std::vector<std::string> languages;
    if (!mSetup.sdk->setup().files)
        return languages;
    const fnd::UserDefaults defaults(*mSetup.sdk->setup().files);
    // Entries that are not strings are skipped and the rest keep their stored order. A missing or
    // non-array entry leaves the result empty, just as missing file access does.
    if (const fnd::Array* list = defaults.objectForKey("AppleLanguages").asArray())
        for (const fnd::Value& language : *list)
            if (const std::string* text = language.asString())
                languages.push_back(*text);
    return languages;
}

// An absent value is logged as an empty string, so the log does not distinguish it from a value
// that was present but empty.
void RegistrationCoreSwitchboard::logVyServer(int eventType, int keyType1,
                                              const std::optional<std::string>& value1, int keyType2,
                                              const std::optional<std::string>& value2, fnd::Date time)
{
    mSetup.sdk->telemetry().logVyServer(eventType, keyType1, value1.value_or(""), keyType2,
                                        value2.value_or(""), time);
}

void RegistrationCoreSwitchboard::printLog(const std::string& line)
{
    mSetup.sdk->log().print(line);
}

// A clock supplied in the links takes precedence over the system time, so code that goes through
// this method follows the supplied clock.
fnd::Date RegistrationCoreSwitchboard::now()
{
    const SocialFunctionLinks& links = mSetup.functions->links();
    return links.now ? links.now() : fnd::Date::now();
}

} // namespace zelk
