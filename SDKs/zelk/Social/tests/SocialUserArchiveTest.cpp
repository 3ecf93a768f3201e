// A user written to and read from a non-keyed archive: the fields in declaration order, the
// integers as 32-bit values, each field read as stored, and damaged archives refused.

#include <gtest/gtest.h>

#include "fnd/SequentialArchiver.h"
#include "zelksocial/SocialUser.h"

namespace {

using fnd::Bytes;
using fnd::Value;
using zelk::OptionalText;

const fnd::ClassRegistry& UserArchiveRegistry()
{
    static const fnd::ClassRegistry sRegistry = [] {
        fnd::ClassRegistry registry;
        zelk::registerSocialRecordClasses(registry);
        return registry;
    }();
    return sRegistry;
}

Bytes Archive(const zelk::SocialUser& user)
{
    fnd::SequentialEncoder coder;
    user.encodeWithCoder(coder);
    EXPECT_TRUE(coder.ok()) << coder.error();
    return coder.data();
}

// Every archived field set, the names, gender and mobile number unlike the profile's.
zelk::SocialUser FullUser()
{
    zelk::SocialUser user;
    auto profile = zelk::IdentityUserProfile::blankWithQuorvexId("9001");
    profile->first_name = "Profile";
    profile->gender = 0;
    user.setProfile(profile);
    user.displayname = "Ana L";
    user.username = "ana";
    user.first_name = "Ana";
    user.last_name = "Lee";
    user.vymobileUserId = "55";
    user.quorvexId = "9001";
    user.lastHardwareId = "77";
    user.facebookId = "1234";
    user.briselApplicationUserId = "56";
    user.briselUserId = "88";
    user.email = "ana@example.com";
    user.mobileNumber = "+100";
    user.gender = 1;
    user.avatar = std::make_shared<zelk::IdentityAvatar>();
    user.avatar->avatarId = 7;
    user.avatar->imageUrl = "https://a.example/s.png";
    user.gamesOwned = fnd::Array{Value("45"), Value("46")};
    user.is_app_user = zelk::K_FLAG_YES;
    user.is_friend = zelk::K_FLAG_NO;
    user.lastLogin = fnd::Date{1.6e9};
    user.personaId = "p1";
    return user;
}

TEST(SocialUserArchiveTest, EveryArchivedFieldComesBackAsStored)
{
    zelk::SocialUser user = FullUser();
    user.score = 50;
    user.rank = 3;
    user.metaData = "lap=3";
    const Bytes data = Archive(user);

    fnd::SequentialDecoder coder(data.data(), data.size(), UserArchiveRegistry());
    zelk::SocialUser back;
    ASSERT_TRUE(back.initWithCoder(coder)) << coder.error();
    EXPECT_TRUE(coder.atEnd());
    EXPECT_TRUE(back.isEqual(FullUser())) << "score, rank and metadata come back 0 and nil";
    EXPECT_EQ(back.first_name, OptionalText("Ana")) << "not the profile's name";
    EXPECT_EQ(back.gender, 1) << "not the profile's gender";
    ASSERT_TRUE(back.profile());
    EXPECT_EQ(back.profile()->first_name, OptionalText("Profile"));
}

TEST(SocialUserArchiveTest, ASmallUserHasItsByteLayout)
{
    zelk::SocialUser user;
    user.displayname = "Al";
    user.quorvexId = "7";
    user.gender = 1;
    user.is_app_user = zelk::K_FLAG_YES;
    user.is_friend = zelk::K_FLAG_NO;
    user.score = 9; // not archived
    const Bytes expected{
        1, 2, 0, 0, 0, 'A', 'l', // displayname
        0, 0, 0, 0, // username, first_name, last_name, vymobileUserId
        1, 1, 0, 0, 0, '7', // quorvexId
        0, 0, 0, 0, 0, 0, // lastHardwareId to mobileNumber
        2, 1, 0, 0, 0, // gender
        0, 0, 0, // avatar, profile, gamesOwned
        2, 2, 0, 0, 0, // is_app_user
        2, 1, 0, 0, 0, // is_friend
        0, 0, // lastLogin, personaId
    };
    EXPECT_EQ(Archive(user), expected);
}

TEST(SocialUserArchiveTest, EveryCutOfAUserIsRefusedAndChangesNothing)
{
    const Bytes data = Archive(FullUser());
    for (size_t size = 0; size < data.size(); ++size) {
        const Bytes cut(data.begin(), data.begin() + std::ptrdiff_t(size));
        fnd::SequentialDecoder coder(cut.data(), cut.size(), UserArchiveRegistry());
        zelk::SocialUser user;
        user.displayname = "kept";
        EXPECT_FALSE(user.initWithCoder(coder)) << "cut at " << size;
        EXPECT_FALSE(coder.error().empty());
        EXPECT_EQ(user.displayname, OptionalText("kept")) << "cut at " << size;
    }
}

// Twelve missing texts, gender 2, then the avatar, profile and games slots, the two flags and
// the last-login slot, then no persona id.
Bytes ArchiveWithValues(const Value& avatar, const Value& profile, const Value& games, const Value& login)
{
    fnd::SequentialEncoder coder;
    for (int i = 0; i < 12; ++i)
        coder.encodeText(std::nullopt);
    coder.encodeInt32(2);
    coder.encodeValue(avatar);
    coder.encodeValue(profile);
    coder.encodeValue(games);
    coder.encodeInt32(0);
    coder.encodeInt32(0);
    coder.encodeValue(login);
    coder.encodeText(std::nullopt);
    return coder.data();
}

TEST(SocialUserArchiveTest, ItemsOfTheWrongTypeAreRefused)
{
    const Value avatar(fnd::ObjectRef(std::make_shared<zelk::IdentityAvatar>()));
    const Value list(fnd::Array{});
    const Value date(fnd::Date{1.0});
    Bytes integerForText = Archive(zelk::SocialUser());
    integerForText[0] = 2;
    Bytes textForGender = ArchiveWithValues(Value(), Value(), Value(), Value());
    textForGender[12] = 1;
    struct Case {
        const char* name;
        Bytes data;
        const char* reason;
    };
    const Case cases[] = {
        {"an integer for the display name", integerForText, "an integer (type 2) where a text"},
        {"a text for the gender", textForGender, "a text (type 1) where an integer"},
        {"a text for the avatar", ArchiveWithValues(Value("x"), Value(), Value(), Value()), "avatar"},
        {"an avatar for the profile", ArchiveWithValues(Value(), avatar, Value(), Value()), "profile"},
        {"a date for the games", ArchiveWithValues(Value(), Value(), date, Value()), "games owned"},
        {"a list for the last login", ArchiveWithValues(Value(), Value(), Value(), list), "last login"},
    };
    for (const Case& c : cases) {
        fnd::SequentialDecoder coder(c.data.data(), c.data.size(), UserArchiveRegistry());
        zelk::SocialUser user;
        EXPECT_FALSE(user.initWithCoder(coder)) << c.name;
        EXPECT_NE(coder.error().find(c.reason), std::string::npos) << c.name << ": " << coder.error();
    }

    const Bytes nothingWrong = ArchiveWithValues(Value(), Value(), list, date);
    fnd::SequentialDecoder coder(nothingWrong.data(), nothingWrong.size(), UserArchiveRegistry());
    zelk::SocialUser user;
    EXPECT_TRUE(user.initWithCoder(coder)) << coder.error();
    EXPECT_EQ(user.gamesOwned, std::optional<fnd::Array>(fnd::Array{}));
    EXPECT_EQ(user.lastLogin, std::optional<fnd::Date>(fnd::Date{1.0}));
    EXPECT_FALSE(user.quorvexId) << "a missing text reads as nil";
}

} // namespace
