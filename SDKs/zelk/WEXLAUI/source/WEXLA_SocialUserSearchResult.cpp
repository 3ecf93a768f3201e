/*
 * Finds a user's picture and tells a delegate when it is there. A picture already held is
 * announced at once, one with an address is asked of the shared cache, and without an address the
 * default image is used. A late answer comes in through imageLoadingDone().
 */
#include "zelkui/WEXLA_SocialUserSearchResult.h"

namespace zelk {

namespace {

PictureCache*& sharedCacheSlot()
{
    static PictureCache* cache = nullptr;
    return cache;
}

} // namespace

void WEXLA_SocialUserSearchResult::setSharedPictureCache(PictureCache* cache)
{
    sharedCacheSlot() = cache;
}

PictureCache* WEXLA_SocialUserSearchResult::sharedPictureCache()
{
    return sharedCacheSlot();
}

uik::ImageRef WEXLA_SocialUserSearchResult::mPicture() const
{
    return mpPicture ? mpPicture : uik::Image::named(K_DEFAULT_PICTURE);
}

void WEXLA_SocialUserSearchResult::setMPicture(uik::ImageRef picture)
{
    mpPicture = std::move(picture);
    // Null is stored but not announced; until a picture comes, mPicture() returns the default
    // image.
    if (!mpPicture)
        return;
    if (std::shared_ptr<WEXLA_SocialUserSearchResultDelegate> delegate = mpPictureDelegate.lock())
        delegate->userDidChangePicture(*this);
}

void WEXLA_SocialUserSearchResult::loadSocialUserPicture()
{
    if (mpPicture) {
        if (std::shared_ptr<WEXLA_SocialUserSearchResultDelegate> delegate = mpPictureDelegate.lock())
            delegate->userDidChangePicture(*this);
        return;
    }
    if (mPictureUrl) {
        PictureCache* cache = sharedPictureCache();
        // The waiter is passed weakly, so a pending load doesn't keep this result alive.
        if (cache)
            setMPicture(cache->cachedImageWithId(*mPictureUrl + "_thumb", *mPictureUrl,
                                                 std::weak_ptr<PictureWaiter>(shared_from_this())));
        return;
    }
    setMPicture(uik::Image::named(K_DEFAULT_PICTURE));
}

void WEXLA_SocialUserSearchResult::imageLoadingDone(const fnd::Dictionary& answer)
{
    setMPicture(pictureOf(answer));
}

} // namespace zelk
