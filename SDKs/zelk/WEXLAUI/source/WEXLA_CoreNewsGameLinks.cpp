/*
 * Passes game launches, challenges and links to mpLinks, and the clearing of invites and the exit
 * from the UI to mpControl. Either pointer may be null: the control calls then do nothing and the
 * link calls return 0, so callers need no check of their own.
 */
#include "zelkui/WEXLA_CoreNewsGameLinks.h"

#include "zelkpromo/LaunchLinks.h"
#include "zelksocial/SocialControl.h"

namespace zelk {

void WEXLA_CoreNewsGameLinks::clearReceivedInvites()
{
    if (mpControl)
        mpControl->clearReceivedInvites();
}

void WEXLA_CoreNewsGameLinks::exitWexlaUI()
{
    if (mpControl)
        mpControl->exitWexlaUI();
}

int WEXLA_CoreNewsGameLinks::acceptChallenge(const std::string& metadata, int sellId, int productId,
                                             const std::string& sourceUi)
{
    return mpLinks ? mpLinks->acceptChallenge(metadata, sellId, productId, sourceUi) : 0;
}

int WEXLA_CoreNewsGameLinks::launchGame(int sellId, int productId, const std::string& sourceUi)
{
    // The same call as in initiateAppLaunch below, with the last argument left unset in both.
    return mpLinks ? mpLinks->initiateAppLaunch(sellId, productId, sourceUi, std::nullopt) : 0;
}

int WEXLA_CoreNewsGameLinks::initiateChallenge(const std::string& initiatorUid, const std::string& targetUid,
                                               int sellId, int productId, const std::string& sourceUi)
{
    return mpLinks ? mpLinks->initiateChallenge(initiatorUid, targetUid, sellId, productId, sourceUi) : 0;
}

int WEXLA_CoreNewsGameLinks::initiateAppLaunch(int sellId, int productId, const std::string& sourceUi)
{
    return mpLinks ? mpLinks->initiateAppLaunch(sellId, productId, sourceUi, std::nullopt) : 0;
}

int WEXLA_CoreNewsGameLinks::openURLFromZelk(const std::optional<std::string>& link)
{
    // Answered before mpLinks is looked at: a missing or empty link gives 1 even without mpLinks,
    // where a real link gives 0.
    if (!link || link->empty())
        return 1;
    return mpLinks ? mpLinks->openURLFromZelk(link) : 0;
}

} // namespace zelk
