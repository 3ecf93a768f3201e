#pragma once
// An animated flame sprite of the HUD: a loop of 90 frames of the shared fire set at one frame per
// 0.033 s of real time, with half-second fades. It has no start or stop operation: its owner sets
// the public fields (position and scale before LoadContent; the active flag, the image's
// visibility and the fades while running) and calls Update every frame.
//
// All fires share one frame set, loaded again by every fire's LoadContent; the frames are the
// texture sheets'. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibRendering/TextureSet.h"

namespace ZarvoLib {

class HUDFire : public CGt2dFrame {
public:
    // Frames of the loop (the set holds one more, never shown) and the time each is on screen.
    static constexpr int KI_LOOP_FRAMES = 90;
    static constexpr int KI_SET_LAST_FRAME = 90;
    static constexpr float KF_FRAME_TIME = 0.033f;

    HUDFire() = default;
    ~HUDFire() override = default;
    HUDFire(const HUDFire&) = default;
    HUDFire& operator=(const HUDFire&) = default;

    // Adds the image at layer 3, then measures and arranges the fire.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // Loads the shared set again, picks a random start frame from 0 to 88 and builds the hidden
    // image there, its bottom centre at mFirePosition; the fire takes the image's design size.
    void LoadContent();
    // While active: the frame clock, then the fade-in, then the fade-out (which, once complete,
    // makes the fire inactive and hides the image).
    void Update();

    CGt2dObjectImage mFireImage;
    CGtTexture* mpFrameTexture = nullptr;
    int miFrame = 0;
    float mfFrameTimer = 0.0f;
    Microsoft::Xna::Framework::Vector2 mFirePosition{0.0f, 0.0f};
    float mfFireScale = 1.0f;
    // Fade progress from 0 to 1; -1 while no fade runs.
    float mfFadeIn = -1.0f;
    float mfFadeOut = -1.0f;
    bool mbActive = false;

    static TextureSet maFireSet;
};

} // namespace ZarvoLib
