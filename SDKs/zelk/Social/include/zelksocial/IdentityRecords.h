#pragma once
// The small value records of the social service that travel between the social module, the
// social cache and the social UI: avatars and avatar galleries (from the avatar service's XML),
// the e-mail opt-in status, invitations and the editable user profile.
//
// Missing texts are empty optionals ("nil"); numbers start at 0 unless a field says otherwise.
// The keys each record writes to a keyed archive are part of the social cache's file format.
// Records are shared through fnd::Value (ObjectRef); copy() gives an independent record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Date.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"

namespace zelk {

class SocialUser;

using OptionalText = std::optional<std::string>;

// One avatar image set.
class IdentityAvatar : public fnd::Object {
public:
    std::string className() const override { return "IdentityAvatar"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    bool isEqual(const fnd::Object& other) const override;
    std::shared_ptr<IdentityAvatar> copy() const { return std::make_shared<IdentityAvatar>(*this); }

    int32_t avatarId = 0;
    int32_t order = 0;
    // Small, medium and large image addresses.
    OptionalText imageUrl;
    OptionalText imageUrlMedium;
    OptionalText imageUrlLarge;
    bool isRecent = false;
    OptionalText statusName;
    int32_t statusId = 0;
    OptionalText typeName;
    int32_t typeId = 0;
    int32_t galleryId = 0;
    OptionalText galleryName;
};

// One avatar gallery.
class IdentityAvatarGallery : public fnd::Object {
public:
    // How the avatar service writes a gallery's update time.
    static constexpr const char* K_TIME_FORMAT = "EEE MMM d HH:mm:ss zzz yyyy";

    std::string className() const override { return "IdentityAvatarGallery"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    bool isEqual(const fnd::Object& other) const override;

    int32_t galleryId = 0;
    OptionalText galleryName;
    OptionalText galleryText;
    OptionalText statusName;
    int32_t statusId = 0;
    std::optional<fnd::Date> lastUpdateTime;
    // Filled by the gallery requests; empty until then.
    std::vector<std::shared_ptr<IdentityAvatar>> avatars;
};

// Who may see the user's e-mail address and whether others may find the user by it. Not archived.
class IdentityEmailOptInStatus : public fnd::Object {
public:
    // The relation values results use: everyone, no one.
    static constexpr int32_t K_RELATION_EVERYONE = 4;
    static constexpr int32_t K_RELATION_NO_ONE = 1;

    std::string className() const override { return "IdentityEmailOptInStatus"; }

    bool discoverableByEmail = false;
    int32_t visibility = 0;
};

// An invitation between the signed-in user and another, who is held with at least the Quorvex id.
// The two kinds mark the direction. Not archived.
class IdentityInvite : public fnd::Object {
public:
    std::string className() const override { return "IdentityInvite"; }
    std::shared_ptr<SocialUser> user;
};
class IdentitySentInvite : public IdentityInvite {
public:
    std::string className() const override { return "IdentitySentInvite"; }
};
class IdentityReceivedInvite : public IdentityInvite {
public:
    std::string className() const override { return "IdentityReceivedInvite"; }
};

// The editable part of a user's profile.
class IdentityUserProfile : public fnd::Object {
public:
    // Gender codes; names shown as the real name (the display-name switch).
    static constexpr int32_t K_GENDER_MALE = 0;
    static constexpr int32_t K_GENDER_FEMALE = 1;
    static constexpr int32_t K_GENDER_NOT_GIVEN = 2;
    static constexpr int32_t K_REALNAME_NOT_SET = 0;
    static constexpr int32_t K_REALNAME_OFF = 1;
    static constexpr int32_t K_REALNAME_ON = 2;
    // What vymobileUserId holds when a profile reply carries no "uid".
    static constexpr const char* K_MISSING_UID_TEXT = "(null)";

    // A profile of a user without a stored one: the id, empty names and number, gender not given.
    static std::shared_ptr<IdentityUserProfile> blankWithQuorvexId(const OptionalText& quorvexId);
    // The profile of a user-profile reply ("uid", "quorvexId", "gender" "MALE" or "FEMALE",
    // "firstName", "lastName", "mobileNumber", "displayNameSwitch"); a null reply gives a new
    // profile.
    static std::shared_ptr<IdentityUserProfile> fromServerResponse(const fnd::Value& reply);

    std::string className() const override { return "IdentityUserProfile"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    bool isEqual(const fnd::Object& other) const override;
    std::shared_ptr<IdentityUserProfile> copy() const { return std::make_shared<IdentityUserProfile>(*this); }

    OptionalText vymobileUserId;
    OptionalText quorvexId;
    int32_t gender = K_GENDER_NOT_GIVEN;
    OptionalText first_name;
    OptionalText last_name;
    OptionalText mobileNumber;
    int32_t useRealnameAsDisplayname = K_REALNAME_NOT_SET;
};

// A value's text: the text itself, a number's decimal text; nothing for null. Dictionaries,
// arrays and records give their "%@" text.
OptionalText textOf(const fnd::Value& value);

// Registers every archived record of the social service (identity, news feed, user and sign-up
// records).
void registerSocialRecordClasses(fnd::ClassRegistry& registry);

} // namespace zelk
