#pragma once
// People found through the social networks and achievements read from the social id service:
// a Facebook friend and a web-contacts entry, each linked to the matching SocialUser once known,
// and an achievement of a friend.
//
// A Facebook user's picture comes from the picture cache (PictureSource): asked by the id of the
// picture's address, it answers at once when it holds the image, else later through the callback.
// The record's observer is not owned: whoever sets it clears it before it goes away.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fnd/Value.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

class FacebookUser;

// Told when a Facebook user's picture changed.
class FacebookUserDelegate {
public:
    virtual void facebookUserDidChangePicture(FacebookUser& user) = 0;

protected:
    ~FacebookUserDelegate() = default;
};

// What a Facebook user's picture is asked of: the picture cache and the application's resources.
class PictureSource {
public:
    using Loaded = std::function<void(const fnd::Dictionary& result)>;
    // The image held under the id (null when none yet); a later load calls back with {"image"}.
    virtual fnd::Value cachedImage(const std::string& id, const std::string& url, Loaded loaded) = 0;
    // The application's image resource "defaultPic.png".
    virtual fnd::Value defaultPicture() = 0;

protected:
    ~PictureSource() = default;
};

class FacebookUser : public fnd::Object, public std::enable_shared_from_this<FacebookUser> {
public:
    // From a user map of the Facebook service ("first_name", "last_name", "name", "pic_square",
    // "is_app_user", "uid", "sex" "male" or "female").
    static std::shared_ptr<FacebookUser> fromFacebookDictionary(const fnd::Dictionary& map);
    // Every field of the other but its observer.
    static std::shared_ptr<FacebookUser> withFacebookUser(const FacebookUser& other);

    std::string className() const override { return "FacebookUser"; }

    // The stored image, else the source's default picture (null without a source).
    fnd::Value picture(PictureSource* source) const;
    // Replaces the image; an observer hears of a new image that is not null.
    void setPicture(const fnd::Value& image);
    // Remembers the observer, then gives it the stored image, or asks the source for the picture
    // of pic_square (id: pic_square + "_thumb"), or takes the default picture.
    void loadPictureWithDelegate(FacebookUserDelegate* delegate, PictureSource& source);

    OptionalText first_name;
    OptionalText last_name;
    OptionalText full_name;
    OptionalText pic_square;
    OptionalText facebookId;
    int32_t gender = IdentityUserProfile::K_GENDER_NOT_GIVEN;
    std::shared_ptr<SocialUser> socialUser;
    int32_t is_app_user = 0;
    FacebookUserDelegate* pictureDelegate = nullptr;

private:
    fnd::Value mPicture;
};

// A person of the user's web contacts; filled by the contacts agent.
class GoogleUser : public fnd::Object {
public:
    std::string className() const override { return "GoogleUser"; }

    OptionalText title;
    OptionalText email;
    OptionalText mobileNumber;
    OptionalText profileIcon;
    int32_t gender = 0;
    std::shared_ptr<SocialUser> socialUser;
    int32_t is_app_user = 0;
};

class SocialAchievement : public fnd::Object {
public:
    // How many leading characters of the type's URI come before the achievement's id.
    static constexpr size_t K_URI_PREFIX_LENGTH = 18;

    // From an achievement map ("achievementTypeCode", "description", "achievementTypeURI").
    static std::shared_ptr<SocialAchievement> fromDictionary(const fnd::Dictionary& map);

    std::string className() const override { return "SocialAchievement"; }

    OptionalText achievementTypeCode;
    OptionalText displayDescription;
    OptionalText achievementTypeURI;
    // The URI past its prefix; none when the URI is missing or shorter than the prefix.
    OptionalText achievementId;
    int32_t count = 0;
    bool userHasAchievement = false;
};

} // namespace zelk
