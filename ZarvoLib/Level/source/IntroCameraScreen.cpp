/*
 * Clears the camera's earlier pose before starting the move, so no previous view carries into it.
 */
#include "IntroCameraScreen.h"

#include "ZarvoLibLevel/WorldScreen.h"

namespace ZarvoLib {

void IntroCameraScreen::OnEnter()
{
    WorldScreen::mCamera.ResetToOriginalAngles();
    WorldScreen::mCamera.SnapCameraToLookAt(WorldScreen::GetStandardCameraLookAtPosition());
    WorldScreen::mCamera.PlayAnimation(K_ANIMATION);
}

} // namespace ZarvoLib
