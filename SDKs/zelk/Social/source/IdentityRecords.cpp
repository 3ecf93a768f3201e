/*
 * Gives the avatar, gallery and user profile records their archive form and their comparison, and
 * builds user profiles from server replies. A profile starts blank or from a reply, and the encode
 * and decode methods then carry it through a keyed archive, where the key strings are the contract
 * between the two. A registration function at the end makes these classes, and other social
 * records, known to a class registry.
 */
#include "zelksocial/IdentityRecords.h"

#include "fnd/Conversions.h"
#include "RecordLists.h"
#include "zelksocial/NewsFeed.h"
#include "zelksocial/OptionalRegistrationField.h"
#include "zelksocial/RegistrationMessage.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

OptionalText textOf(const fnd::Value& value)
{
    // Keeps "absent" apart from "empty": null gives no value, while an empty string stays a
    // present, empty text. Numbers become text, so an id sent as the number 123 can be held like
    // one sent as a string; other kinds of value fall back to their description.
    if (value.isNull())
        return std::nullopt;
    if (const std::string* text = value.asString())
        return *text;
    return value.isNumber() ? fnd::stringValue(value) : fnd::describe(value);
}

void IdentityAvatar::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    // Each key and its kind must match the line in initWithCoder that reads it. Renaming a member
    // is harmless, but renaming a key loses that value in archives already written.
    coder.encode("avatarId", avatarId);
    coder.encode("order", order);
    coder.encodeText("imageUrl", imageUrl);
    coder.encodeText("imageUrlMedium", imageUrlMedium);
    coder.encodeText("imageUrlLarge", imageUrlLarge);
    coder.encode("isRecent", isRecent);
    coder.encodeText("statusName", statusName);
    coder.encode("statusId", statusId);
    coder.encodeText("typeName", typeName);
    coder.encode("typeId", typeId);
    coder.encode("galleryId", galleryId);
    coder.encodeText("galleryName", galleryName);
}

bool IdentityAvatar::initWithCoder(const fnd::KeyedDecoder& coder)
{
    avatarId = coder.decodeInt("avatarId");
    order = coder.decodeInt("order");
    imageUrl = coder.decodeOptionalString("imageUrl");
    imageUrlMedium = coder.decodeOptionalString("imageUrlMedium");
    imageUrlLarge = coder.decodeOptionalString("imageUrlLarge");
    isRecent = coder.decodeBool("isRecent");
    statusName = coder.decodeOptionalString("statusName");
    statusId = coder.decodeInt("statusId");
    typeName = coder.decodeOptionalString("typeName");
    typeId = coder.decodeInt("typeId");
    galleryId = coder.decodeInt("galleryId");
    galleryName = coder.decodeOptionalString("galleryName");
    // No key is checked for, so decoding reports success whatever the archive contains.
    return true;
}

bool IdentityAvatar::isEqual(const fnd::Object& other) const
{
    const auto* o = dynamic_cast<const IdentityAvatar*>(&other);
    // The cast gives null for an object of another class, which makes the records unequal before
    // any field is read. A new field must be added here as well as to both coder methods.
    return o && avatarId == o->avatarId && order == o->order && imageUrl == o->imageUrl &&
           imageUrlMedium == o->imageUrlMedium && imageUrlLarge == o->imageUrlLarge &&
           isRecent == o->isRecent && statusName == o->statusName && statusId == o->statusId &&
           typeName == o->typeName && typeId == o->typeId && galleryId == o->galleryId &&
           galleryName == o->galleryName;
}

void IdentityAvatarGallery::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encode("galleryId", galleryId);
    coder.encodeText("galleryName", galleryName);
    coder.encodeText("galleryText", galleryText);
    coder.encodeText("statusName", statusName);
    coder.encode("statusId", statusId);
    // An unset time writes no key at all, so a missing key stands for "no time known".
    if (lastUpdateTime)
        coder.encode("lastUpdateTime", *lastUpdateTime);
    encodeRecordList(coder, "avatars", avatars);
}

bool IdentityAvatarGallery::initWithCoder(const fnd::KeyedDecoder& coder)
{
    galleryId = coder.decodeInt("galleryId");
    galleryName = coder.decodeOptionalString("galleryName");
    galleryText = coder.decodeOptionalString("galleryText");
    statusName = coder.decodeOptionalString("statusName");
    statusId = coder.decodeInt("statusId");
    const fnd::Date* date = coder.decode("lastUpdateTime").asDate();
    lastUpdateTime = date ? std::optional<fnd::Date>(*date) : std::nullopt;
    avatars = decodeRecordList<IdentityAvatar>(coder, "avatars");
    return true;
}

bool IdentityAvatarGallery::isEqual(const fnd::Object& other) const
{
    const auto* o = dynamic_cast<const IdentityAvatarGallery*>(&other);
    // The plain fields are compared first, so the avatar lists are walked only when the rest
    // agrees.
    if (!o || galleryId != o->galleryId || galleryName != o->galleryName || galleryText != o->galleryText ||
        statusName != o->statusName || statusId != o->statusId || lastUpdateTime != o->lastUpdateTime)
        return false;
    return equalRecordLists(avatars, o->avatars);
}

std::shared_ptr<IdentityUserProfile> IdentityUserProfile::blankWithQuorvexId(const OptionalText& quorvexId)
{
    auto profile = std::make_shared<IdentityUserProfile>();
    profile->quorvexId = quorvexId;
    // The names and the number are present but empty, unlike in a default profile or a reply
    // without them, where they are not set here. The remaining fields keep their defaults.
    profile->first_name = "";
    profile->last_name = "";
    profile->mobileNumber = "";
    return profile;
}

std::shared_ptr<IdentityUserProfile> IdentityUserProfile::fromServerResponse(const fnd::Value& reply)
{
    auto profile = std::make_shared<IdentityUserProfile>();
    const fnd::Dictionary* r = reply.asDictionary();
    // A reply that is no dictionary gives a default profile and not a null pointer. In that case
    // the id text for a missing "uid" is not filled in either.
    if (!r)
        return profile;
    // The id is written as text even when absent, as the platform writes its nil marker.
    profile->vymobileUserId = textOf((*r)["uid"]).value_or(K_MISSING_UID_TEXT);
    profile->quorvexId = textOf((*r)["quorvexId"]);
    const OptionalText gender = textOf((*r)["gender"]);
    // The match is exact and case-sensitive: "MALE" and "FEMALE" are recognised, while "male",
    // other text or a missing value gives K_GENDER_NOT_GIVEN.
    profile->gender = gender == "MALE"     ? K_GENDER_MALE
                      : gender == "FEMALE" ? K_GENDER_FEMALE
                                           : K_GENDER_NOT_GIVEN;
    profile->first_name = textOf((*r)["firstName"]);
    profile->last_name = textOf((*r)["lastName"]);
    profile->mobileNumber = textOf((*r)["mobileNumber"]);
    // The switch is reduced to two states: 1 or more turns the real name on, while 0 and negative
    // numbers turn it off.
    profile->useRealnameAsDisplayname =
        fnd::intValue((*r)["displayNameSwitch"]) <= 0 ? K_REALNAME_OFF : K_REALNAME_ON;
    return profile;
}

void IdentityUserProfile::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeText("vymobileUserId", vymobileUserId);
    coder.encodeText("quorvexId", quorvexId);
    coder.encode("gender", gender);
    // The archive's name keys are lower case, unlike the reply's "firstName" and "lastName".
    coder.encodeText("firstname", first_name);
    coder.encodeText("lastname", last_name);
    coder.encodeText("mobileNumber", mobileNumber);
    coder.encode("useRealnameAsDisplayname", useRealnameAsDisplayname);
}

bool IdentityUserProfile::initWithCoder(const fnd::KeyedDecoder& coder)
{
    vymobileUserId = coder.decodeOptionalString("vymobileUserId");
    quorvexId = coder.decodeOptionalString("quorvexId");
    gender = coder.decodeInt("gender");
    // Reads the lower-case keys that encodeWithCoder writes; using the reply's spelling here would
    // lose both names.
    first_name = coder.decodeOptionalString("firstname");
    last_name = coder.decodeOptionalString("lastname");
    mobileNumber = coder.decodeOptionalString("mobileNumber");
    useRealnameAsDisplayname = coder.decodeInt("useRealnameAsDisplayname");
    return true;
}

bool IdentityUserProfile::isEqual(const fnd::Object& other) const
{
    const auto* o = dynamic_cast<const IdentityUserProfile*>(&other);
    // Compares the same seven fields that are archived, with an unset text differing from an empty
    // one.
    return o && vymobileUserId == o->vymobileUserId && quorvexId == o->quorvexId && gender == o->gender &&
           first_name == o->first_name && last_name == o->last_name && mobileNumber == o->mobileNumber &&
           useRealnameAsDisplayname == o->useRealnameAsDisplayname;
}

void registerSocialRecordClasses(fnd::ClassRegistry& registry)
{
    // The list covers more than the records implemented above: news feed, user and registration
    // classes are included. A new record class has to be added for this function to register it.
    registry.registerClass<IdentityAvatar>();
    registry.registerClass<IdentityAvatarGallery>();
    registry.registerClass<IdentityUserProfile>();
    registry.registerClass<NewsFeed>();
    registry.registerClass<NewsFeed_Content>();
    registry.registerClass<NewsFeed_ActionLink>();
    registry.registerClass<SocialUser>();
    registry.registerClass<RegistrationMessage>();
    registry.registerClass<OptionalRegistrationField>();
}

} // namespace zelk
