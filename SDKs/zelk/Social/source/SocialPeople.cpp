/*
 * Builds the records of Facebook users and achievements from parsed dictionaries and brings a
 * user's picture to its delegate. A load stores the delegate first, then reports a picture already
 * held, asks the source for the user's own, or falls back to the default. The picture held by the
 * user is the state these paths share, and setPicture is where a new one is stored and announced.
 */
#include "zelksocial/SocialPeople.h"

#include "fnd/Conversions.h"

namespace zelk {

std::shared_ptr<FacebookUser> FacebookUser::fromFacebookDictionary(const fnd::Dictionary& map)
{
    auto user = std::make_shared<FacebookUser>();
    auto text = [&map](const char* key) { return textOf(map[key]); };
    user->first_name = text("first_name");
    user->last_name = text("last_name");
    user->full_name = text("name");
    user->pic_square = text("pic_square");
    user->is_app_user = fnd::intValue(map["is_app_user"]);
    user->facebookId = textOf(map["uid"]);
    // Any text but "male" and "female", a missing one included, gives K_GENDER_NOT_GIVEN.
    const OptionalText sex = text("sex");
    user->gender = sex == "male"     ? IdentityUserProfile::K_GENDER_MALE
                   : sex == "female" ? IdentityUserProfile::K_GENDER_FEMALE
                                     : IdentityUserProfile::K_GENDER_NOT_GIVEN;
    return user;
}

// Copies the record without its pictureDelegate, so a picture set on the copy does not notify the
// original's delegate.
std::shared_ptr<FacebookUser> FacebookUser::withFacebookUser(const FacebookUser& other)
{
    auto user = std::make_shared<FacebookUser>();
    user->first_name = other.first_name;
    user->last_name = other.last_name;
    user->full_name = other.full_name;
    user->pic_square = other.pic_square;
    user->facebookId = other.facebookId;
    user->gender = other.gender;
    user->mPicture = other.mPicture;
    user->socialUser = other.socialUser;
    user->is_app_user = other.is_app_user;
    return user;
}

fnd::Value FacebookUser::picture(PictureSource* source) const
{
    if (!mPicture.isNull() || !source)
        return mPicture;
    return source->defaultPicture();
}

void FacebookUser::setPicture(const fnd::Value& image)
{
    // Stored before the notice, so the delegate can already read the new picture from the user. A
    // null image clears the picture silently.
    mPicture = image;
    if (!image.isNull() && pictureDelegate)
        pictureDelegate->facebookUserDidChangePicture(*this);
}

void FacebookUser::loadPictureWithDelegate(FacebookUserDelegate* delegate, PictureSource& source)
{
    pictureDelegate = delegate;
    if (!mPicture.isNull()) {
        if (pictureDelegate)
            pictureDelegate->facebookUserDidChangePicture(*this);
        return;
    }
    // The user must be owned by a shared_ptr, as both factories arrange; otherwise the weak
    // pointer is empty and the loaded image is dropped.
    if (pic_square) {
        // The record may be gone when the load ends: the callback holds it weakly.
        std::weak_ptr<FacebookUser> self = weak_from_this();
        mPicture =
            source.cachedImage(*pic_square + "_thumb", *pic_square, [self](const fnd::Dictionary& result) {
                if (auto user = self.lock())
                    user->setPicture(result["image"]);
            });
        return;
    }
    setPicture(source.defaultPicture());
}

std::shared_ptr<SocialAchievement> SocialAchievement::fromDictionary(const fnd::Dictionary& map)
{
    auto achievement = std::make_shared<SocialAchievement>();
    auto text = [&map](const char* key) { return textOf(map[key]); };
    achievement->achievementTypeCode = text("achievementTypeCode");
    achievement->displayDescription = text("description");
    achievement->achievementTypeURI = text("achievementTypeURI");
    // A URI shorter than the prefix leaves achievementId as it was made, as substr would throw;
    // one of exactly the prefix's length gives an empty id.
    if (achievement->achievementTypeURI && achievement->achievementTypeURI->size() >= K_URI_PREFIX_LENGTH)
        achievement->achievementId = achievement->achievementTypeURI->substr(K_URI_PREFIX_LENGTH);
    return achievement;
}

} // namespace zelk
