#pragma once
// The news screen's game links served by the core: the social control's invitations cache and
// exit, and the promotion package's launch links (their allow-list and rebuilt challenge links).
// Without launch links nothing is launched or opened (0), and an empty link still counts as
// handled. Neither is owned; both outlive this object. Main thread only.

#include "zelkui/WEXLA_NewsGameLinks.h"

namespace zelk {

class LaunchLinks;
class SocialControl;

class WEXLA_CoreNewsGameLinks : public WEXLA_NewsGameLinks {
public:
    WEXLA_CoreNewsGameLinks(SocialControl* control, LaunchLinks* links) : mpControl(control), mpLinks(links)
    {
    }

    void clearReceivedInvites() override;
    void exitWexlaUI() override;
    int acceptChallenge(const std::string& metadata, int sellId, int productId,
                        const std::string& sourceUi) override;
    int launchGame(int sellId, int productId, const std::string& sourceUi) override;
    int initiateChallenge(const std::string& initiatorUid, const std::string& targetUid, int sellId,
                          int productId, const std::string& sourceUi) override;
    int initiateAppLaunch(int sellId, int productId, const std::string& sourceUi) override;
    int openURLFromZelk(const std::optional<std::string>& link) override;

private:
    SocialControl* mpControl;
    LaunchLinks* mpLinks;
};

} // namespace zelk
