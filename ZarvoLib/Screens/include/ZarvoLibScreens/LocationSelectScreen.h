#pragma once
// The location select: the six locations of the catalogue as cards on one horizontally scrolling
// strip, 670 pixels apart, each with its name, its stars won and, while the toll booth keeps it
// closed, a locked card with the stars it needs. A tap on an open card (or pad A on the remembered
// one) goes to the event select at the location's first intersection; the back button or pad B
// returns to the main menu. Main thread only.
#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibMenus/PlacementDots.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibRewards/TotalStarAmount.h"
#include "ZarvoLibScreens/BaseScreen.h"
#include "ZarvoLibScreens/LocationCards.h"
#include "ZarvoLibWidgets/BackButton.h"

namespace ZarvoLib {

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

private:
    void StartLocation(int location);
    void UpdateIdle();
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
    int miRememberedLocation = 0;
};

} // namespace ZarvoLib
