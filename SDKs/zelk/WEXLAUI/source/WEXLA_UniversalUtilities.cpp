/*
 * Answers from cached values that are filled on first use, with -1 and 0 marking those not yet
 * known. A new orientation does not refresh the size, so updateScreenSize has to follow
 * setOrientation.
 */
#include "WEXLA_UniversalUtilities.h"

#include "uik/Window.h"

namespace zelk {

WEXLA_UniversalUtilities& WEXLA_UniversalUtilities::sharedInstance()
{
    static WEXLA_UniversalUtilities instance;
    return instance;
}

int WEXLA_UniversalUtilities::getUserInterfaceIdiom()
{
    if (mDeviceUIIdiom == K_IDIOM_UNKNOWN)
        mDeviceUIIdiom = mIdiomSource ? mIdiomSource() : K_IDIOM_PHONE;
    return mDeviceUIIdiom;
}

bool WEXLA_UniversalUtilities::hasRetinaDisplay()
{
    if (mRetinaDisplay < 0)
        mRetinaDisplay = uik::Screen::main().scale() == 2.0 ? 1 : 0;
    return mRetinaDisplay == 1;
}

float WEXLA_UniversalUtilities::getScreenWidth()
{
    if (mScreenWidth == 0.0f)
        updateScreenSize();
    return mScreenWidth;
}

float WEXLA_UniversalUtilities::getScreenHeight()
{
    if (mScreenHeight == 0.0f)
        updateScreenSize();
    return mScreenHeight;
}

void WEXLA_UniversalUtilities::updateScreenSize()
{
    const uik::Size size = uik::Screen::main().bounds().size;
    const bool portrait = isPortrait();
    // Bounds of 320 by 480 stay so in orientation 1, but give width 480 and height 320 in
    // orientation 3. Both sides are stored together, so one call serves both getters.
    mScreenWidth = float(portrait ? size.width : size.height);
    mScreenHeight = float(portrait ? size.height : size.width);
}

void WEXLA_UniversalUtilities::reset()
{
    mIdiomSource = nullptr;
    mDeviceUIIdiom = K_IDIOM_UNKNOWN;
    mRetinaDisplay = -1;
    mScreenWidth = 0.0f;
    mScreenHeight = 0.0f;
    mInterfaceOrientation = 1;
}

} // namespace zelk
