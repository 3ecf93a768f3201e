#pragma once
// The SDK's record of a person of the social service, as the social module builds it from the
// user service's replies, the social cache stores and completes it, and the game and the social
// UI read it. Ids are decimal texts; the flags is_friend and is_app_user are 0 (not fetched yet),
// 1 (no) or 2 (yes); gender is 0 male, 1 female, 2 not given.
//
// The profile drives the names: setting it (also to none) sets gender, first and last name and
// mobile number to the profile's (gender 2 and no names without one), and both ways of copying
// set it after the names. Score, rank and leaderboard metadata are never archived.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Date.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/SequentialArchiver.h"
#include "fnd/Value.h"
#include "zelksocial/IdentityRecords.h"

namespace zelk {

// A game of the maker that a user owns, as the social cache completes a user's games with the
// promotion records.
class OwnedGame : public fnd::Object {
public:
    virtual int32_t sellId() const = 0;
    virtual int32_t productId() const = 0;
};

constexpr int32_t K_FLAG_NOT_FETCHED = 0;
constexpr int32_t K_FLAG_NO = 1;
constexpr int32_t K_FLAG_YES = 2;

class SocialUser : public fnd::Object {
public:
    // The form of a user map's "lastLogin" (read in UTC).
    static constexpr const char* K_LAST_LOGIN_FORMAT = "yyyy-MM-dd'T'HH':'mm'Z'";

    SocialUser() = default;
    // Takes every field of the other, score, rank and metadata included; the profile last.
    static std::shared_ptr<SocialUser> withSocialUser(const SocialUser& other);
    // A user from a user map of the social service. isFriend marks a friend (whose "facebookId"
    // and "lastHardwareId" are read); allowField ("email", "facebookId" or none) limits which of
    // "email" and a non-friend's "facebookId" are read.
    static std::shared_ptr<SocialUser> fromWexlaDictionary(const fnd::Dictionary& map, bool isFriend,
                                                           const std::optional<std::string>& allowField);

    // A new user with a copy of every field but the metadata; the games list is new, its records
    // shared; the profile (a copy) is set last.
    std::shared_ptr<SocialUser> copy() const;
    // The same copy made with copies of the given avatar and profile in place of this user's own.
    std::shared_ptr<SocialUser>
    copyWithRecords(const std::shared_ptr<IdentityAvatar>& withAvatar,
                    const std::shared_ptr<IdentityUserProfile>& withProfile) const;
    // Makes this user what copyWithRecords of the other would make, in place: the texts keep their
    // room, and the avatar and profile are filled in place where nobody else holds them.
    void refillWithRecords(const SocialUser& from, const std::shared_ptr<IdentityAvatar>& withAvatar,
                           const std::shared_ptr<IdentityUserProfile>& withProfile);

    std::string className() const override { return "SocialUser"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    // The archived fields in declaration order, the integers as 32-bit values. Reading takes
    // each field as stored; on a refusal (the decoder's error says why) the user is unchanged.
    void encodeWithCoder(fnd::SequentialEncoder& coder) const;
    bool initWithCoder(fnd::SequentialDecoder& coder);
    bool isEqual(const fnd::Object& other) const override;
    // One line for logs: display name, Haldrim id, Quorvex id, games owned, persona id.
    std::string description() const override;

    const std::shared_ptr<IdentityUserProfile>& profile() const { return mpProfile; }
    void setProfile(std::shared_ptr<IdentityUserProfile> profile);

    // Negative when this display name sorts first, regardless of case.
    int compareDisplayname(const SocialUser& other) const;
    bool isRealname() const { return first_name && last_name; }
    // Whether the field is present.
    bool isDisplaynameFetched() const { return displayname.has_value(); }
    bool isUsernameFetched() const { return username.has_value(); }
    bool isFirstNameFetched() const { return first_name.has_value(); }
    bool isLastNameFetched() const { return last_name.has_value(); }
    bool isEmailFetched() const { return email.has_value(); }
    bool isMobileNumberFetched() const { return mobileNumber.has_value(); }
    bool isVymobileUserIdFetched() const { return vymobileUserId.has_value(); }
    bool isQuorvexIdFetched() const { return quorvexId.has_value(); }
    bool isFacebookIdFetched() const { return facebookId.has_value(); }
    bool isLastHardwareIdFetched() const { return lastHardwareId.has_value(); }
    bool isBriselUserIdFetched() const { return briselUserId.has_value(); }
    bool isAvatarFetched() const { return avatar != nullptr; }
    bool isGamesOwnedFetched() const { return gamesOwned.has_value(); }
    bool isPersonaIdFetched() const { return personaId.has_value(); }
    bool isIsFriendFetched() const { return is_friend != K_FLAG_NOT_FETCHED; }
    bool isIsAppUserFetched() const { return is_app_user != K_FLAG_NOT_FETCHED; }
    // 0 when the games were never fetched, 2 when one of them has the id, else 1.
    int ownsSellId(int32_t sellId) const;
    int ownsProductId(int32_t productId) const;

    OptionalText displayname;
    OptionalText username;
    OptionalText first_name;
    OptionalText last_name;
    OptionalText vymobileUserId;
    OptionalText quorvexId = std::string();
    OptionalText lastHardwareId;
    OptionalText facebookId;
    OptionalText briselApplicationUserId;
    OptionalText briselUserId;
    OptionalText email;
    OptionalText mobileNumber;
    int32_t gender = IdentityUserProfile::K_GENDER_NOT_GIVEN;
    std::shared_ptr<IdentityAvatar> avatar;
    // Games of the maker (OwnedGame records once the cache completed them); none: never fetched.
    std::optional<fnd::Array> gamesOwned;
    int32_t is_app_user = K_FLAG_NOT_FETCHED;
    int32_t is_friend = K_FLAG_NOT_FETCHED;
    std::optional<fnd::Date> lastLogin;
    // Leaderboard values of the social id service; not archived.
    int32_t score = 0;
    int32_t rank = 0;
    OptionalText metaData;
    OptionalText personaId;

private:
    std::shared_ptr<IdentityUserProfile> mpProfile;
};

// The value under the key, or the default when the map is missing, the key is absent or its value
// is null.
fnd::Value getObject(const fnd::Dictionary* map, std::string_view key, const fnd::Value& fallback);

} // namespace zelk
