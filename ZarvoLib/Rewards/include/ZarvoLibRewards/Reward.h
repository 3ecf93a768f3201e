#pragma once
// One panel of the reward sequence: the plain text plate (the stars needed for the next vehicle),
// a newly unlocked vehicle or paint job (a "new" badge, the vehicle's picture in a tilted frame and
// its name plate) or newly unlocked bonus events (a "new" badge beside the intersection's sign).
// A panel slides in from the left over 0.5 s, rests until the owner plays it out, and fades over
// 0.3 s; it is visible only while sliding in, resting or fading. It carries the voice-over range
// and the sound that the sequence plays when it comes in; it plays no audio itself.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class VehicleType;

class Reward : public CGt2dFrame {
public:
    enum EType : int { E_TYPE_VEHICLE = 0, E_TYPE_BONUS_EVENTS = 1, E_TYPE_TEXT = 2, E_TYPE_UNSET = 3 };
    enum EState : int {
        E_STATE_CREATED = 0,
        E_STATE_SLIDING_IN = 1,
        E_STATE_IDLE = 2,
        E_STATE_FADING_OUT = 3,
        E_STATE_FADED_OUT = 4,
    };
    static constexpr float KF_SLIDE_FROM = -1000.0f;
    static constexpr float KF_SLIDE_TIME = 0.5f;
    static constexpr float KF_FADE_TIME = 0.3f;

    Reward() = default;
    ~Reward() override = default;

    // The plain panel: the text of the id with {0}, {1}... replaced by the arguments (may be null).
    void Construct(Vector2 offset, AudioDictionary::Range voiceOver, AudioDictionary::EAudio sound,
                   StringId::EStringId text, const vystl::wstring* arguments, int argumentCount, EType type);
    using CGt2dFrame::Construct;

    virtual void Destruct();
    virtual void PlayIn();
    // Cuts the slide-in short: every element at rest.
    virtual void SetToIdle();
    virtual void PlayOut();
    virtual void Update();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    int miState = E_STATE_CREATED;
    Button mPanel;
    Vector2 mOffset{0.0f, 0.0f};
    AudioDictionary::Range mVoiceOverRange;
    AudioDictionary::EAudio mSound = AudioDictionary::E_AUDIO_NONE;
    EType mType = E_TYPE_UNSET;
    // The vehicle of a vehicle panel; null for the others.
    VehicleType* mpVehicleType = nullptr;

protected:
    // Inner and original size both: the display keeps its size under the layer's scale.
    void SetSize(Vector2 size);
    // The timelines of every kind: slide-in and fade-out.
    void CreateTimelines();
    // Every element at its rest position moved by x.
    virtual void PlaceAt(float x);
    // The badge's glint of the derived panels starts after its delay and then loops.
    static void UpdateGlint(Button& badge);
    // A "new" badge as the derived panels show it.
    static void ConstructNewBadge(Button& badge);

    Animator mAnimator;
    int miInTimeline = -1;
    int miOutTimeline = -1;
};

// A newly unlocked vehicle or paint job.
class RewardVehicle : public Reward {
public:
    static constexpr float KF_NAME_PLATE_MAX_WIDTH = 400.0f;
    static constexpr const char16_t* K_FRAME_IMAGE = u"UI\\ios_style\\VEHICLE_BUTTON";

    // The plate names the vehicle; a vehicle name holding "black" (the paint job) shows title.
    RewardVehicle(Vector2 offset, AudioDictionary::Range voiceOver, vystl::wstring vehicleName,
                  StringId::EStringId title);
    ~RewardVehicle() override = default;

    void Destruct() override;
    void Update() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    Button mNewBadge;
    Button mNamePlate;
    CGt2dObjectImage mVehicleFrame;
    CGt2dObjectImage mVehicleImage;

private:
    void PlaceAt(float x) override;

    Vector2 mBadgeRest, mNamePlateRest, mFrameRest, mImageRest;
};

// Newly unlocked bonus events, shown by their intersection's sign.
class RewardBonusEvents : public Reward {
public:
    RewardBonusEvents(int intersectionIndex, Vector2 offset, AudioDictionary::Range voiceOver,
                      AudioDictionary::EAudio sound);
    ~RewardBonusEvents() override = default;

    void Destruct() override;
    void Update() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    Button mNewBadge;
    CGt2dObjectImage mIntersectionSign;

private:
    void PlaceAt(float x) override;

    Vector2 mBadgeRest, mSignRest;
};

// "intersection_sign" followed by the index in decimal.
vystl::wstring IntersectionSignName(int intersectionIndex);

} // namespace ZarvoLib
