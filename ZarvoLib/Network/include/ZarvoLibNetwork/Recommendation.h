#pragma once
// One score recommendation ("story") of the web components: a friend's score, or a popular level,
// that the recommendations screen offers to play. Built from one element of a reply's "Stories"
// array; it copies every text, so it outlives the reply. Read-only once built.

#include <cstdint>

#include "VySTL/string.h"

namespace HgxJson {
class JsonObjectNode;
}

namespace ZarvoLib {
namespace Network {

class Recommendation {
public:
    // A story about the friend's score; other values for stories not about one friend.
    static constexpr std::int32_t KI_TYPE_FRIEND = 0;
    // The story marks a popular level ("Type" exactly "POPULAR").
    static constexpr std::int32_t KI_TYPE_POPULAR = 1;

    explicit Recommendation(std::int32_t eventId = 0, const vystl::wstring& gamertag = vystl::wstring())
        : mGamertag(gamertag), miEventID(eventId)
    {
    }
    // Reads the story's members; a member that is absent or of another JSON type leaves its
    // field empty or 0.
    explicit Recommendation(const HgxJson::JsonObjectNode* story);

    vystl::wstring getRecommendsHeadline() const { return mRecommendsHeadline; }
    vystl::wstring getStory() const { return mStory; }
    vystl::wstring getCallToAction() const { return mCallToAction; }
    vystl::wstring getGamertag() const { return mGamertag; }
    // The level's game-mode complete id (type id 100, 200 or 300 plus the level id).
    std::int32_t getEventID() const { return miEventID; }
    std::int32_t getRecommendationType() const { return miRecommendationType; }
    void setRecommendationType(std::int32_t type) { miRecommendationType = type; }

    // Fields without a getter of their own, for the tests and the reply's readers.
    const vystl::wstring& getReason() const { return mReason; }
    std::int64_t getTimestamp() const { return miTimestamp; }
    const vystl::wstring& getTimeString() const { return mTimeString; }

private:
    vystl::wstring mRecommendsHeadline;
    vystl::wstring mStory;
    vystl::wstring mReason;
    vystl::wstring mCallToAction;
    vystl::wstring mGamertag;
    std::int32_t miRecommendationType = KI_TYPE_FRIEND;
    std::int64_t miTimestamp = 0;
    vystl::wstring mTimeString;
    std::int32_t miEventID;
};

} // namespace Network
} // namespace ZarvoLib
