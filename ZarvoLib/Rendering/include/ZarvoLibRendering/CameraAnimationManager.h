#pragma once
// The camera's named animations and the one playing. One animation is registered, the stage
// intro, under "intro". An animation counts as playing while its name is current.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "XnaFramework/Matrix.h"
#include "ZarvoLibRendering/CameraIntroAnimation.h"

namespace ZarvoLib {

class CameraAnimationManager {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;

    // A constant, not a string object: cameras that are themselves statics register it from their
    // constructors, which may run before another file's string objects are made.
    static constexpr const char16_t* K_INTRO = u"intro";

    CameraAnimationManager();
    // Copies keep their own intro registered (the table points into the manager).
    CameraAnimationManager(const CameraAnimationManager& other);
    CameraAnimationManager& operator=(const CameraAnimationManager& other);

    // Makes the name current, resets its animation and plays it from the camera's present
    // matrix. A name not registered plays nothing and leaves no name current.
    void PlayAnimation(const vystl::wstring& name, const Matrix& camera);
    bool IsPlaying() const { return !mCurrentAnimation.empty(); }
    // Updates the current animation and takes its matrix into mCurrentMatrix; once it no longer
    // plays its name is cleared. True while it still plays.
    bool UpdateCurrentAnimation();

    CameraIntroAnimation mIntroAnimation;
    vystl::map<vystl::wstring, CameraIntroAnimation*> mAnimations;
    // Empty when none plays.
    vystl::wstring mCurrentAnimation;
    Matrix mCurrentMatrix = Matrix::getIdentity();
};

} // namespace ZarvoLib
