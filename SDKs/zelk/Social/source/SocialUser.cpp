/*
 * Builds a social user from a server map, copies it, writes and reads it in two archive formats,
 * and compares it. The names, gender and mobile number exist twice, in the user and in its
 * profile, and setProfile() is what brings the user's side in line. Copying therefore ends with
 * setProfile(), while decoding sets the profile directly and keeps the archived values. A new
 * field has to be added to the copying, both encoders, both decoders and the comparison.
 */
#include "zelksocial/SocialUser.h"

#include <algorithm>
#include <cctype>

#include "fnd/Conversions.h"
#include "fnd/DateFormatter.h"

namespace zelk {

// A null map, a missing key and a stored null all lead to the fallback, so callers need not tell
// them apart.
fnd::Value getObject(const fnd::Dictionary* map, std::string_view key, const fnd::Value& fallback)
{
    if (!map)
        return fallback;
    const fnd::Value* value = map->find(key);
    return value && !value->isNull() ? *value : fallback;
}

namespace {

// The text under the key; none when absent or null (read in place, with no copy of the value).
OptionalText textIn(const fnd::Dictionary& map, std::string_view key)
{
    return textOf(map[key]);
}

// The member pointer picks which id of a game is compared, so one loop serves both lookups. No
// list means that the games were not fetched, which is a different answer from not owning the
// game; an empty list gives K_FLAG_NO. Entries that are not an OwnedGame are passed over.
int owns(const std::optional<fnd::Array>& games, int32_t id, int32_t (OwnedGame::*field)() const)
{
    if (!games)
        return K_FLAG_NOT_FETCHED;
    for (const fnd::Value& item : *games)
        if (auto game = item.asObjectOf<OwnedGame>(); game && ((*game).*field)() == id)
            return K_FLAG_YES;
    return K_FLAG_NO;
}

// Leaves out the avatar, the profile and the metadata, because the callers treat them differently:
// one shares them, the other copies the records and drops the metadata.
void copyFields(SocialUser& to, const SocialUser& from)
{
    to.displayname = from.displayname;
    to.username = from.username;
    to.first_name = from.first_name;
    to.last_name = from.last_name;
    to.vymobileUserId = from.vymobileUserId;
    to.quorvexId = from.quorvexId;
    to.lastHardwareId = from.lastHardwareId;
    to.facebookId = from.facebookId;
    to.briselApplicationUserId = from.briselApplicationUserId;
    to.briselUserId = from.briselUserId;
    to.email = from.email;
    to.mobileNumber = from.mobileNumber;
    to.gender = from.gender;
    to.gamesOwned = from.gamesOwned;
    to.is_app_user = from.is_app_user;
    to.is_friend = from.is_friend;
    to.lastLogin = from.lastLogin;
    to.score = from.score;
    to.rank = from.rank;
    to.personaId = from.personaId;
}

} // namespace

// Overwrites four fields of the user, and a null profile clears them too. Values set by hand
// before the call are lost, so it belongs after any copying of fields.
void SocialUser::setProfile(std::shared_ptr<IdentityUserProfile> profile)
{
    mpProfile = std::move(profile);
    gender = mpProfile ? mpProfile->gender : IdentityUserProfile::K_GENDER_NOT_GIVEN;
    first_name = mpProfile ? mpProfile->first_name : std::nullopt;
    last_name = mpProfile ? mpProfile->last_name : std::nullopt;
    mobileNumber = mpProfile ? mpProfile->mobileNumber : std::nullopt;
}

// A shallow copy: the avatar and the profile are the same objects as in the other user, so a
// change to one of them shows in both. Use copy() for records of its own.
std::shared_ptr<SocialUser> SocialUser::withSocialUser(const SocialUser& other)
{
    auto user = std::make_shared<SocialUser>();
    copyFields(*user, other);
    user->avatar = other.avatar;
    user->metaData = other.metaData;
    // Replaces the names, gender and mobile number just copied with those of the profile, or
    // clears them when there is none.
    user->setProfile(other.mpProfile);
    return user;
}

// The new user gets its own copies of the records and no metadata.
std::shared_ptr<SocialUser> SocialUser::copy() const
{
    return copyWithRecords(avatar, mpProfile);
}

std::shared_ptr<SocialUser>
SocialUser::copyWithRecords(const std::shared_ptr<IdentityAvatar>& withAvatar,
                            const std::shared_ptr<IdentityUserProfile>& withProfile) const
{
    auto user = std::make_shared<SocialUser>();
    // A new user holds no records yet, so each record given is copied afresh and none is shared
    // with the source.
    user->refillWithRecords(*this, withAvatar, withProfile);
    return user;
}

namespace {

// The copy of the record into the one kept, in place when nobody else holds the kept one.
template <class Record>
void socialUserRefillRecord(std::shared_ptr<Record>& kept, const std::shared_ptr<Record>& from)
{
    if (!from)
        kept.reset();
    else if (kept && kept.use_count() == 1 && kept != from)
        *kept = *from;
    else
        kept = from->copy();
}

} // namespace

void SocialUser::refillWithRecords(const SocialUser& from, const std::shared_ptr<IdentityAvatar>& withAvatar,
                                   const std::shared_ptr<IdentityUserProfile>& withProfile)
{
    // Runs first, since setProfile() at the end must have the last word on the names, gender and
    // mobile number.
    copyFields(*this, from);
    metaData.reset();
    socialUserRefillRecord(avatar, withAvatar);
    socialUserRefillRecord(mpProfile, withProfile);
    // The pointer is moved into the parameter and comes back into the same member, so the call
    // serves to refresh the fields taken from the profile.
    setProfile(std::move(mpProfile));
}

// A friend's Facebook and hardware ids are read in any case. For others the hardware id is left
// unset, and the email and Facebook id depend on the allowed field: none given allows both,
// "email" allows the email alone. The email follows that rule for friends too.
std::shared_ptr<SocialUser> SocialUser::fromWexlaDictionary(const fnd::Dictionary& map, bool isFriend,
                                                            const std::optional<std::string>& allowField)
{
    auto user = std::make_shared<SocialUser>();
    user->username = textIn(map, "username");
    user->displayname = user->username;
    // An empty display name counts as missing: a username of "sam" with a displayName of "" shows
    // as "sam".
    if (OptionalText shown = textIn(map, "displayName"); shown && !shown->empty())
        user->displayname = shown;
    // These three ids become an empty text when absent, not none, so code that tests them must
    // look for emptiness.
    user->vymobileUserId = textIn(map, "uid").value_or("");
    user->quorvexId = textIn(map, "quorvexId").value_or("");
    user->personaId = textIn(map, "personaId").value_or("");
    user->briselApplicationUserId = user->vymobileUserId;
    // Read as UTC, so the result does not shift with the time zone of the device. Without the key
    // the last login stays unset.
    if (OptionalText login = textIn(map, "lastLogin")) {
        const fnd::DateFormatter formatter(K_LAST_LOGIN_FORMAT, fnd::TimeZone::utc());
        user->lastLogin = formatter.dateFromString(*login);
    }
    if (!allowField || *allowField == "email")
        user->email = textIn(map, "email");
    user->gender = IdentityUserProfile::K_GENDER_NOT_GIVEN;
    // The map does not say whether the user has the app, so the flag is left as unknown, not as
    // no.
    user->is_app_user = K_FLAG_NOT_FETCHED;
    if (isFriend) {
        user->is_friend = K_FLAG_YES;
        user->facebookId = textIn(map, "facebookId");
        user->lastHardwareId = textIn(map, "lastHardwareId");
    } else {
        user->is_friend = K_FLAG_NO;
        if (!allowField || *allowField == "facebookId")
            user->facebookId = textIn(map, "facebookId");
    }
    // An empty Facebook id is turned into none, so a set one has text in it.
    if (user->facebookId && user->facebookId->empty())
        user->facebookId.reset();
    return user;
}

// Score, rank and metadata are not written. Optional records, games and dates are left out when
// absent.
void SocialUser::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeText("displayname", displayname);
    coder.encodeText("username", username);
    coder.encodeText("first_name", first_name);
    coder.encodeText("last_name", last_name);
    // This key differs from the name of the field, and the decoder reads the same one; changing it
    // on either side would lose the id from stored archives.
    coder.encodeText("vyUserId", vymobileUserId);
    coder.encodeText("quorvexId", quorvexId);
    coder.encodeText("lastHardwareId", lastHardwareId);
    coder.encodeText("facebookId", facebookId);
    coder.encodeText("briselApplicationUserId", briselApplicationUserId);
    coder.encodeText("briselUserId", briselUserId);
    coder.encodeText("email", email);
    coder.encodeText("mobileNumber", mobileNumber);
    coder.encode("gender", gender);
    if (avatar)
        coder.encode("avatar", fnd::ObjectRef(avatar));
    if (mpProfile)
        coder.encode("profile", fnd::ObjectRef(mpProfile));
    if (gamesOwned)
        coder.encode("gamesOwned", *gamesOwned);
    coder.encode("isAppUser", is_app_user);
    coder.encode("is_friend", is_friend);
    if (lastLogin)
        coder.encode("lastLogin", *lastLogin);
    coder.encodeText("personaId", personaId);
}

bool SocialUser::initWithCoder(const fnd::KeyedDecoder& coder)
{
    // Each field as stored: the names stay what was archived whatever the profile holds.
    displayname = coder.decodeOptionalString("displayname");
    username = coder.decodeOptionalString("username");
    first_name = coder.decodeOptionalString("first_name");
    last_name = coder.decodeOptionalString("last_name");
    vymobileUserId = coder.decodeOptionalString("vyUserId");
    quorvexId = coder.decodeOptionalString("quorvexId");
    lastHardwareId = coder.decodeOptionalString("lastHardwareId");
    facebookId = coder.decodeOptionalString("facebookId");
    briselApplicationUserId = coder.decodeOptionalString("briselApplicationUserId");
    briselUserId = coder.decodeOptionalString("briselUserId");
    email = coder.decodeOptionalString("email");
    mobileNumber = coder.decodeOptionalString("mobileNumber");
    gender = coder.decodeInt("gender");
    avatar = coder.decodeObject<IdentityAvatar>("avatar");
    // Assigned directly, because setProfile() would write the profile's values over the four
    // fields decoded above.
    mpProfile = coder.decodeObject<IdentityUserProfile>("profile");
    const fnd::Array* games = coder.decode("gamesOwned").asArray();
    gamesOwned = games ? std::optional<fnd::Array>(*games) : std::nullopt;
    is_app_user = coder.decodeInt("isAppUser");
    is_friend = coder.decodeInt("is_friend");
    const fnd::Date* login = coder.decode("lastLogin").asDate();
    lastLogin = login ? std::optional<fnd::Date>(*login) : std::nullopt;
    // Not part of the archive, so they are cleared in case this object held values from earlier
    // use.
    score = 0;
    rank = 0;
    metaData.reset();
    personaId = coder.decodeOptionalString("personaId");
    return true;
}

// This format has no keys: a value is known only by its place. The order here must match the
// sequential initWithCoder() exactly, and a new field has to go to the same place in both.
void SocialUser::encodeWithCoder(fnd::SequentialEncoder& coder) const
{
    coder.encodeText(displayname);
    coder.encodeText(username);
    coder.encodeText(first_name);
    coder.encodeText(last_name);
    coder.encodeText(vymobileUserId);
    coder.encodeText(quorvexId);
    coder.encodeText(lastHardwareId);
    coder.encodeText(facebookId);
    coder.encodeText(briselApplicationUserId);
    coder.encodeText(briselUserId);
    coder.encodeText(email);
    coder.encodeText(mobileNumber);
    coder.encodeInt32(gender);
    // An absent record is written as a null to hold its place. Leaving it out would make the
    // decoder take the next value for the avatar. The same goes for the profile, the games and the
    // last login.
    coder.encodeValue(avatar ? fnd::Value(fnd::ObjectRef(avatar)) : fnd::Value());
    coder.encodeValue(mpProfile ? fnd::Value(fnd::ObjectRef(mpProfile)) : fnd::Value());
    coder.encodeValue(gamesOwned ? fnd::Value(*gamesOwned) : fnd::Value());
    coder.encodeInt32(is_app_user);
    coder.encodeInt32(is_friend);
    coder.encodeValue(lastLogin ? fnd::Value(*lastLogin) : fnd::Value());
    coder.encodeText(personaId);
}

bool SocialUser::initWithCoder(fnd::SequentialDecoder& coder)
{
    // Read into a fresh user, so that a refused archive leaves this one as it was; each field as
    // stored, so the names stay what was archived whatever the profile holds.
    SocialUser read;
    read.displayname = coder.decodeText();
    read.username = coder.decodeText();
    read.first_name = coder.decodeText();
    read.last_name = coder.decodeText();
    read.vymobileUserId = coder.decodeText();
    read.quorvexId = coder.decodeText();
    read.lastHardwareId = coder.decodeText();
    read.facebookId = coder.decodeText();
    read.briselApplicationUserId = coder.decodeText();
    read.briselUserId = coder.decodeText();
    read.email = coder.decodeText();
    read.mobileNumber = coder.decodeText();
    read.gender = coder.decodeInt32();
    const fnd::Value avatarValue = coder.decodeValue();
    read.avatar = avatarValue.asObjectOf<IdentityAvatar>();
    // A null is an absent avatar and is accepted; a value of another type is refused. The later
    // checks draw the same line.
    if (!avatarValue.isNull() && !read.avatar)
        return coder.fail("the avatar is not an IdentityAvatar");
    const fnd::Value profileValue = coder.decodeValue();
    read.mpProfile = profileValue.asObjectOf<IdentityUserProfile>();
    if (!profileValue.isNull() && !read.mpProfile)
        return coder.fail("the profile is not an IdentityUserProfile");
    const fnd::Value gamesValue = coder.decodeValue();
    if (const fnd::Array* games = gamesValue.asArray())
        read.gamesOwned = *games;
    else if (!gamesValue.isNull())
        return coder.fail("the games owned are not a list");
    read.is_app_user = coder.decodeInt32();
    read.is_friend = coder.decodeInt32();
    const fnd::Value loginValue = coder.decodeValue();
    if (const fnd::Date* login = loginValue.asDate())
        read.lastLogin = *login;
    else if (!loginValue.isNull())
        return coder.fail("the last login is not a date");
    read.personaId = coder.decodeText();
    // Catches a failure in any of the plain text and number reads above, which are not checked one
    // by one. Only after this does the fresh user replace the current one.
    if (!coder.ok())
        return false;
    *this = std::move(read);
    return true;
}

// Compares the records by content, not by address, so a user and its copy() can be equal. Score
// and rank count although neither archive holds them, so a user with a score of 10 differs from
// the one read back from its archive.
bool SocialUser::isEqual(const fnd::Object& other) const
{
    // Null for an object of another type; the test of o comes first below, so nothing is read
    // through it.
    const auto* o = dynamic_cast<const SocialUser*>(&other);
    auto same = [](const auto& a, const auto& b) {
        // Two absent records are equal and one absent record is not. isEqual() is reached only
        // when both are there.
        return (a == nullptr) == (b == nullptr) && (!a || a->isEqual(*b));
    };
    return o && displayname == o->displayname && username == o->username && first_name == o->first_name &&
           last_name == o->last_name && vymobileUserId == o->vymobileUserId && quorvexId == o->quorvexId &&
           lastHardwareId == o->lastHardwareId && facebookId == o->facebookId &&
           briselApplicationUserId == o->briselApplicationUserId && briselUserId == o->briselUserId &&
           email == o->email && mobileNumber == o->mobileNumber && gender == o->gender &&
           same(avatar, o->avatar) && same(mpProfile, o->mpProfile) && gamesOwned == o->gamesOwned &&
           is_app_user == o->is_app_user && is_friend == o->is_friend && lastLogin == o->lastLogin &&
           score == o->score && rank == o->rank && metaData == o->metaData && personaId == o->personaId;
}

std::string SocialUser::description() const
{
    // An absent text prints as "(null)", which sets it apart from an empty one.
    auto text = [](const OptionalText& value) { return value.value_or("(null)"); };
    const std::string games = gamesOwned ? fnd::describe(fnd::Value(*gamesOwned)) : std::string("(null)");
    return "SocialUser displayname(" + text(displayname) + ") vyUserId(" + text(vymobileUserId) +
           ") quorvexId(" + text(quorvexId) + ") gamesOwned(" + games + ") personaId(" + text(personaId) +
           ")";
}

// Negative, zero or positive as in std::string::compare(), with case ignored: "Sam" and "sam" give
// 0. An absent name counts as empty and so comes before any other name.
int SocialUser::compareDisplayname(const SocialUser& other) const
{
    auto lower = [](const OptionalText& text) {
        std::string out = text.value_or("");
        // Taken as unsigned char because std::tolower() is undefined for negative values other
        // than EOF, which the bytes of non-ASCII text can be. The bytes are lowered one at a time,
        // so letters of several bytes are not folded as a whole.
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return out;
    };
    return lower(displayname).compare(lower(other.displayname));
}

// Answers yes, no or not fetched, so the result must be compared with the K_FLAG constants and not
// used as a bool.
int SocialUser::ownsSellId(int32_t sellId) const
{
    return owns(gamesOwned, sellId, &OwnedGame::sellId);
}

// The same three answers, matched on the product id in place of the sell id.
int SocialUser::ownsProductId(int32_t productId) const
{
    return owns(gamesOwned, productId, &OwnedGame::productId);
}

} // namespace zelk
