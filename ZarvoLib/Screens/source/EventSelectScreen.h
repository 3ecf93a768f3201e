#pragma once
// The event select: the 18 intersections as pages of one horizontally scrolling strip, 1150 pixels
// apart, each with an event button per game mode and a leaderboard button beside each. A tap on an
// open event (or pad A on the current one) makes it current and starts it with the session's
// vehicle; a leaderboard button slides the event's high-score panel up over the dimmed strip; the
// back button or pad B returns to the location select. The card of the vehicle to be driven stands
// on a post at the top right (a tap opens the vehicle select), and a vehicle animation plays out
// or in with each swipe. After a level that opened new events the screen enters on the old page,
// pans to the new one and plays the unlock animation over it, with its sounds, before it takes
// input. Main thread only.
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibMenus/PlacementDots.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "EventSelectIntersection.h"
#include "IOSHighScoreTable.h"
#include "VehicleSelectItem.h"
#include "ZarvoLibWidgets/BackButton.h"

namespace ZarvoLib {

class AnimationSetInstance;
class MixerInstance;
namespace Network {
class HTTPServerOperation;
}

class EventSelectScreen : public BaseScreen {
public:
    static constexpr int KI_NUM_INTERSECTIONS = 18;
    // Room for the longest player vehicle's name ("heaviest_player_yellow"), and so for any
    // level's name.
    static constexpr std::size_t KU_VEHICLE_NAME_ROOM = 32;
    static constexpr float KF_PAGE_WIDTH = 1150.0f;
    // The vehicle when neither the session nor the profile names one.
    static constexpr const char16_t* K_DEFAULT_VEHICLE = VehicleRows::KS_MEDIUM_PLAYER_RED;
    enum EState {
        E_STATE_MOVING_TO_NEW_INTERSECTION = 0,
        E_STATE_IDLE = 1,
        E_STATE_HIGH_SCORES_IN = 2,
        E_STATE_HIGH_SCORES = 3,
        E_STATE_HIGH_SCORES_OUT = 4,
    };
    // The per-intersection layer lists, in the order of the layout's buttons.
    enum EList {
        E_LIST_VOVARA = 0,
        E_LIST_ROADBLOCK = 1,
        E_LIST_ZIDIZUDI = 2,
        E_LIST_VOVARA_LEADERBOARD = 3,
        E_LIST_ROADBLOCK_LEADERBOARD = 4,
        E_LIST_ZIDIZUDI_LEADERBOARD = 5,
        KI_NUM_LISTS = 6,
    };
    // The table's rest place, and the slide offsets of its panel.
    static constexpr float KF_TABLE_X = 278.0f;
    static constexpr float KF_TABLE_Y = 242.0f;
    enum EVehicleAnimationState {
        E_VEHICLE_ANIMATION_IDLE = 0,
        E_VEHICLE_ANIMATION_PLAYING_OUT = 1,
        E_VEHICLE_ANIMATION_PLAYING_IN = 2,
    };
    // The unlock sequence: the pan from the old page to the new one, and the unlock animation's
    // sounds (a bang, the lock dropping, its smash) at their times.
    static constexpr float KF_PAN_START = 0.3f;
    static constexpr float KF_PAN_END = 1.0f;
    static constexpr float KF_BANG_TIME = 1.0f;
    static constexpr float KF_DROP_TIME = 1.2f;
    static constexpr float KF_SMASH_TIME = 1.6f;
    static constexpr float KF_UNLOCK_ANIMATION_STOP = 2.5f;
    static constexpr int KI_BANG_SOUND = AudioDictionary::E_PROP_METAL_POLE1;
    static constexpr int KI_DROP_SOUND = AudioDictionary::E_MONEY_REMOVE;
    static constexpr int KI_SMASH_SOUND = AudioDictionary::E_PROP_METAL_SIGN2;
    enum EUnlockSound { E_SOUND_DROP = 0, E_SOUND_SMASH = 1, E_SOUND_BANG = 2, KI_NUM_UNLOCK_SOUNDS = 3 };
    // Where the vehicle animation, the vehicle card (and the post under it) stand.
    static constexpr float KF_VEHICLE_ANIMATION_X = 260.0f;
    static constexpr float KF_VEHICLE_ANIMATION_Y = 155.0f;
    static constexpr float KF_CARD_X = 880.0f;
    static constexpr float KF_CARD_Y = 160.0f;
    static constexpr float KF_CARD_SCALE = 0.8f;
    static constexpr const char16_t* K_POST_IMAGE = u"UI\\ios_style\\POST";

    EventSelectScreen();
    ~EventSelectScreen() override;

    // Makes the layouts an entry makes ready ahead of it (the page's, the vehicle's, a glint for
    // each event's badge and one for the vehicle card), so that entering makes none; the front
    // end's load calls it on its way to the end screens.
    static void MakeLayoutsReady();

    void Construct() override;
    // No intersection chosen: the next entry picks the default page.
    virtual void ResetHighlight() { miCurrentIntersection = -1; }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // The internal level name of a mode at an intersection: "classic", "arcade" or "endless" then
    // the intersection's number (index + 1).
    static vystl::wstring LevelName(Progression::EGameMode mode, int intersection);
    // The same name written into name, whose storage is reused (no heap call once it has room).
    static void LevelName(Progression::EGameMode mode, int intersection, vystl::wstring* name);
    // The page count: every intersection, or those before the first location a toll booth blocks.
    static int LastPage();
    // Puts the strip at a scroll position at once.
    void SnapToPosition(float position);
    // Makes the event current and centres its page.
    void SetupSelection(Progression::EGameMode mode, const vystl::wstring& levelName);
    // Starts the current event with the selected vehicle: the session's vehicle, the level load,
    // the selection sound and the profile's last-used vehicle.
    void StartEvent();

    void setCurrentIntersection(int intersection) { miCurrentIntersection = intersection; }
    int getCurrentIntersection() const { return miCurrentIntersection; }
    int getState() const { return miState; }
    const vystl::wstring& getSelectedVehicleName() const { return mSelectedVehicleName; }
    const vystl::vector<AnimationLayer*>& getList(EList list) const { return maLists[list]; }
    const EventSelectIntersection& getCard(int intersection) const { return maCards[intersection]; }
    const PlacementDots& getPageDots() const { return mPageDots; }
    const ScrollHelper& getScroller() const { return mScroller; }
    const BackButton& getBackButton() const { return mBackButton; }
    const BackButton& getHighScoreBackButton() const { return mHighScoreBackButton; }
    // The high-score panel's place and the dimming's alpha (0 to 1).
    Microsoft::Xna::Framework::Vector2 getTablePosition() const { return mTablePosition; }
    bool getTableVisible() const { return mbTableVisible; }
    Progression::EGameMode getTableMode() const { return meTableMode; }
    const vystl::wstring& getTableLevel() const { return mTableLevel; }
    float getOverlayAlpha() const { return mfOverlayAlpha; }
    const IOSHighScoreTable& getHighScoreTable() const { return mHighScoreTable; }
    const VehicleSelectItem& getVehicleCard() const { return mVehicleCard; }
    const CGt2dObjectImage& getPostImage() const { return mPostImage; }
    const AnimationSetInstance* getVehicleAnimation() const { return mpVehicleAnimation; }
    int getVehicleAnimationState() const { return miVehicleAnimationState; }
    const AnimationSetInstance* getUnlockAnimation() const { return mpUnlockAnimation; }
    float getUnlockAnimationOffset() const { return mfUnlockAnimationOffset; }
    // Seconds since the unlock sequence started (0 without one).
    float getUnlockSequenceTime() const { return mAnimator.GetTime(miUnlockTimeline); }
    const MixerInstance* getUnlockSound(EUnlockSound sound) const { return mapUnlockSounds[sound]; }
    const Network::HTTPServerOperation* getPageRequest() const { return mpPageRequest; }
    int getKnownPositionCount() const { return miKnownPositionCount; }

    // The handle of the vehicle's selection sound, kept beyond this screen.
    static inline MixerInstance* mCarSelectedInstance = nullptr;

private:
    void BuildLists();
    void ChooseEntryPage();
    void PlaceStrip(bool testVisibility);
    void UpdateIdle();
    bool HasSelectedEvent();
    bool HasSelectedHighScoreTable();
    void ShowHighScores(Progression::EGameMode mode, const vystl::wstring& levelName);
    void UpdateHighScoresIn();
    void UpdateHighScores();
    void UpdateHighScoresOut();
    void SetupAnimator();
    void SetupVehicle();
    void ValidateVehicle();
    void BuildVehicleCard();
    void StartUnlockSequence();
    void UpdateAnimToNewIntersection();
    void UpdateVehicleAnimation();
    void UpdatePageRequest();
    void DestroyUnlockSounds();

    int miState = E_STATE_IDLE;
    int miVehicleAnimationState = E_VEHICLE_ANIMATION_IDLE;
    ScrollHelper mScroller;
    BackButton mBackButton;
    BackButton mHighScoreBackButton;
    EventSelectIntersection maCards[KI_NUM_INTERSECTIONS];
    PlacementDots mPageDots;
    CGt2dObjectImage mDimOverlay;
    IOSHighScoreTable mHighScoreTable;
    AnimationSetInstance* mpVehicleAnimation = nullptr;
    AnimationSetInstance* mpUnlockAnimation = nullptr;
    float mfUnlockAnimationOffset = 0.0f;
    VehicleSelectItem mVehicleCard;
    CGt2dObjectImage mPostImage;
    bool mbVehicleAnimationReady = true;
    Animator mAnimator;
    int miUnlockTimeline = -1;
    int miSlideIn = -1;
    int miSlideOut = -1;
    int miFadeIn = -1;
    int miFadeOut = -1;
    int miPanTimeline = -1;
    MixerInstance* mapUnlockSounds[KI_NUM_UNLOCK_SOUNDS] = {};
    bool mbVehicleSetupDone = false;
    vystl::vector<AnimationLayer*> maLists[KI_NUM_LISTS];
    vystl::vector<AnimationLayer*> maBackgroundLayers;
    // The layers of one image while they are sorted into the lists, and the name of the event
    // a touch is tested against: kept, so an entry and a touch make no heap call.
    vystl::vector<AnimationLayer*> maFoundLayers;
    // The pages' scroll positions, handed to the scroller on each entry.
    vystl::vector<float> maSnaps;
    vystl::wstring mTestedLevel;
    AnimationLayer* mpRoadLayer = nullptr;
    int miCurrentIntersection = -1;
    int miFrameCounter = 0;
    int miLastPage = KI_NUM_INTERSECTIONS - 1;
    vystl::wstring mSelectedVehicleName;
    // The selected vehicle's class (its name without the colour), written in place on entry.
    vystl::wstring mSelectedVehicleClass;
    Network::HTTPServerOperation* mpPageRequest = nullptr;
    int miKnownPositionCount = 0;
    Microsoft::Xna::Framework::Vector2 mTablePosition{KF_TABLE_X, KF_TABLE_Y + 700.0f};
    bool mbTableVisible = false;
    Progression::EGameMode meTableMode = Progression::E_GAME_MODE_NONE;
    vystl::wstring mTableLevel;
    float mfOverlayAlpha = 0.0f;
};

} // namespace ZarvoLib
