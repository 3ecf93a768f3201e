// What the view forwards to the in-game screen above it, through the query that screen gives.
#include "ZarvoLibView/IPlayScreen.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

const IPlayScreen* View::SetPlayScreen(const IPlayScreen* screen)
{
    const IPlayScreen* replaced = mpPlayScreen;
    mpPlayScreen = screen;
    return replaced;
}

void View::RequestPause()
{
    if (mpPlayScreen != nullptr)
        mpPlayScreen->RequestPause();
}

void View::ResetSyncPulse()
{
    if (mpPlayScreen != nullptr)
        mpPlayScreen->ResetSyncPulse();
}

} // namespace ZarvoLib
