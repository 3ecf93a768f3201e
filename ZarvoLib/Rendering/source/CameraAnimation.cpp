#include "ZarvoLibRendering/CameraAnimation.h"

#include "ZarvoLibView/View.h"

namespace ZarvoLib {

void CameraAnimation::Update()
{
    if (!mbPlaying)
        return;
    mfTime += View::GetGameTimestep();
    if (mfTime >= GetDuration()) {
        mfTime = GetDuration();
        mbPlaying = false;
    }
}

} // namespace ZarvoLib
