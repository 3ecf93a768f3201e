#pragma once
// Where the sinkhole quake opens the ground, in pixels of the ground image (a stage's sinkhole
// starts there). A header of its own, so that a stage's description can name the place without
// the feature manager.

namespace ZarvoLib {
namespace QuakePosition {

inline constexpr float KF_X_PIXELS = 646.0f;
inline constexpr float KF_Y_PIXELS = 640.0f;

} // namespace QuakePosition
} // namespace ZarvoLib
