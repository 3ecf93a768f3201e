/*
 * Ties a cell to at most one pending request of the shared picture cache. get wraps the cell's
 * answer function in a waiter and hands it to the cache, which calls back through pictureReady;
 * cancel withdraws the waiter.
 */
#include "zelkui/WEXLA_CellPictureLoad.h"

#include "zelkpromo/PictureCache.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"

namespace zelk {

namespace {

class CellWaiter : public PictureWaiter {
public:
    explicit CellWaiter(WEXLA_CellPictureLoad::Answer answer) : mAnswer(std::move(answer)) { }
    void pictureReady(const fnd::Dictionary& answer) override
    {
        // The answer may start another request of the same cell, which drops this waiter.
        WEXLA_CellPictureLoad::Answer call = mAnswer;
        if (call)
            call(answer);
    }

private:
    WEXLA_CellPictureLoad::Answer mAnswer;
};

} // namespace

void ShowPictureOrDefault(uik::ImageView* view, const fnd::Dictionary& answer)
{
    if (!view)
        return;
    uik::ImageRef image = pictureOf(answer);
    view->setImage(image ? image : uik::Image::named(K_CELL_DEFAULT_PICTURE));
}

void WEXLA_CellPictureLoad::get(const std::string& url, Answer answer)
{
    // Comes before the cache check, so the earlier request is dropped even when no new one starts.
    cancel();
    PictureCache* cache = WEXLA_SocialUserSearchResult::sharedPictureCache();
    // Without a cache the answer function is not called, so a caller sets its default picture
    // beforehand.
    if (!cache)
        return;
    mpWaiter = std::make_shared<CellWaiter>(std::move(answer));
    cache->getImage(mpWaiter, url);
}

void WEXLA_CellPictureLoad::cancel()
{
    if (!mpWaiter)
        return;
    // The cache gets the waiter's plain pointer, so the waiter is released only after this call.
    if (PictureCache* cache = WEXLA_SocialUserSearchResult::sharedPictureCache())
        cache->cancel(mpWaiter.get());
    mpWaiter.reset();
}

} // namespace zelk
