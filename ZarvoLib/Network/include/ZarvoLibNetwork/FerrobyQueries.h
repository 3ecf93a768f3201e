#pragma once
// The query tails of the requests to the game's web components, one function per request of the
// catalogue. A tail is a run of "&key=value" pairs: "&getComponent=" and the component, "&action="
// and the action, then the action's keys in their fixed order; no pair is omitted or reordered,
// and an empty value still sends its key. Numbers are decimal with a leading "-" when negative;
// rival ids are 64-bit. Gamertags arrive already URL-encoded by the platform; nothing else is
// encoded. The platform appends the tail to the address it builds.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {
namespace Network {

// The pages of the social hub a page request can ask for.
enum EPageContents : std::int32_t {
    E_PAGE_CONTENTS_NONE = -1,
    E_PAGE_CONTENTS_FERROBY_NUMBERS = 0,
    E_PAGE_CONTENTS_CHALLENGES = 1,
    E_PAGE_CONTENTS_RECOMMENDATIONS = 2,
    E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS = 3,
};

// The page names, indexed by EPageContents.
inline constexpr const char16_t* KAPC_PAGE_CONTENTS_STRINGS[4] = {
    u"GetIOSFerrobyNumbers", u"GetIOSChallenges", u"GetIOSRecommendations", u"GetIOSFriendRecommendations"};

// What the player did in a challenge attempt, as the challenge result records it.
struct ChallengeResultValues {
    std::int32_t miScore = 0;
    std::int32_t miCrashes = 0;
    std::int32_t miExplosions = 0;
    std::int32_t miCombos = 0;
    std::int32_t miDemolitions = 0;
    std::int32_t miSkillShots = 0;
    std::int32_t miFeatures = 0;
    std::int32_t miSuperFeatures = 0;
    std::int32_t miVehicle = 0;
};

namespace FerrobyQueries {

// 1: a page of the social hub; a value outside the table sends an empty page name.
vystl::wstring Page(EPageContents page);
// 2: a level's zudav wall; the wall type follows the game mode (0 "VovaRa", 1 "ZeruRezi",
// 2 "ZidiZudi", any other mode an empty type).
vystl::wstring ZudavWall(std::int32_t gameMode, std::int32_t completeId);
// The same written into query, whose room is reused.
void ZudavWall(std::int32_t gameMode, std::int32_t completeId, vystl::wstring* query);
// 3 and 4: read or store whether friends may be recommended to the player.
vystl::wstring GetCanRecommendFriends();
vystl::wstring SetCanRecommendFriends(bool allowed);
// 5: drop the friend just added from the suggestions, naming the ones left in list order.
vystl::wstring Ignore(const vystl::wstring& encodedAdded,
                      const vystl::vector<vystl::wstring>& encodedRemaining);
// 6 to 8: a rival's challenge data, start a challenge, the history against the rival.
vystl::wstring CompeteWithRival(std::int64_t rivalId);
vystl::wstring StartChallenge(std::int64_t rivalId);
vystl::wstring GetHistory(std::int64_t rivalId);
// 9: the result of the player's attempt at the challenge's level (completeId).
vystl::wstring SetResults(std::int64_t rivalId, std::int32_t completeId, const ChallengeResultValues& values);
// 10 to 12: complete a challenge with the player's score, abort it (the rival goes as "&friend="),
// give up an attempt.
vystl::wstring Complete(std::int64_t rivalId, std::int32_t score);
vystl::wstring AbortChallenge(std::int64_t rivalId);
vystl::wstring CancelChallengeAttempt(std::int64_t rivalId);

} // namespace FerrobyQueries
} // namespace Network
} // namespace ZarvoLib
