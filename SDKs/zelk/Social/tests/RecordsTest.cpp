// The social records: keyed-archive round trips of every archived model (the sign-up records'
// numbers as decimal text), the reading of profile, user, Facebook and achievement maps, and the
// copying rules of users.

#include <gtest/gtest.h>

#include "fnd/KeyedArchiver.h"
#include "zelksocial/NewsFeed.h"
#include "zelksocial/OptionalRegistrationField.h"
#include "zelksocial/RegistrationMessage.h"
#include "zelksocial/SocialPeople.h"
#include "zelksocial/SocialUser.h"

namespace {

using zelk::OptionalText;

// Tests the social records without a server or an event loop: a record is built by hand or read
// from a map, and its fields are compared. Archived records go through RoundTrip, which encodes
// them and decodes them again with the registry made here; the unarchiver needs it to find the
// classes, so a newly archived model has to be registered before its round trip can pass. Other
// tests hand maps and coders straight to the readers, which lets them try absent, null and oddly
// typed values.
fnd::ClassRegistry RecordsTestRegistry()
{
    fnd::ClassRegistry registry;
    zelk::registerSocialRecordClasses(registry);
    return registry;
}

// Gives a separate object decoded from the record's archive, or null when encoding fails, decoding
// fails or the result is not a T. Callers have to assert the pointer before they compare.
template <class T>
std::shared_ptr<T> RoundTrip(const std::shared_ptr<T>& record)
{
    std::string error;
    const auto data = fnd::KeyedArchiver::archivedData(fnd::Value(fnd::ObjectRef(record)), &error);
    EXPECT_TRUE(data) << error;
    // EXPECT_TRUE records a failure but carries on, and ASSERT_TRUE cannot be used in a function
    // that returns a value, so the early return keeps the empty result from being dereferenced.
    if (!data)
        return nullptr;
    const auto value = fnd::KeyedUnarchiver::unarchive(*data, RecordsTestRegistry(), &error);
    EXPECT_TRUE(value) << error;
    return value ? value->asObjectOf<T>() : nullptr;
}

// Fills the fields with values unlike the 0 or missing text that an absent key decodes to, so a
// field lost on the way makes the comparison fail. The numbers 7, 3, 2, 1 and 12 all differ, which
// also shows up swapped keys.
std::shared_ptr<zelk::IdentityAvatar> FullAvatar()
{
    auto avatar = std::make_shared<zelk::IdentityAvatar>();
    avatar->avatarId = 7;
    avatar->order = 3;
    avatar->imageUrl = "https://a.example/s.png";
    avatar->imageUrlMedium = "https://a.example/m.png";
    avatar->imageUrlLarge = "https://a.example/l.png";
    avatar->isRecent = true;
    avatar->statusName = "ACTIVE";
    avatar->statusId = 2;
    avatar->typeName = "FREE";
    avatar->typeId = 1;
    avatar->galleryId = 12;
    avatar->galleryName = "Cars";
    return avatar;
}

TEST(SocialRecordsTest, EveryArchivedModelComesBackEqual)
{
    auto avatar = FullAvatar();
    auto back = RoundTrip(avatar);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(*avatar));

    auto gallery = std::make_shared<zelk::IdentityAvatarGallery>();
    gallery->galleryId = 12;
    gallery->galleryName = "Cars";
    gallery->galleryText = "Fast";
    gallery->statusName = "LIVE";
    gallery->statusId = 1;
    gallery->lastUpdateTime = fnd::Date{1.7e9};
    // The second avatar has nothing set, so an empty record inside an array has to survive as well
    // and must not be dropped; the size check below expects both.
    gallery->avatars = {avatar, std::make_shared<zelk::IdentityAvatar>()};
    auto galleryBack = RoundTrip(gallery);
    ASSERT_TRUE(galleryBack);
    EXPECT_TRUE(galleryBack->isEqual(*gallery));
    EXPECT_EQ(galleryBack->avatars.size(), 2u);

    auto profile = std::make_shared<zelk::IdentityUserProfile>();
    profile->vymobileUserId = "55";
    profile->quorvexId = "9001";
    profile->gender = 1;
    profile->first_name = "Ana";
    profile->last_name = "Lee";
    profile->mobileNumber = "+100";
    profile->useRealnameAsDisplayname = 2;
    auto profileBack = RoundTrip(profile);
    ASSERT_TRUE(profileBack);
    EXPECT_TRUE(profileBack->isEqual(*profile));

    auto link = std::make_shared<zelk::NewsFeed_ActionLink>();
    link->m_actionId = 4;
    link->m_action = "play";
    link->m_link = "vy45://play";
    auto story = std::make_shared<zelk::NewsFeed_Content>();
    story->m_newsFeedId = "100";
    story->m_productId = 45;
    story->m_sellId = 123;
    story->m_actor = "Ana";
    story->m_owner = "9001";
    story->m_categoryIconUrl = "https://a.example/c.png";
    story->m_categoryLabel = "Scores";
    story->m_imageUrl = "https://a.example/i.png";
    story->m_message = "beat you";
    // The metadata is a free value rather than a record, here a nested dictionary with a number in
    // it.
    story->m_metadata = fnd::Value(fnd::Dictionary{{"score", 10}});
    story->m_createdDate = fnd::Date{4102444800.0}; // 2100: past the 32-bit limit
    story->m_title = "Best";
    story->m_actionLinks = {link};
    story->m_challengeable = true;
    auto feed = std::make_shared<zelk::NewsFeed>();
    feed->m_newsFeed = {story, std::make_shared<zelk::NewsFeed_Content>()};
    auto feedBack = RoundTrip(feed);
    ASSERT_TRUE(feedBack);
    EXPECT_TRUE(feedBack->isEqual(*feed));

    auto user = std::make_shared<zelk::SocialUser>();
    user->displayname = "Ana L";
    user->username = "ana";
    user->vymobileUserId = "55";
    user->quorvexId = "9001";
    user->lastHardwareId = "77";
    user->facebookId = "1234";
    user->briselApplicationUserId = "55";
    user->briselUserId = "88";
    user->email = "ana@example.com";
    // The avatar and the profile are records of their own, so the user's archive has to carry
    // nested objects through as well as plain fields.
    user->avatar = avatar;
    user->setProfile(profile);
    user->gamesOwned = fnd::Array{fnd::Value("45")};
    // Given a different value from is_friend below, so that mixing up the two would be noticed.
    user->is_app_user = 2;
    user->is_friend = 1;
    user->lastLogin = fnd::Date{1.6e9};
    user->personaId = "p1";
    auto userBack = RoundTrip(user);
    ASSERT_TRUE(userBack);
    EXPECT_TRUE(userBack->isEqual(*user));
    EXPECT_EQ(userBack->is_app_user, 2) << "read from \"isAppUser\"";
}

TEST(SocialRecordsTest, NumbersOfStoriesAreArchivedAsTextAndReadBack)
{
    // A fresh story has 0 for both numbers; the keys are still written, as the text "0" and not
    // left out.
    zelk::NewsFeed_Content story;
    fnd::KeyedEncoder coder;
    story.encodeWithCoder(coder);
    EXPECT_EQ(coder.fields()["m_productId"], fnd::Value("0"));
    EXPECT_EQ(coder.fields()["m_sellId"], fnd::Value("0"));
    zelk::NewsFeed_Content back;
    // Starts from 9 so that the decoded "0" has to overwrite it; a reader that skipped zero would
    // leave 9 behind.
    back.m_productId = 9;
    ASSERT_TRUE(back.initWithCoder(fnd::KeyedDecoder(coder.fields())));
    EXPECT_EQ(back.m_productId, 0);
}

TEST(SocialRecordsTest, AbsentKeysDecodeAsNothing)
{
    const fnd::Dictionary noFields;
    // Decodes over a filled avatar instead of a new one: gallery id 12 has to become 0 and "Cars"
    // has to go, so an absent key clears a field and does not keep its old value.
    zelk::IdentityAvatar avatar = *FullAvatar();
    // Decoding from no fields at all still reports success, so the result does not tell whether
    // anything was read.
    ASSERT_TRUE(avatar.initWithCoder(fnd::KeyedDecoder(noFields)));
    EXPECT_EQ(avatar.galleryId, 0);
    EXPECT_FALSE(avatar.galleryName);
    zelk::NewsFeed_Content story;
    story.m_challengeable = true;
    ASSERT_TRUE(story.initWithCoder(fnd::KeyedDecoder(noFields)));
    EXPECT_FALSE(story.m_challengeable);
}

TEST(SocialRecordsTest, StoryElementsAreRead)
{
    // The types are mixed on purpose of the check: the number 100 has to become the text "100",
    // while the texts "45" and "3" have to become numbers. The date is a long long because
    // 4102444800 does not fit in 32 bits.
    const fnd::Dictionary element{
        {"newsFeedId", 100},
        {"productId", "45"},
        {"createdDate", 4102444800LL},
        {"actionLinks", fnd::Array{fnd::Value(fnd::Dictionary{{"actionId", "3"}})}}};
    auto story = zelk::NewsFeed_Content::fromElement(element);
    EXPECT_EQ(story->m_newsFeedId, OptionalText("100"));
    EXPECT_EQ(story->m_productId, 45);
    ASSERT_TRUE(story->m_createdDate);
    EXPECT_EQ(story->m_createdDate->secondsSince1970, 4102444800.0);
    ASSERT_EQ(story->m_actionLinks.size(), 1u);
    EXPECT_EQ(story->m_actionLinks[0]->m_actionId, 3);
    EXPECT_FALSE(story->m_challengeable) << "no \"challengeable\" reads as not challengeable";
    // Missing texts are printed as "(null)" and the absent sellId as 0. The date is written in
    // UTC, where 4102444800 seconds is the first moment of 2100.
    EXPECT_EQ(story->description(),
              "newsFeedId(100) productId(45) sellId(0) createdDate(2100-01-01 00:00:00 +0000) "
              "owner((null)) display((null)) cat((null)) msg((null))");
}

TEST(SocialRecordsTest, ProfileRepliesFollowTheFieldRules)
{
    struct Case {
        const char* why;
        fnd::Dictionary reply;
        int gender;
        int realname;
        OptionalText uid;
    };
    // Gender is 0 for male, 1 for female and 2 for not given, and the upper-case spelling is
    // required. The switch becomes 2 when it is above zero and 1 otherwise: 3 gives 2, while "0",
    // -4 and an absent switch give 1. An absent uid turns into the text "(null)", so testing the
    // field for being empty does not detect it.
    const Case cases[] = {
        {"upper-case MALE is male", {{"gender", "MALE"}, {"uid", 55}}, 0, 1, "55"},
        {"FEMALE is female", {{"gender", "FEMALE"}, {"displayNameSwitch", "0"}}, 1, 1, "(null)"},
        {"lower-case male is not given", {{"gender", "male"}, {"displayNameSwitch", 3}}, 2, 2, "(null)"},
        {"no gender, no switch", {}, 2, 1, "(null)"},
        {"negative switch", {{"displayNameSwitch", -4}}, 2, 1, "(null)"},
    };
    for (const Case& c : cases) {
        auto profile = zelk::IdentityUserProfile::fromServerResponse(fnd::Value(c.reply));
        EXPECT_EQ(profile->gender, c.gender) << c.why;
        EXPECT_EQ(profile->useRealnameAsDisplayname, c.realname) << c.why;
        EXPECT_EQ(profile->vymobileUserId, c.uid) << c.why << ": an absent uid is still a text";
    }
    // A null reply is not treated like an empty map: the switch stays 0 instead of 1, and the uid
    // is really missing instead of "(null)".
    auto none = zelk::IdentityUserProfile::fromServerResponse(fnd::Value());
    EXPECT_EQ(none->gender, 2);
    EXPECT_EQ(none->useRealnameAsDisplayname, 0);
    EXPECT_FALSE(none->vymobileUserId);

    // Blank means empty texts here, not missing ones, apart from vymobileUserId, which stays
    // unset.
    auto blank = zelk::IdentityUserProfile::blankWithQuorvexId("9");
    EXPECT_EQ(blank->quorvexId, OptionalText("9"));
    EXPECT_EQ(blank->first_name, OptionalText(""));
    EXPECT_EQ(blank->mobileNumber, OptionalText(""));
    EXPECT_FALSE(blank->vymobileUserId);
}

TEST(SocialRecordsTest, UserMapsFollowTheFieldRules)
{
    // One map serves several readings below, so the differences between their results come from
    // the other two arguments: whether the user is a friend, and which contact field may be read.
    const fnd::Dictionary map{{"username", "ana"},
                              {"displayName", ""},
                              {"quorvexId", 9001},
                              {"facebookId", "1234"},
                              {"email", "ana@example.com"},
                              {"lastHardwareId", "77"},
                              {"lastLogin", "2026-03-04T05:06Z"},
                              {"personaId", fnd::Value()}};
    // For a stranger the last argument names the one field of email and facebookId that is read,
    // here the email. The hardware id is left out too, although the map has it.
    auto stranger = zelk::SocialUser::fromWexlaDictionary(map, false, std::string("email"));
    EXPECT_EQ(stranger->displayname, OptionalText("ana")) << "an empty displayName keeps the user name";
    EXPECT_EQ(stranger->vymobileUserId, OptionalText("")) << "no uid";
    EXPECT_EQ(stranger->briselApplicationUserId, OptionalText(""));
    EXPECT_EQ(stranger->quorvexId, OptionalText("9001"));
    EXPECT_EQ(stranger->personaId, OptionalText("")) << "null counts as missing";
    EXPECT_FALSE(stranger->facebookId) << "a stranger's Facebook id is read only when allowed";
    EXPECT_EQ(stranger->email, OptionalText("ana@example.com"));
    EXPECT_FALSE(stranger->lastHardwareId);
    // 1 marks a user who is not a friend; the friend further down gets 2.
    EXPECT_EQ(stranger->is_friend, 1);
    ASSERT_TRUE(stranger->lastLogin);
    // The text has no seconds and ends in Z, so it is read as 05:06:00 UTC on that day.
    EXPECT_EQ(stranger->lastLogin->secondsSince1970, 1772600760.0);

    // Without a named field nothing is held back, and both the Facebook id and the email are read
    // even for a stranger.
    auto anyField = zelk::SocialUser::fromWexlaDictionary(map, false, std::nullopt);
    EXPECT_EQ(anyField->facebookId, OptionalText("1234"));
    EXPECT_EQ(anyField->email, OptionalText("ana@example.com"));

    auto facebookOnly = zelk::SocialUser::fromWexlaDictionary(map, false, std::string("facebookId"));
    EXPECT_FALSE(facebookOnly->email);

    // For a friend the named field does not limit the reading: the Facebook id and the hardware id
    // come through although only "email" is named.
    auto friendUser = zelk::SocialUser::fromWexlaDictionary(map, true, std::string("email"));
    EXPECT_EQ(friendUser->is_friend, 2);
    EXPECT_EQ(friendUser->facebookId, OptionalText("1234"));
    EXPECT_EQ(friendUser->lastHardwareId, OptionalText("77"));

    // Changes a copy, so the map used above stays as it was.
    fnd::Dictionary emptyFacebook = map;
    emptyFacebook.set("facebookId", "");
    emptyFacebook.set("displayName", "Ana L");
    // Text that cannot be read as a date leaves lastLogin unset and does not fail the whole
    // record.
    emptyFacebook.set("lastLogin", "yesterday");
    auto noFacebook = zelk::SocialUser::fromWexlaDictionary(emptyFacebook, true, std::nullopt);
    EXPECT_FALSE(noFacebook->facebookId) << "an empty facebookId is none";
    EXPECT_EQ(noFacebook->displayname, OptionalText("Ana L"));
    EXPECT_FALSE(noFacebook->lastLogin);
}

TEST(SocialRecordsTest, CopyingSetsTheProfileLastAndOnlyOneWayKeepsTheMetadata)
{
    zelk::SocialUser user;
    // These four are set directly on the user with no profile behind them. Both ways of copying
    // apply the missing profile last, which resets them: the gender goes from 1 to 2 and the names
    // and number disappear, while the score of 50 stays.
    user.first_name = "Ana";
    user.last_name = "Lee";
    user.mobileNumber = "+100";
    user.gender = 1;
    user.metaData = "lap=3";
    user.score = 50;
    user.rank = 2;
    for (const auto& copy : {user.copy(), zelk::SocialUser::withSocialUser(user)}) {
        EXPECT_EQ(copy->gender, 2);
        EXPECT_FALSE(copy->first_name);
        EXPECT_FALSE(copy->last_name);
        EXPECT_FALSE(copy->mobileNumber);
        EXPECT_EQ(copy->score, 50);
    }
    // The two ways of copying are not interchangeable: copy() loses the metadata, and
    // withSocialUser keeps it.
    EXPECT_FALSE(user.copy()->metaData);
    EXPECT_EQ(zelk::SocialUser::withSocialUser(user)->metaData, OptionalText("lap=3"));

    auto profile = zelk::IdentityUserProfile::blankWithQuorvexId("9");
    profile->first_name = "Bo";
    // Setting a profile also fills the user's own name fields, which is how "Bo" reaches the copy.
    user.setProfile(profile);
    auto copy = user.copy();
    EXPECT_EQ(copy->first_name, OptionalText("Bo"));
    EXPECT_NE(copy->profile(), profile) << "the copy holds its own profile";
    // These compare pointers: withSocialUser shares the profile object with its source, so a
    // change to it shows in both users, while copy() makes a new one.
    EXPECT_EQ(zelk::SocialUser::withSocialUser(user)->profile(), profile);

    // Score, rank and metadata are not part of the archive: 50 and 2 come back as 0, and the
    // metadata is missing.
    auto back = RoundTrip(std::make_shared<zelk::SocialUser>(user));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->score, 0);
    EXPECT_EQ(back->rank, 0);
    EXPECT_FALSE(back->metaData);
}

// Carries a sell id and a product id that can be given different values, so a lookup by the wrong
// one is noticed.
class Game : public zelk::OwnedGame {
public:
    Game(int sell, int product) : miSell(sell), miProduct(product) { }
    std::string className() const override { return "Game"; }
    int32_t sellId() const override { return miSell; }
    int32_t productId() const override { return miProduct; }

private:
    int miSell;
    int miProduct;
};

// The answer has three values: 0 while the list of games is unset, 1 when the list is there
// without the game, 2 when the game is in it. Testing it as a plain true or false would take "no"
// for "yes".
TEST(SocialRecordsTest, OwnedGamesAnswerNotFetchedNoOrYes)
{
    zelk::SocialUser user;
    EXPECT_EQ(user.ownsSellId(123), 0);
    // An empty list is not the same as an unset one; from here on the answer is a definite no. The
    // list also has to exist before a game can be pushed into it.
    user.gamesOwned = fnd::Array{};
    EXPECT_EQ(user.ownsSellId(123), 1);
    user.gamesOwned->push_back(fnd::Value(fnd::ObjectRef(std::make_shared<Game>(123, 45))));
    EXPECT_EQ(user.ownsSellId(123), 2);
    EXPECT_EQ(user.ownsProductId(45), 2);
    // 123 is the game's sell id, so as a product id it is not owned.
    EXPECT_EQ(user.ownsProductId(123), 1);
}

TEST(SocialRecordsTest, NamesCompareWithoutCase)
{
    zelk::SocialUser a;
    zelk::SocialUser b;
    a.displayname = "alpha";
    b.displayname = "ALPHA";
    EXPECT_EQ(a.compareDisplayname(b), 0);
    b.displayname = "Beta";
    // By character codes "a" (97) would come after "B" (66), so a negative result shows that case
    // is ignored in the ordering as well as in the test for equality.
    EXPECT_LT(a.compareDisplayname(b), 0);
    EXPECT_FALSE(a.isRealname());
    // First and last name together are enough; the display name is still "alpha" and does not have
    // to match them.
    a.first_name = "A";
    a.last_name = "B";
    EXPECT_TRUE(a.isRealname());
}

// The default is returned in three cases: the key holds null, the key is absent, or the map
// pointer itself is null. Only a real value, like the 2 under "b", gets through.
TEST(SocialRecordsTest, GetObjectTreatsNullAsMissing)
{
    const fnd::Dictionary map{{"a", fnd::Value()}, {"b", 2}};
    EXPECT_EQ(zelk::getObject(&map, "a", fnd::Value("d")), fnd::Value("d"));
    EXPECT_EQ(zelk::getObject(&map, "b", fnd::Value("d")), fnd::Value(2));
    EXPECT_EQ(zelk::getObject(&map, "c", fnd::Value("d")), fnd::Value("d"));
    EXPECT_EQ(zelk::getObject(nullptr, "b", fnd::Value("d")), fnd::Value("d"));
}

// The spelling rule is the reverse of the profile replies, which take gender in upper case: here
// "male" is 0 and "female" is 1, while "Male" falls to 2, not given. The uid is larger than 32
// bits and has to become text without losing digits.
TEST(SocialRecordsTest, FacebookMapsReadGenderOnlyInLowerCase)
{
    auto user = zelk::FacebookUser::fromFacebookDictionary(
        {{"uid", 1234567890123LL}, {"sex", "Male"}, {"name", "Ana Lee"}, {"is_app_user", "1"}});
    EXPECT_EQ(user->gender, 2);
    EXPECT_EQ(user->facebookId, OptionalText("1234567890123"));
    EXPECT_EQ(user->full_name, OptionalText("Ana Lee"));
    EXPECT_EQ(user->is_app_user, 1);
    EXPECT_EQ(zelk::FacebookUser::fromFacebookDictionary({{"sex", "male"}})->gender, 0);
    EXPECT_EQ(zelk::FacebookUser::fromFacebookDictionary({{"sex", "female"}})->gender, 1);
    EXPECT_FALSE(zelk::FacebookUser::fromFacebookDictionary({})->facebookId);
}

// Plays both the picture cache and the delegate. It never has an image ready: it notes the key
// asked for, keeps the callback and returns a null value, so the test decides when a load
// finishes. Only the latest callback is kept.
class Pictures final : public zelk::PictureSource, public zelk::FacebookUserDelegate {
public:
    virtual ~Pictures() = default;
    fnd::Value cachedImage(const std::string& id, const std::string&, Loaded loaded) override
    {
        mAsked.push_back(id);
        mLoaded = std::move(loaded);
        return fnd::Value();
    }
    fnd::Value defaultPicture() override { return fnd::Value("default"); }
    void facebookUserDidChangePicture(zelk::FacebookUser&) override { ++miTold; }

    std::vector<std::string> mAsked;
    Loaded mLoaded;
    int miTold = 0;
};

TEST(SocialRecordsTest, FacebookPicturesComeFromTheCacheOrTheDefault)
{
    Pictures pictures;
    auto user = zelk::FacebookUser::fromFacebookDictionary({{"pic_square", "https://p.example/1.jpg"}});
    EXPECT_EQ(user->picture(&pictures), fnd::Value("default"));
    user->loadPictureWithDelegate(&pictures, pictures);
    // The cache is asked for the address with "_thumb" added, not for the bare one.
    ASSERT_EQ(pictures.mAsked, std::vector<std::string>{"https://p.example/1.jpg_thumb"});
    EXPECT_EQ(pictures.miTold, 0) << "no image came back yet";
    // Finishes the load by hand; the image is taken from the "image" entry, stored in the record,
    // and only then is the delegate told.
    pictures.mLoaded({{"image", "jpeg"}});
    EXPECT_EQ(pictures.miTold, 1);
    EXPECT_EQ(user->picture(&pictures), fnd::Value("jpeg"));
    user->loadPictureWithDelegate(&pictures, pictures);
    EXPECT_EQ(pictures.miTold, 2) << "a stored image is told at once";

    // With no picture address there is nothing to wait for, so the delegate is told during the
    // call itself and the count goes from 2 to 3.
    auto noSquare = std::make_shared<zelk::FacebookUser>();
    noSquare->loadPictureWithDelegate(&pictures, pictures);
    EXPECT_EQ(pictures.miTold, 3);
    // No source is passed, so the default has to be the one the load above stored in the record.
    EXPECT_EQ(noSquare->picture(nullptr), fnd::Value("default"));

    // A load that ends after the record went away changes nothing.
    auto gone = zelk::FacebookUser::fromFacebookDictionary({{"pic_square", "x"}});
    gone->loadPictureWithDelegate(nullptr, pictures);
    gone.reset();
    // No check follows: the step passes when the callback runs to its end without the record it
    // was made for.
    pictures.mLoaded({{"image", "late"}});
}

TEST(SocialRecordsTest, AchievementIdsFollowTheUriPrefix)
{
    struct Case {
        OptionalText uri;
        OptionalText id;
    };
    // The id is whatever follows the first 18 characters, the length of "/achievementtypes/". That
    // text is not compared: 18 letters "u" give an empty id, 17 give none because the text is too
    // short, and "/achievementtypes/42" gives "42".
    const Case cases[] = {{std::nullopt, std::nullopt},
                          {std::string(17, 'u'), std::nullopt},
                          {std::string(18, 'u'), std::string()},
                          {"/achievementtypes/42", "42"}};
    for (const Case& c : cases) {
        fnd::Dictionary map{{"achievementTypeCode", "LAPS"}, {"description", "Ten laps"}};
        if (c.uri)
            map.set("achievementTypeURI", *c.uri);
        auto achievement = zelk::SocialAchievement::fromDictionary(map);
        EXPECT_EQ(achievement->achievementId, c.id) << c.uri.value_or("(none)");
        EXPECT_EQ(achievement->displayDescription, OptionalText("Ten laps"));
        EXPECT_EQ(achievement->count, 0);
        EXPECT_FALSE(achievement->userHasAchievement);
    }
}

TEST(SocialRecordsTest, SignUpRecordsReadBackEqualWithTheirNumbersAsDecimalText)
{
    auto message = std::make_shared<zelk::RegistrationMessage>();
    // The smallest 32-bit number, written as a subtraction because 2147483648 by itself does not
    // fit in an int.
    message->m_messageId = -2147483647 - 1;
    message->m_title = "Welcome";
    // Markup and a two-byte UTF-8 character, which have to come back byte for byte.
    message->m_message = "<b>Hello</b> \xc3\xa9";
    message->m_URL = "https://example.com/terms";
    message->m_type = 11;
    auto back = RoundTrip(message);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(*message));
    EXPECT_EQ(back->m_messageId, -2147483647 - 1);

    auto field = std::make_shared<zelk::OptionalRegistrationField>();
    field->m_fieldId = 7;
    field->m_fieldType = 2;
    field->m_label = "Mobile";
    field->m_textMsg = "We text you a code";
    field->m_position = -3;
    field->m_screenType = 2147483647;
    auto fieldBack = RoundTrip(field);
    ASSERT_TRUE(fieldBack);
    EXPECT_TRUE(fieldBack->isEqual(*field));
    // fieldBack is a separate object, so changing the original after the round trip makes exactly
    // one field differ.
    field->m_position = 4;
    EXPECT_FALSE(fieldBack->isEqual(*field)) << "one field differing makes them differ";

    // The numbers travel as their decimal text under the field names.
    fnd::KeyedEncoder coder;
    message->encodeWithCoder(coder);
    EXPECT_EQ(coder.fields()["m_messageId"], fnd::Value("-2147483648"));
    EXPECT_EQ(coder.fields()["m_type"], fnd::Value("11"));
    EXPECT_EQ(coder.fields()["m_URL"], fnd::Value("https://example.com/terms"));
    fnd::KeyedEncoder fieldCoder;
    // Encodes the decoded record, not the original, so the texts checked here have been through
    // the archive once already.
    fieldBack->encodeWithCoder(fieldCoder);
    EXPECT_EQ(fieldCoder.fields()["m_screenType"], fnd::Value("2147483647"));
    EXPECT_EQ(fieldCoder.fields()["m_label"], fnd::Value("Mobile"));
}

TEST(SocialRecordsTest, SignUpRecordsKeepMissingTextsAndReadAbsentNumbersAsZero)
{
    auto empty = std::make_shared<zelk::OptionalRegistrationField>();
    auto back = RoundTrip(empty);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(*empty));
    // A missing label stays null and is not turned into an empty text.
    EXPECT_TRUE(back->m_label.isNull());

    // The number is read from the leading digits, so "12abc" gives 12 and is not refused; the
    // absent type reads as 0 and the absent message stays null.
    const fnd::Dictionary fields{{"m_messageId", "12abc"}, {"m_title", "t"}};
    zelk::RegistrationMessage read;
    ASSERT_TRUE(read.initWithCoder(fnd::KeyedDecoder(fields)));
    EXPECT_EQ(read.m_messageId, 12) << "the integer value of the text";
    EXPECT_EQ(read.m_type, 0);
    EXPECT_EQ(read.m_title, fnd::Value("t"));
    EXPECT_TRUE(read.m_message.isNull());
}

} // namespace
