#pragma once
// What the news screen asks of the SDK's core beyond the data manager: dropping the cached
// received invitations, leaving the social UI, and the game launches, challenges and links of its
// rows. Links from the server (action, banner and store links) open only through the core's link
// allow-list; challenge links are rebuilt from their parsed fields. WEXLA_CoreNewsGameLinks serves
// it from the core; tests give a recording fake. Main thread only.

#include <optional>
#include <string>

namespace zelk {

class WEXLA_NewsGameLinks {
public:
    virtual ~WEXLA_NewsGameLinks() = default;

    virtual void clearReceivedInvites() = 0;
    virtual void exitWexlaUI() = 0;
    // The challenge story's metadata path with the game's ids; this game's own ids give the
    // game event 141 with the link instead of opening it.
    virtual int acceptChallenge(const std::string& metadata, int sellId, int productId,
                                const std::string& sourceUi) = 0;
    virtual int launchGame(int sellId, int productId, const std::string& sourceUi) = 0;
    virtual int initiateChallenge(const std::string& initiatorUid, const std::string& targetUid, int sellId,
                                  int productId, const std::string& sourceUi) = 0;
    virtual int initiateAppLaunch(int sellId, int productId, const std::string& sourceUi) = 0;
    // 1 when handled, ignored or opened (an empty link counts as handled), 0 when refused.
    virtual int openURLFromZelk(const std::optional<std::string>& link) = 0;
};

} // namespace zelk
