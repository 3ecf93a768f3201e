#pragma once
// One person found by a friend search: a Facebook friend, a Google or address-book contact, or a
// user of the service found by name or e-mail. The data manager fills it from the search answers;
// the friends screen shows it in an add or invite cell and hands it back to add or invite the
// person. Its thumbnail comes from the shared picture cache, by the id "<picture address>_thumb".
//
// Friend status (mFriendStatus): 0 a user of the service who is not the player's friend, 1 not a
// user of the service, 2 friend request pending, 3 already a friend, 4 the player's own entry.
//
// The delegate (the cell showing the record) is held weakly: the cell holds the record, and a
// strong reference back would keep both alive for ever. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "fnd/Value.h"
#include "uik/Image.h"
#include "zelkpromo/PictureCache.h"
#include "zelksocial/IdentityRecords.h"

namespace zelk {

class WEXLA_SocialUserSearchResult;

class WEXLA_SocialUserSearchResultDelegate {
public:
    virtual ~WEXLA_SocialUserSearchResultDelegate() = default;
    virtual void userDidChangePicture(WEXLA_SocialUserSearchResult& result) = 0;
};

class WEXLA_SocialUserSearchResult : public fnd::Object,
                                     public PictureWaiter,
                                     public std::enable_shared_from_this<WEXLA_SocialUserSearchResult> {
public:
    static constexpr int32_t K_STATUS_NOT_FRIEND = 0;
    static constexpr int32_t K_STATUS_NOT_USER = 1;
    static constexpr int32_t K_STATUS_PENDING = 2;
    static constexpr int32_t K_STATUS_FRIEND = 3;
    static constexpr int32_t K_STATUS_SELF = 4;
    static constexpr const char* K_DEFAULT_PICTURE = "default_avatar_40x40.png";

    // The picture cache the records load from; null (the default): none, so a record with an
    // address keeps the default picture.
    static void setSharedPictureCache(PictureCache* cache);
    // The cache set there (the table cells load from it as well), or null.
    static PictureCache* sharedPictureCache();

    std::string className() const override { return "WEXLA_SocialUserSearchResult"; }

    // The held picture, or the default picture while none is held.
    uik::ImageRef mPicture() const;
    // Keeps the picture; a picture (not null) is told to the delegate.
    void setMPicture(uik::ImageRef picture);
    void setPictureDelegate(std::weak_ptr<WEXLA_SocialUserSearchResultDelegate> delegate)
    {
        mpPictureDelegate = std::move(delegate);
    }
    std::shared_ptr<WEXLA_SocialUserSearchResultDelegate> pictureDelegate() const
    {
        return mpPictureDelegate.lock();
    }

    // A held picture is told to the delegate again; otherwise the picture of the address from the
    // cache (at once when its file is there, later through imageLoadingDone), or the default
    // picture without an address.
    void loadSocialUserPicture();
    void imageLoadingDone(const fnd::Dictionary& answer);
    void pictureReady(const fnd::Dictionary& answer) override { imageLoadingDone(answer); }

    OptionalText mDisplayName;
    int32_t mFriendStatus = K_STATUS_NOT_FRIEND;
    OptionalText mPictureUrl;
    OptionalText mEmail;
    OptionalText mMobileNo;
    OptionalText mQuorvexId;
    OptionalText mVyMobileId;
    OptionalText mFacebookId;
    OptionalText mGmailId;
    OptionalText mTwitterId;

private:
    uik::ImageRef mpPicture;
    std::weak_ptr<WEXLA_SocialUserSearchResultDelegate> mpPictureDelegate;
};

} // namespace zelk
