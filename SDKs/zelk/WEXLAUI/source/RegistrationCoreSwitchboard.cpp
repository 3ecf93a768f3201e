#include "zelkui/RegistrationCoreSwitchboard.h"

#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"

namespace zelk {

int RegistrationCoreSwitchboard::owned(int requestId)
{
    mSetup.sdk->engine().switchboard().setOwnerRequestId(K_OWNER_ACCOUNT_FLOW, requestId);
    return requestId;
}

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

fnd::Date RegistrationCoreSwitchboard::now()
{
    const SocialFunctionLinks& links = mSetup.functions->links();
    return links.now ? links.now() : fnd::Date::now();
}

} // namespace zelk
