// The constructors of the records built from the web components' replies. Each reads its members
// in the order of its table; the reading rules are FerrobyJson's.
#include "FerrobyJson.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/ChallengeHistory.h"
#include "ZarvoLibNetwork/ChallengeRivalResult.h"
#include "ZarvoLibNetwork/FriendRecommendation.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibNetwork/ScoreEntry.h"

namespace ZarvoLib {
namespace Network {

using namespace FerrobyJson;

namespace {

// "POPULAR" over the whole text: same length, same code units.
bool IsPopular(const vystl::wstring& type)
{
    return type == vystl::wstring(u"POPULAR");
}

} // namespace

// Only the exact text POPULAR selects KI_TYPE_POPULAR; another spelling, another case or a missing
// Type gives KI_TYPE_FRIEND. Missing texts become empty and missing numbers 0.
Recommendation::Recommendation(const HgxJson::JsonObjectNode* story)
    : mRecommendsHeadline(String(story, u"RecommendsHeadline")), mStory(String(story, u"Story")),
      mReason(String(story, u"Reason")), mCallToAction(String(story, u"CallToAction")),
      mGamertag(String(story, u"Gamertag")),
      miRecommendationType(IsPopular(String(story, u"Type")) ? KI_TYPE_POPULAR : KI_TYPE_FRIEND),
      miTimestamp(Integer64(story, u"Timestamp", 0)), mTimeString(String(story, u"TimeString")),
      miEventID(Integer32(story, u"EventID", 0))
{
}

// The counts must be JSON numbers: a digit string such as "3" counts as absent here. An absent
// count becomes KI_ABSENT, not the 0 that the other records use.
FriendRecommendation::FriendRecommendation(const HgxJson::JsonObjectNode* suggestion)
    : mFriendToAdd(String(suggestion, u"FriendToAdd")),
      miMutualFriends(Integer32(suggestion, u"MutualFriends", KI_ABSENT)),
      miOtherMutualFriends(Integer32(suggestion, u"NumOtherMutualFriends", KI_ABSENT)),
      miStars(Integer32(suggestion, u"Stars", KI_ABSENT)), mFriend1(String(suggestion, u"Friend1")),
      mFriend2(String(suggestion, u"Friend2"))
{
}

// The type comes from the caller, which knows it from the list the object was in, and it decides
// which further members are read. The numbers must be digit strings: a bare JSON number counts as
// absent and gives 0.
Challenge::Challenge(EChallengeType type, const HgxJson::JsonObjectNode* challenge) : meChallengeType(type)
{
    // The name and the level are filled last, from the id and the event id read below.
    miTheirId = DigitString64(challenge, u"TheirId", 0);
    miTotalPlayed = DigitString32(challenge, u"TotalPlayed", 0);
    miYourLastScore = DigitString32(challenge, u"YourLastScore", 0);
    miTheirLastScore = DigitString32(challenge, u"TheirLastScore", 0);
    miYourStreak = DigitString32(challenge, u"YourStreak", 0);
    miTheirStreak = DigitString32(challenge, u"TheirStreak", 0);
    miYourLastStreak = DigitString32(challenge, u"YourLastStreak", 0);
    miTheirLastStreak = DigitString32(challenge, u"TheirLastStreak", 0);
    mLastCompleteTime = String(challenge, u"LastCompleteTime");
    // A challenge of type E_CHALLENGE_TYPE_NEW has no level: its new score and event id stay 0
    // even if the object holds them, and no level is looked up. Start time and vehicle are read
    // for E_CHALLENGE_TYPE_HEAD_TO_HEAD alone.
    const bool running = type == E_CHALLENGE_TYPE_HEAD_TO_HEAD || type == E_CHALLENGE_TYPE_THEIR_TURN;
    if (type == E_CHALLENGE_TYPE_HEAD_TO_HEAD)
        mStartTime = String(challenge, u"StartTime");
    miNewScore = running ? DigitString32(challenge, u"NewScore", 0) : 0;
    miEventID = running ? DigitString32(challenge, u"EventId", 0) : 0;
    miVehicle = type == E_CHALLENGE_TYPE_HEAD_TO_HEAD ? DigitString32(challenge, u"Vehicle", 0) : 0;

    // Needs miTheirId, so it must stay after the line that reads it.
    mTheirName = NetworkViewModelManager::LookUpFriendName(miTheirId);
    // The lookup is a hook that may be unset, in which case level and event name keep their
    // initial values. When it answers false both are reset, so nothing it may have written before
    // failing is kept. An absent EventId reaches it as 0.
    if (running && spLevelLookup != nullptr && !spLevelLookup(miEventID, mpLevel, mEventName)) {
        mpLevel = nullptr;
        mEventName.clear();
    }
}

// The id is read as a JSON number but the figures as digit strings; swapping the readers would
// turn each value into 0. A missing figure also gives 0 and cannot be told from a real one.
ChallengeRivalResult::ChallengeRivalResult(const HgxJson::JsonObjectNode* rivalData)
    : miTheirId(Integer64(rivalData, u"TheirCorvaId", 0)),
      miTheirScore(DigitString32(rivalData, u"TheirScore", 0)),
      miTheirCrashes(DigitString32(rivalData, u"TheirCrashes", 0)),
      miTheirExplosions(DigitString32(rivalData, u"TheirExplosions", 0)),
      miTheirCombos(DigitString32(rivalData, u"TheirCombos", 0)),
      // The components spell this key so.
      miTheirDemolitions(DigitString32(rivalData, u"TheirDemolisions", 0)),
      miTheirSkillShots(DigitString32(rivalData, u"TheirSkillShots", 0)),
      miTheirFeatures(DigitString32(rivalData, u"TheirFeatures", 0)),
      miTheirSuperFeatures(DigitString32(rivalData, u"TheirSuperFeatures", 0))
{
    // Done in the body, when the member initialisers have all run, so the id is set whatever order
    // the members are declared in.
    mTheirName = NetworkViewModelManager::LookUpFriendName(miTheirId);
}

ChallengeHistory::ChallengeHistory(const HgxJson::JsonObjectNode* history)
    : miTheirId(Integer64(history, u"TheirId", 0)), miPlayed(DigitString32(history, u"Played", 0))
{
    mTheirName = NetworkViewModelManager::LookUpFriendName(miTheirId);
    // When You or Them is not an object, the null passes through the readers and its three figures
    // become 0. ReadMembers makes a history only when both are there.
    const HgxJson::JsonObjectNode* you = Object(history, u"You");
    miYouWon = DigitString32(you, u"Won", 0);
    miYouBestStreak = DigitString32(you, u"Best", 0);
    miYouCurrentStreak = DigitString32(you, u"Current", 0);
    const HgxJson::JsonObjectNode* them = Object(history, u"Them");
    miThemWon = DigitString32(them, u"Won", 0);
    miThemBestStreak = DigitString32(them, u"Best", 0);
    miThemCurrentStreak = DigitString32(them, u"Current", 0);
}

// The id serves only to find the name. Unlike the challenge records, the figures here are JSON
// numbers, so digit strings would give 0.
ScoreEntry::ScoreEntry(const HgxJson::JsonObjectNode* entry)
    : mName(NetworkViewModelManager::LookUpFriendName(Integer64(entry, u"corvaid", 0))),
      miAttempts(Integer32(entry, u"attempts", 0)), miScore(Integer32(entry, u"score", 0)),
      miVehicle(Integer32(entry, u"vehicle", 0))
{
}

} // namespace Network
} // namespace ZarvoLib
