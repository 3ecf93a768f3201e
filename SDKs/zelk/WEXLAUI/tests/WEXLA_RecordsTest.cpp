// The social UI's own records: news rows from stories, challenges and invitations, the profile
// record and its copy, and the search result's picture.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "zelkui/WEXLA_MyProfile.h"
#include "zelkui/WEXLA_NewsFeed.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"

namespace {

using zelk::WEXLA_NewsFeed;

// 2026-03-05 12:00:00 UTC.
constexpr double K_MARCH_5_2026 = 1772712000.0;

std::shared_ptr<zelk::NewsFeed_Content> Story(const zelk::OptionalText& category, bool withLink)
{
    auto story = std::make_shared<zelk::NewsFeed_Content>();
    story->m_newsFeedId = "n77";
    story->m_title = "Top score";
    story->m_message = "Ann scored 900";
    story->m_createdDate = fnd::Date{K_MARCH_5_2026};
    story->m_imageUrl = "https://img.example/1.png";
    story->m_challengeable = true;
    story->m_categoryLabel = category;
    story->m_metadata = fnd::Value("meta=1");
    story->m_sellId = 4040;
    story->m_productId = 17;
    story->m_owner = "500";
    story->m_actor = "611";
    if (withLink) {
        auto link = std::make_shared<zelk::NewsFeed_ActionLink>();
        link->m_link = "vypelmar://friends/myfriends";
        story->m_actionLinks.push_back(link);
        story->m_actionLinks.push_back(std::make_shared<zelk::NewsFeed_ActionLink>());
    }
    return story;
}

TEST(WEXLA_NewsFeedTest, CategoryLabelsMatchExactlyAndEverythingElseIsKindZero)
{
    const std::vector<std::pair<zelk::OptionalText, int>> cases = {
        {std::string("pelmar_promotion"), 7},
        {std::string("pelmar_score"), 8},
        {std::string("pelmar_achievement"), 9},
        {std::string("pelmar_news"), 10},
        {std::string("pelmar_info"), 11},
        {std::string("pelmar_gameplay"), 12},
        {std::string("Pelmar_Score"), 0},
        {std::string("PELMAR_NEWS"), 0},
        {std::string("pelmar_challenge"), 0},
        {std::string(""), 0},
        {std::nullopt, 0},
        {std::string("pelmar_score "), 0},
    };
    for (const auto& [label, type] : cases) {
        EXPECT_EQ(WEXLA_NewsFeed::feedTypeForCategory(label), type) << label.value_or("<none>");
        EXPECT_EQ(WEXLA_NewsFeed::fromStory(*Story(label, false), fnd::DateFormatter("yyyy"))->mFeedType,
                  type);
    }
}

TEST(WEXLA_NewsFeedTest, AStoryCarriesEveryFieldAndItsFirstActionLink)
{
    const fnd::DateFormatter dates(WEXLA_NewsFeed::K_DATE_FORMAT);
    std::shared_ptr<WEXLA_NewsFeed> row =
        WEXLA_NewsFeed::fromStory(*Story(std::string("pelmar_news"), true), dates);
    EXPECT_EQ(row->mUserName, "Top score");
    EXPECT_EQ(row->mTitle, "Top score");
    EXPECT_EQ(row->mMessage, "Ann scored 900");
    EXPECT_EQ(row->mCreatedTime, "Mar 05, 2026");
    EXPECT_EQ(row->mPictureLink, "https://img.example/1.png");
    EXPECT_TRUE(row->mChallengeable);
    EXPECT_EQ(row->mFeedType, 10);
    EXPECT_EQ(row->mTargetLink, "vypelmar://friends/myfriends");
    EXPECT_EQ(row->mNewsFeedId, "n77");
    EXPECT_EQ(row->mMetadata, "meta=1");
    EXPECT_EQ(row->mSellId, "4040");
    EXPECT_EQ(row->mProductId, "17");
    EXPECT_EQ(row->mHaldrimId, "500");
    EXPECT_FALSE(row->mQuorvexId);

    std::shared_ptr<WEXLA_NewsFeed> plain =
        WEXLA_NewsFeed::fromStory(*Story(std::string("pelmar_news"), false), dates);
    EXPECT_FALSE(plain->mTargetLink) << "no action link, no target";
    zelk::NewsFeed_Content bare;
    std::shared_ptr<WEXLA_NewsFeed> none = WEXLA_NewsFeed::fromStory(bare, dates);
    EXPECT_EQ(none->mSellId, "0");
    EXPECT_EQ(none->mProductId, "0");
    EXPECT_FALSE(none->mCreatedTime);
}

TEST(WEXLA_NewsFeedTest, AChallengeIsKindFiveFromTheChallengerWithoutTitle)
{
    std::shared_ptr<WEXLA_NewsFeed> row = WEXLA_NewsFeed::fromChallenge(
        *Story(std::string("pelmar_score"), true), fnd::DateFormatter(WEXLA_NewsFeed::K_DATE_FORMAT));
    EXPECT_EQ(row->mFeedType, 5);
    EXPECT_EQ(row->mHaldrimId, "611");
    EXPECT_FALSE(row->mTitle);
    EXPECT_FALSE(row->mQuorvexId);
    EXPECT_EQ(row->mUserName, "Top score");
    EXPECT_EQ(row->mMetadata, "meta=1");
}

TEST(WEXLA_NewsFeedTest, AnInvitationShowsTheInviterAndItsKnownAvatarOnly)
{
    zelk::SocialUser inviter;
    inviter.quorvexId = "9100";
    inviter.displayname = "Dora";
    inviter.vymobileUserId = "710";
    std::shared_ptr<WEXLA_NewsFeed> row = WEXLA_NewsFeed::fromInvitation(inviter, "wants to be your friend");
    EXPECT_EQ(row->mFeedType, 6);
    EXPECT_EQ(row->mQuorvexId, "9100");
    EXPECT_EQ(row->mUserName, "Dora");
    EXPECT_EQ(row->mMessage, "wants to be your friend");
    EXPECT_FALSE(row->mPictureLink);
    EXPECT_FALSE(row->mNewsFeedId);
    EXPECT_FALSE(row->mHaldrimId);
    EXPECT_FALSE(row->mSellId);
    EXPECT_FALSE(row->mProductId);

    inviter.avatar = std::make_shared<zelk::IdentityAvatar>();
    inviter.avatar->imageUrl = "https://a.example/s.png";
    EXPECT_EQ(WEXLA_NewsFeed::fromInvitation(inviter, "x")->mPictureLink, "https://a.example/s.png");
}

std::shared_ptr<zelk::WEXLA_MyProfile> FullProfile()
{
    zelk::SocialUser user;
    user.displayname = "Ann";
    user.username = "ann";
    user.vymobileUserId = "500";
    user.quorvexId = "9001";
    user.email = "ann@example.com";
    user.facebookId = "fb1";
    user.is_friend = 2;
    user.is_app_user = 2;
    user.lastLogin = fnd::Date{K_MARCH_5_2026};
    user.gamesOwned = fnd::Array{fnd::Value(1)};
    user.avatar = std::make_shared<zelk::IdentityAvatar>();
    user.avatar->avatarId = 12;
    auto record = std::make_shared<zelk::IdentityUserProfile>();
    record->first_name = "Ann";
    record->last_name = "Lee";
    record->mobileNumber = "555-0100";
    record->gender = 1;
    user.setProfile(record);
    std::shared_ptr<zelk::WEXLA_MyProfile> profile = zelk::WEXLA_MyProfile::initWithSocialUser(user);
    profile->setPrivacy(2);
    profile->emailDiscoverable = true;
    profile->facebookDiscoverable = 1;
    profile->scoresNewsEnabled = true;
    profile->achievementsNewsEnabled = true;
    profile->gamesPlayedNewsEnabled = true;
    profile->mPassword = "new secret";
    profile->home = "Lyon";
    profile->age = "33";
    return profile;
}

TEST(WEXLA_MyProfileTest, ARecordForAnotherUserKeepsTheFirstSettings)
{
    zelk::SocialUser friendUser;
    friendUser.displayname = "Bob";
    friendUser.quorvexId = "711";
    std::shared_ptr<zelk::WEXLA_MyProfile> profile = zelk::WEXLA_MyProfile::initWithSocialUser(friendUser);
    EXPECT_EQ(profile->displayname, "Bob");
    EXPECT_EQ(profile->quorvexId, "711");
    EXPECT_EQ(profile->getPrivacy(), 0);
    EXPECT_EQ(profile->facebookDiscoverable, 0);
    EXPECT_FALSE(profile->emailDiscoverable);
    EXPECT_FALSE(profile->scoresNewsEnabled || profile->achievementsNewsEnabled ||
                 profile->gamesPlayedNewsEnabled);
    EXPECT_FALSE(profile->mPassword || profile->home || profile->age);
}

TEST(WEXLA_MyProfileTest, ACopyEqualsItsSourceInEveryFieldAndIsItsOwn)
{
    std::shared_ptr<zelk::WEXLA_MyProfile> source = FullProfile();
    std::shared_ptr<zelk::WEXLA_MyProfile> copy = zelk::WEXLA_MyProfile::initFromOtherProfile(*source);
    EXPECT_TRUE(copy->isEqual(*source));
    EXPECT_TRUE(copy->SocialUser::isEqual(*source));
    EXPECT_EQ(copy->first_name, "Ann");
    EXPECT_EQ(copy->last_name, "Lee");
    EXPECT_EQ(copy->gender, 1);
    EXPECT_EQ(copy->mPassword, "new secret");

    // Each settings field alone makes a difference.
    const std::vector<void (*)(zelk::WEXLA_MyProfile&)> edits = {
        [](zelk::WEXLA_MyProfile& p) { p.setPrivacy(0); },
        [](zelk::WEXLA_MyProfile& p) { p.emailDiscoverable = false; },
        [](zelk::WEXLA_MyProfile& p) { p.facebookDiscoverable = 2; },
        [](zelk::WEXLA_MyProfile& p) { p.scoresNewsEnabled = false; },
        [](zelk::WEXLA_MyProfile& p) { p.achievementsNewsEnabled = false; },
        [](zelk::WEXLA_MyProfile& p) { p.gamesPlayedNewsEnabled = false; },
        [](zelk::WEXLA_MyProfile& p) { p.mPassword.reset(); },
        [](zelk::WEXLA_MyProfile& p) { p.home = "Nice"; },
        [](zelk::WEXLA_MyProfile& p) { p.age = "34"; },
        [](zelk::WEXLA_MyProfile& p) { p.displayname = "Anne"; },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        std::shared_ptr<zelk::WEXLA_MyProfile> edited = zelk::WEXLA_MyProfile::initFromOtherProfile(*source);
        edits[i](*edited);
        EXPECT_FALSE(edited->isEqual(*source)) << "edit " << i;
        EXPECT_TRUE(copy->isEqual(*source)) << "the source is untouched";
    }
}

class PictureLog : public zelk::WEXLA_SocialUserSearchResultDelegate {
public:
    void userDidChangePicture(zelk::WEXLA_SocialUserSearchResult& result) override
    {
        mPictures.push_back(result.mPicture());
    }
    std::vector<uik::ImageRef> mPictures;
};

class WEXLA_SocialUserSearchResultTest : public testing::Test {
protected:
    WEXLA_SocialUserSearchResultTest() { uik::Image::registerNamed("default_avatar_40x40.png", {40, 40}); }
    ~WEXLA_SocialUserSearchResultTest() override { uiTest::ResetUiState(); }
};

TEST_F(WEXLA_SocialUserSearchResultTest, WithoutAddressTheDefaultPictureIsHeldAndTold)
{
    auto result = std::make_shared<zelk::WEXLA_SocialUserSearchResult>();
    auto log = std::make_shared<PictureLog>();
    result->setPictureDelegate(log);
    const uik::ImageRef fallback = uik::Image::named("default_avatar_40x40.png");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(result->mPicture()->name(), "default_avatar_40x40.png");
    result->loadSocialUserPicture();
    ASSERT_EQ(log->mPictures.size(), 1u);
    EXPECT_EQ(log->mPictures[0]->name(), "default_avatar_40x40.png");
    result->loadSocialUserPicture();
    EXPECT_EQ(log->mPictures.size(), 2u) << "a held picture is told again";
}

TEST_F(WEXLA_SocialUserSearchResultTest, ClearingThePictureTellsNobodyAndAGoneDelegateIsSkipped)
{
    auto result = std::make_shared<zelk::WEXLA_SocialUserSearchResult>();
    auto log = std::make_shared<PictureLog>();
    result->setPictureDelegate(log);
    const uik::ImageRef picture = uik::Image::named("default_avatar_40x40.png");
    result->setMPicture(picture);
    result->setMPicture(nullptr);
    EXPECT_EQ(log->mPictures.size(), 1u);
    log.reset();
    result->setMPicture(picture);
    EXPECT_EQ(result->pictureDelegate(), nullptr);
}

TEST_F(WEXLA_SocialUserSearchResultTest, ALoadedPictureArrivesThroughTheCacheAnswer)
{
    auto result = std::make_shared<zelk::WEXLA_SocialUserSearchResult>();
    result->mPictureUrl = "https://pic.example/a.jpg";
    auto log = std::make_shared<PictureLog>();
    result->setPictureDelegate(log);
    result->loadSocialUserPicture();
    EXPECT_TRUE(log->mPictures.empty()) << "no cache: nothing yet";
    EXPECT_EQ(result->mPicture()->name(), "default_avatar_40x40.png");
    uik::Image::registerNamed("loaded", {40, 40});
    const uik::ImageRef loaded = uik::Image::named("loaded");
    result->imageLoadingDone(fnd::Dictionary{
        {"image", fnd::Value(fnd::ObjectRef(std::make_shared<zelk::PictureObject>(loaded)))}});
    ASSERT_EQ(log->mPictures.size(), 1u);
    EXPECT_EQ(result->mPicture(), loaded);
}

} // namespace
