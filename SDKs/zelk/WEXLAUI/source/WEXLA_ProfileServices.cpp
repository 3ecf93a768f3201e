/*
 * Gives the profile screens one shared services object and implements it by passing calls on to
 * the parts held in mSetup. Each part is optional: without it an action does nothing or answers
 * false, while the network check answers true.
 */
#include "zelkui/WEXLA_ProfileServices.h"

#include "zelkpromo/LaunchLinks.h"
#include "zelkpromo/PictureCache.h"

namespace zelk {

namespace {

WEXLA_ProfileServices*& SharedServices()
{
    static WEXLA_ProfileServices* services = nullptr;
    return services;
}

} // namespace

void WEXLA_ProfileServices::setShared(WEXLA_ProfileServices* services)
{
    // Just the pointer is kept, so the object must stay alive until another one or null is set.
    SharedServices() = services;
}

WEXLA_ProfileServices& WEXLA_ProfileServices::shared()
{
    // With nothing set, callers get this base-class object, so the returned reference can be used
    // without a check.
    static WEXLA_ProfileServices none;
    return SharedServices() ? *SharedServices() : none;
}

void WEXLA_CoreProfileServices::getImage(const std::weak_ptr<PictureWaiter>& waiter, const std::string& url)
{
    if (mSetup.pictures)
        mSetup.pictures->getImage(waiter, url);
}

void WEXLA_CoreProfileServices::cancelImages(const PictureWaiter* waiter)
{
    if (mSetup.pictures)
        mSetup.pictures->cancel(waiter);
}

bool WEXLA_CoreProfileServices::launchGame(int sellId, int productId, const std::string& source)
{
    // Only a result of 1 counts as a launch; every other result is reported as false.
    return mSetup.links && mSetup.links->initiateAppLaunch(sellId, productId, source, std::nullopt) == 1;
}

void WEXLA_CoreProfileServices::initiateChallenge(const std::string& challenger,
                                                  const std::string& challenged, int sellId, int productId,
                                                  const std::string& source)
{
    if (mSetup.links)
        mSetup.links->initiateChallenge(challenger, challenged, sellId, productId, source);
}

void WEXLA_CoreProfileServices::exitUi()
{
    if (mSetup.exitUi)
        mSetup.exitUi();
}

bool WEXLA_CoreProfileServices::openURL(const std::optional<std::string>& link)
{
    return mSetup.links && mSetup.links->openURLFromZelk(link) != 0;
}

bool WEXLA_CoreProfileServices::isConnectedToNetwork()
{
    // With no check installed the network counts as connected.
    return !mSetup.isConnectedToNetwork || mSetup.isConnectedToNetwork();
}

} // namespace zelk
