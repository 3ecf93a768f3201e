#pragma once
// Reads the social id service's replies (its states 54 to 68 and 70; the core answers 69 itself):
// XML documents, except the message-template reply, which is JSON. An "//error" element makes any
// reply a failure: the game hears of it first (event 99, request id -1), then the requester. A
// success updates the social hub's values and the social cache's id map, queues the follow-up
// state of the leaderboard and achievement flows, and raises the request's event. A text that is
// no XML reads as a success with nothing found.
//
// What the social-network hub holds for these replies lives in SocialIdHub (its Brisel values
// shared with the request builder: the friends list and the request id). What belongs to Parts
// not built here (the cache's id map, the chained request that fetches a leaderboard's users, the
// Facebook agent's wall posts) it asks through SocialIdLinks; an unset link does nothing.
//
// One per CoreSdk; it installs itself as the core's reader of these states. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Value.h"
#include "zelkengine/Records.h"
#include "zelksocial/SocialPeople.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

class CoreSdk;

// Events of these replies.
enum SocialIdEvent : int {
    K_EVENT_SOCIAL_ID_LEADERBOARD_FAILED = 66,
    K_EVENT_FRIENDS_LEADERBOARD = 80,
    K_EVENT_FRIENDS_LEADERBOARD_FAILED = 81,
    K_EVENT_STATS_POSTED = 82,
    K_EVENT_STATS_POST_FAILED = 83,
    K_EVENT_ACHIEVEMENTS = 84,
    K_EVENT_ACHIEVEMENTS_FAILED = 85,
    K_EVENT_ACHIEVEMENT_POSTED = 86,
    K_EVENT_ACHIEVEMENT_POST_FAILED = 87,
    K_EVENT_SOCIAL_ID_ERROR = 99,
    K_EVENT_BRISEL_FRIENDS_FAILED = 102,
    K_EVENT_BRISEL_FRIENDS = 103,
    K_EVENT_ID_PAIRS = 104,
    K_EVENT_ID_PAIRS_FAILED = 105,
    K_EVENT_WALL_POST_FAILED = 144,
    K_EVENT_BRISEL_USER = 275,
    K_EVENT_BRISEL_USER_FAILED = 276,
    K_EVENT_BRISEL_USER_CREATED = 277,
    K_EVENT_BRISEL_USER_CREATE_FAILED = 278,
    K_EVENT_BRISEL_TOKEN = 279,
    K_EVENT_BRISEL_TOKEN_FAILED = 280,
};

// The social-network hub's values these replies read and write.
struct SocialIdHub {
    // The signed-in user's friends.
    std::vector<std::shared_ptr<SocialUser>> friendsArray;
    // Leaderboards by request id: entries by Brisel user id after the top statistics, by
    // application user id after their users.
    std::map<int, fnd::Dictionary> leaderboards;
    // The friend whose wall a message template is posted on, by request id.
    std::map<int, int64_t> friendsIdsQ;
    std::optional<std::string> friendId;
    std::vector<std::shared_ptr<SocialAchievement>> achievementTypes;
    // The signed-in user (its Brisel id is the request builder's currentUserBriselId).
    std::shared_ptr<SocialUser> currentUser;
};

struct SocialIdLinks {
    // The social cache's map of Haldrim ids to Brisel ids: {"haldrimId", "briselId"} pairs.
    std::function<void(const fnd::Array& pairs)> updateIdMap;
    // Starts the chained request that fetches the users of a leaderboard (error event 81).
    std::function<void(int requestId, const std::vector<std::string>& haldrimIds)> startLeaderboardUsers;
    // The Facebook agent: a wall post (on a friend's wall, or the user's own), a direct post, and
    // whether the post permission is held.
    std::function<void(const std::string& message, const std::optional<std::string>& friendId)> publishFeed;
    std::function<void(const std::string& message)> publishFeedDirectly;
    std::function<bool()> hasPublishPermission;
};

class SocialIdReplies {
public:
    explicit SocialIdReplies(CoreSdk& sdk);
    ~SocialIdReplies();
    SocialIdReplies(const SocialIdReplies&) = delete;
    SocialIdReplies& operator=(const SocialIdReplies&) = delete;

    void handle(const ResponseRecord& response);

    // A token's "d:h:mm:ss" as seconds in decimal text; none for a text of 8 characters or fewer.
    static std::optional<std::string> secondsToExpiration(const std::string& text);

    SocialIdHub& hub() { return mHub; }
    SocialIdLinks links;

private:
    void messageTemplate(const ResponseRecord& response);

    // A reply's steps, one per state, and the row of each state (SocialIdReplies.cpp).
    struct Reply;
    struct Steps;

    CoreSdk& mSdk;
    SocialIdHub mHub;
};

} // namespace zelk
