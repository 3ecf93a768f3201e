#pragma once
// The location select: the six locations of the catalogue as cards on one horizontally scrolling
// strip, 670 pixels apart, each with its name, its stars won and, while the toll booth keeps it
// closed, a locked card with the stars it needs. A tap on an open card (or pad A on the remembered
// one) goes to the event select at the location's first intersection, a tap on a closed one opens a
// pop-up saying the road opens once enough stars are won; the back button or pad B returns to
// the main menu, or, while a challenge is being set up, cancels the attempt on the server and
// returns to the challenge screen. When the level just played filled a toll booth, the screen
// enters with the unlock sequence instead: the strip pans from the remembered location to the
// opened one (0.3 s to 1.0 s), the opened location's locked card jolts, falls and smashes (its
// layout played from the end of the pan and stopped at 3.1 s) with a bang at 1.0 s, a drop at
// 1.2 s and a smash at 2.7 s; input waits until the card is gone. Main thread only.
#include <cstdint>

#include "VySTL/vector.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibMenus/PlacementDots.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibRewards/TotalStarAmount.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "LocationCards.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class MixerInstance;

class LocationSelectScreen : public BaseScreen {
public:
    static constexpr int KI_NUM_LOCATIONS = 6;
    static constexpr float KF_CARD_SPACING = 670.0f;
    enum EState {
        E_STATE_UNLOCK = 0,
        E_STATE_IDLE = 1,
        E_STATE_CANCELLING_CHALLENGE = 2,
    };
    // The source name of each location's card layer, in catalogue order.
    static const char16_t* const KAPC_LOCATION_LAYERS[KI_NUM_LOCATIONS];
    // The unlock layout's layer the stars-needed number follows, and its layer drawn over the
    // number.
    static constexpr const char16_t* K_UNLOCK_NUMBER_LAYER = u"UI\\ios_style\\ROAD_BLACK.png";
    static constexpr const char16_t* K_UNLOCK_TEXTURE_LAYER =
        u"UI\\ios_style\\LOCATION_LOCKED _TEXTURE_PASS.png";
    // The unlock sequence: the pan's keys, the sounds' keys and the unlock layout's end, in seconds.
    static constexpr float KF_PAN_START = 0.3f;
    static constexpr float KF_PAN_END = 1.0f;
    static constexpr float KF_BANG_TIME = 1.0f;
    static constexpr float KF_DROP_TIME = 1.2f;
    static constexpr float KF_SMASH_TIME = 2.7f;
    static constexpr float KF_UNLOCK_STOP_TIME = 3.1f;
    static constexpr int KI_BANG_SOUND = AudioDictionary::E_PROP_METAL_POLE1;
    static constexpr int KI_DROP_SOUND = AudioDictionary::E_MONEY_REMOVE;
    static constexpr int KI_SMASH_SOUND = AudioDictionary::E_PROP_METAL_SIGN2;
    // The number's place from its followed layer.
    static constexpr float KF_NUMBER_OFFSET_X = -30.0f;
    static constexpr float KF_NUMBER_OFFSET_Y = 15.0f;
    // The draw layers of the unlock layout, the number and the layout's layer over the number.
    static constexpr int KI_UNLOCK_LAYER = 20;
    static constexpr int KI_NUMBER_LAYER = 21;
    static constexpr int KI_UNLOCK_TEXTURE_LAYER = 22;

    LocationSelectScreen();
    ~LocationSelectScreen() override;

    void Construct() override;
    // The strip opens at the first location next time.
    virtual void ResetSelection() { miRememberedLocation = 0; }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // A location is open when the toll booth does not block its first intersection.
    static bool IsLocationOpen(int location);

    int getState() const { return miState; }
    int getRememberedLocation() const { return miRememberedLocation; }
    AnimationLayer* getLocationLayer(int location) const { return mapLocationLayers[location]; }
    const LockedLocation& getLockedCard(int location) const { return maLockedCards[location]; }
    const LocationStarsWon& getStarsWon(int location) const { return maStarsWon[location]; }
    const PlacementDots& getPageDots() const { return mPageDots; }
    const ScrollHelper& getScroller() const { return mScroller; }
    const BackButton& getBackButton() const { return mBackButton; }
    const TotalStarAmount& getTotalStars() const { return mTotalStars; }
    const ButtonSheen& getSheen(int location) const { return maSheens[location]; }
    // The unlock sequence's parts; null, or empty, outside it.
    const AnimationSetInstance* getUnlockAnimation() const { return mpUnlockAnimation; }
    const CGt2dObjectText& getTollText() const { return mTollText; }
    const MixerInstance* getBangSound() const { return mpBangSound; }
    const MixerInstance* getDropSound() const { return mpDropSound; }
    const MixerInstance* getSmashSound() const { return mpSmashSound; }
    float getUnlockOffset() const { return mfUnlockOffset; }
    // Seconds since the unlock sequence started (the pan timeline's clock); 0 without one.
    float getUnlockTime() const { return mTimelines.GetTime(miPanTimeline); }

private:
    // Sets the unlock sequence up for the location the toll booth just opened; nothing (the flag
    // cleared) for an index outside the catalogue.
    void StartUnlockSequence();
    void UpdateUnlock();
    // The unlock layout at its place on the strip, and the number at its followed layer's.
    void PlaceUnlock();
    // The sounds, the toll text and the unlock layout let go.
    void ReleaseUnlock();
    void StartLocation(int location);
    // The pop-up a tap on a closed location opens: the road is closed until enough stars are won.
    static void ShowLocationClosed();
    // The pop-up's one answer.
    static constexpr const char16_t* K_CLOSED_OK = u"ok";
    void UpdateIdle();
    // Back while a challenge is being set up: the server is told that the attempt is cancelled.
    void SendChallengeCancel();
    // Waits for that request; one that failed leaves a pending cancel in the profile, sent later.
    // Then back to the challenge screen, or to the main menu when no longer logged in.
    void UpdateChallengeCancel();
    void UpdateButtonPulses();
    void UpdateLocationStars();
    void UpdateOffscreenLayers();

    int miState = E_STATE_IDLE;
    ScrollHelper mScroller;
    BackButton mBackButton;
    // The stars won out of all there are, in the top-right corner.
    TotalStarAmount mTotalStars;
    int miFrameCounter = 0;
    PlacementDots mPageDots;
    LocationStarsWon maStarsWon[KI_NUM_LOCATIONS];
    AnimationLayer* mapLocationLayers[KI_NUM_LOCATIONS] = {};
    LockedLocation maLockedCards[KI_NUM_LOCATIONS];
    CGt2dObjectText maMainNames[KI_NUM_LOCATIONS];
    CGt2dObjectText maSubNames[KI_NUM_LOCATIONS];
    ButtonSheen maSheens[KI_NUM_LOCATIONS];
    // The unlock sequence: its layout (owned), the opened location's stars needed, the layout's
    // place along the strip, the pan and sound timelines, and the three sounds.
    AnimationSetInstance* mpUnlockAnimation = nullptr;
    CGt2dObjectText mTollText;
    float mfUnlockOffset = 0.0f;
    Animator mTimelines;
    int miPanTimeline = -1;
    int miSoundTimeline = -1;
    MixerInstance* mpDropSound = nullptr;
    MixerInstance* mpSmashSound = nullptr;
    MixerInstance* mpBangSound = nullptr;
    int miRememberedLocation = 0;
    // The cancel-challenge request and the rival it names, while the screen waits for it.
    Network::HTTPServerOperation* mpCancelRequest = nullptr;
    std::int64_t miCancelRivalId = 0;
};

} // namespace ZarvoLib
