#pragma once
// What the main controller uses of the social UI's data manager: arming its one-shot
// notifications, the invitation badge count and batch, cancelling the requests in flight and the
// signed-in user's profile record. Without a data manager every call does nothing and the count is 0.

#include <memory>
#include <optional>
#include <string>

#include "fnd/Value.h"

namespace zelk {

class SocialUser;

// The fields of a challenge story that decide whether the player sees it: its author's user id,
// whether it can be taken up, the game's sell id (decimal text) and the story's id.
struct WEXLA_ChallengeStory {
    std::string mHaldrimId;
    bool mChallengeable = false;
    std::string mSellId;
    std::string mNewsFeedId;
};

class WEXLA_DataManagerLink {
public:
    virtual ~WEXLA_DataManagerLink() = default;
    // Each registers the pending call that answers with the notification of that name.
    virtual void notifyDeroRurinDone() { }
    virtual void notifyAvatarsLoaded() { }
    virtual void notifyServerError() { }
    virtual void notifyCustomServerErrorMessage() { }
    virtual int fetchNewsInvitesBadgeCount() { return 0; }
    virtual void cancelAllPendingNetworkRequests() { }
    // The next news request asks for every story (the news language changed).
    virtual void resetUpdateDates() { }
    virtual fnd::Value myProfile() { return fnd::Value(); }

    // The invitation badge: the invitations batch (answered by "DM_NEWS_INVITES_DATA_RETRIEVED"
    // with the challenge stories under "fetchNewsChallenges"), the challenge count and the
    // removal of a story by its id.
    virtual void fetchNewsInvitesBatch(bool) { }
    virtual int getChallengesBadgeCount() { return 0; }
    virtual void setChallengesBadgeCount(int) { }
    virtual void deleteStory(const std::string&) { }
    // What the badge's filter reads of a challenge story (a news-feed record); none for a value
    // that is no story.
    virtual std::optional<WEXLA_ChallengeStory> challengeStory(const fnd::Value&) { return std::nullopt; }

    // Logo messages: the message of a type (none: the global one) with its placeholders' values,
    // answered by "DM_GET_LOGO_MESSAGE" with the message under "fetchLogoMessage:overrideValues:";
    // the user whose avatar the welcome-back greeting shows.
    virtual void fetchLogoMessage(const std::optional<std::string>&, const std::optional<fnd::Dictionary>&) {
    }
    virtual void setUser(std::shared_ptr<SocialUser>) { }
    // The server's HTML message while the social UI is switched off, answered by
    // "DM_FETCH_PELMAR_DISABLED_MSG" with the text under "fetchPelmarDisabledMessage".
    virtual void fetchPelmarDisabledMessage() { }
    // Asks for this game's own record (its answer goes to the social cache).
    virtual void fetchAppGameInfo() { }
};

} // namespace zelk
