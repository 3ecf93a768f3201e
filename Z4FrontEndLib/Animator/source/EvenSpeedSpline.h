#pragma once
// The spline segment of E_SPLINE timelines: the Catmull-Rom curve through k0, k0, k1 and k2
// (so it leaves k0 gently and heads on toward k2), walked at even speed rather than at even
// parameter steps. The curve is approximated by ten points; u in [0, 1] is the fraction of the
// length of that polyline travelled from k0.

#include "XnaFramework/Vector4.h"

namespace ZarvoLib {

Microsoft::Xna::Framework::Vector4 SampleEvenSpeedSpline(const Microsoft::Xna::Framework::Vector4& k0,
                                                         const Microsoft::Xna::Framework::Vector4& k1,
                                                         const Microsoft::Xna::Framework::Vector4& k2,
                                                         float u);

} // namespace ZarvoLib
