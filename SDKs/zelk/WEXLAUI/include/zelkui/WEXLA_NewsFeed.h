#pragma once
// One row of the news screen: a story of the friends' news feed, a challenge sent by a friend or
// a received friend invitation, flattened for display. The data manager's event handler builds
// them from the social back end's stories and invitation users; the record itself only holds the
// texts. Sell and product ids are decimal texts, read back with an integer parse (0 when unset).
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "fnd/Date.h"
#include "fnd/DateFormatter.h"
#include "fnd/Value.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/NewsFeed.h"

namespace zelk {

class SocialUser;

class WEXLA_NewsFeed : public fnd::Object {
public:
    // Kinds of row (mFeedType); 1 to 4 are never produced.
    static constexpr int32_t K_FEED_UNKNOWN = 0;
    static constexpr int32_t K_FEED_CHALLENGE = 5;
    static constexpr int32_t K_FEED_FRIEND_REQUEST = 6;
    static constexpr int32_t K_FEED_PROMOTION = 7;
    static constexpr int32_t K_FEED_SCORE = 8;
    static constexpr int32_t K_FEED_ACHIEVEMENT = 9;
    static constexpr int32_t K_FEED_NEWS = 10;
    static constexpr int32_t K_FEED_INFO = 11;
    static constexpr int32_t K_FEED_GAMEPLAY = 12;
    // How creation dates are shown.
    static constexpr const char* K_DATE_FORMAT = "MMM dd, yyyy";

    // The row kind of a story's category label, compared exactly (letter case counts); 0 for any
    // other label or none.
    static int32_t feedTypeForCategory(const OptionalText& label);
    // A feed story: every field of the story, the kind from its category. The formatter writes
    // the creation date.
    static std::shared_ptr<WEXLA_NewsFeed> fromStory(const NewsFeed_Content& story,
                                                     const fnd::DateFormatter& dates);
    // A challenge: as a story, but always kind 5, the challenger (the story's actor) as the
    // Haldrim id and no title.
    static std::shared_ptr<WEXLA_NewsFeed> fromChallenge(const NewsFeed_Content& challenge,
                                                         const fnd::DateFormatter& dates);
    // A received invitation from the user: the user's avatar picture when known, Quorvex id,
    // display name, the message text, kind 6.
    static std::shared_ptr<WEXLA_NewsFeed> fromInvitation(const SocialUser& inviter,
                                                          const std::string& message);

    std::string className() const override { return "WEXLA_NewsFeed"; }
    bool isEqual(const fnd::Object& other) const override;

    OptionalText mNewsFeedId;
    OptionalText mUserName;
    OptionalText mPictureLink;
    OptionalText mMessage;
    OptionalText mCreatedTime;
    int32_t mFeedType = K_FEED_UNKNOWN;
    OptionalText mTargetLink;
    OptionalText mQuorvexId;
    OptionalText mHaldrimId;
    OptionalText mSellId;
    OptionalText mProductId;
    OptionalText mMetadata;
    OptionalText mTitle;
    bool mChallengeable = false;

private:
    // The fields a story and a challenge share.
    static std::shared_ptr<WEXLA_NewsFeed> fromContent(const NewsFeed_Content& content,
                                                       const fnd::DateFormatter& dates);
};

} // namespace zelk
