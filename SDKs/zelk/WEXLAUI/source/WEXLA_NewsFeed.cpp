/*
 * Turns story records and friend invitations into the flat row records that the news screen draws.
 * fromStory and fromChallenge both start from fromContent, which copies the shared fields, and
 * then add the feed type and the person's id, each from its own source field. fromInvitation fills
 * its row directly, since an invitation carries no story content.
 */
#include "zelkui/WEXLA_NewsFeed.h"

#include <array>
#include <utility>

#include "zelksocial/SocialUser.h"

namespace zelk {

// The label must match exactly, case included. A missing or unlisted label gives K_FEED_UNKNOWN,
// which the news screen draws with the info row.
int32_t WEXLA_NewsFeed::feedTypeForCategory(const OptionalText& label)
{
    static const std::array<std::pair<const char*, int32_t>, 6> kLabels = {{
        {"pelmar_promotion", K_FEED_PROMOTION},
        {"pelmar_score", K_FEED_SCORE},
        {"pelmar_achievement", K_FEED_ACHIEVEMENT},
        {"pelmar_news", K_FEED_NEWS},
        {"pelmar_info", K_FEED_INFO},
        {"pelmar_gameplay", K_FEED_GAMEPLAY},
    }};
    if (label)
        for (const auto& [name, type] : kLabels)
            if (*label == name)
                return type;
    return K_FEED_UNKNOWN;
}

std::shared_ptr<WEXLA_NewsFeed> WEXLA_NewsFeed::fromContent(const NewsFeed_Content& content,
                                                            const fnd::DateFormatter& dates)
{
    auto row = std::make_shared<WEXLA_NewsFeed>();
    row->mUserName = content.m_title;
    row->mMessage = content.m_message;
    // Without a date mCreatedTime stays unset, and the cells show an empty text for it.
    if (content.m_createdDate)
        row->mCreatedTime = dates.stringFromDate(*content.m_createdDate);
    row->mPictureLink = content.m_imageUrl;
    row->mChallengeable = content.m_challengeable;
    // Just the first link counts; an empty list or a null first entry leaves the target unset.
    if (!content.m_actionLinks.empty() && content.m_actionLinks.front())
        row->mTargetLink = content.m_actionLinks.front()->m_link;
    row->mNewsFeedId = content.m_newsFeedId;
    row->mMetadata = textOf(content.m_metadata);
    // The numeric ids are kept as text and NewsRecordId reads them back: 4021 is stored as "4021"
    // and compared as 4021 again.
    row->mSellId = std::to_string(content.m_sellId);
    row->mProductId = std::to_string(content.m_productId);
    return row;
}

std::shared_ptr<WEXLA_NewsFeed> WEXLA_NewsFeed::fromStory(const NewsFeed_Content& story,
                                                          const fnd::DateFormatter& dates)
{
    std::shared_ptr<WEXLA_NewsFeed> row = fromContent(story, dates);
    row->mFeedType = feedTypeForCategory(story.m_categoryLabel);
    // A story's person is its owner; for a challenge it is the actor, the one who sent it.
    row->mHaldrimId = story.m_owner;
    row->mTitle = story.m_title;
    return row;
}

std::shared_ptr<WEXLA_NewsFeed> WEXLA_NewsFeed::fromChallenge(const NewsFeed_Content& challenge,
                                                              const fnd::DateFormatter& dates)
{
    std::shared_ptr<WEXLA_NewsFeed> row = fromContent(challenge, dates);
    row->mFeedType = K_FEED_CHALLENGE;
    row->mHaldrimId = challenge.m_actor;
    return row;
}

std::shared_ptr<WEXLA_NewsFeed> WEXLA_NewsFeed::fromInvitation(const SocialUser& inviter,
                                                               const std::string& message)
{
    auto row = std::make_shared<WEXLA_NewsFeed>();
    if (inviter.isAvatarFetched())
        row->mPictureLink = inviter.avatar->imageUrl;
    // An invitation has no mHaldrimId, so userOf finds nobody for it; the invites tab looks the
    // inviter up by this id instead.
    row->mQuorvexId = inviter.quorvexId;
    row->mUserName = inviter.displayname;
    row->mMessage = message;
    row->mFeedType = K_FEED_FRIEND_REQUEST;
    return row;
}

bool WEXLA_NewsFeed::isEqual(const fnd::Object& other) const
{
    // An object of another class casts to null and so is unequal.
    const auto* o = dynamic_cast<const WEXLA_NewsFeed*>(&other);
    return o && mNewsFeedId == o->mNewsFeedId && mUserName == o->mUserName &&
           mPictureLink == o->mPictureLink && mMessage == o->mMessage && mCreatedTime == o->mCreatedTime &&
           mFeedType == o->mFeedType && mTargetLink == o->mTargetLink && mQuorvexId == o->mQuorvexId &&
           mHaldrimId == o->mHaldrimId && mSellId == o->mSellId && mProductId == o->mProductId &&
           mMetadata == o->mMetadata && mTitle == o->mTitle && mChallengeable == o->mChallengeable;
}

} // namespace zelk
