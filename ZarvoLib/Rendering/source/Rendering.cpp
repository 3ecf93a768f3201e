#include "ZarvoLibRendering/Rendering.h"

namespace ZarvoLib {

Rendering::Vector3 Rendering::mLightDirection(1.0f, 1.0f, -2.0f);
Rendering::BoundingFrustum Rendering::mCameraFrustum(Matrix::getIdentity());
Rendering::Matrix Rendering::mLightsViewProjectionMatrix;
vystl::string Rendering::mTechnique;
vystl::vector<vystl::string> Rendering::mEffectNames = {"DrawModel", "DrawWater", "DrawSpecular",
                                                        "DrawIlluminance"};

} // namespace ZarvoLib
