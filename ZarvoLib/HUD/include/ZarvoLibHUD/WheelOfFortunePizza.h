#pragma once
// The disc of the wheel of fortune and its 12 slices. The disc holds the disc picture and the
// slices, placed around its centre on a circle of radius 242: slice 0 at the top, the indices
// running clockwise 30 degrees apart, each showing a feature of the current stage's wheel list as
// an icon on a back coloured by the feature's kind. The wheel sets the disc's rotation, the slice
// under the pointer and the chosen slice; the disc enlarges those two slices and plays its appear
// sound and voice-overs. Times are game seconds. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class FeatureDefinition;
class MixerInstance;

class WheelOfFortuneSegment : public CGt2dFrame {
public:
    // What a slice shows (miState).
    enum EState { E_NORMAL = 0, E_HIGHLIGHTED = 1, E_CHOSEN = 2 };
    static constexpr float KF_ENLARGED_SCALE = 1.3f;

    WheelOfFortuneSegment() = default;
    WheelOfFortuneSegment(const WheelOfFortuneSegment&) = delete;
    WheelOfFortuneSegment& operator=(const WheelOfFortuneSegment&) = delete;

    // The feature's icon on the back of its kind (gold, red, else green), both centred at
    // mImageOffset from the slice's middle; the slice takes the back's size. A slice without a
    // feature (a name the feature table lacks) shows the green back alone.
    void SetFeature(FeatureDefinition* definition);
    // The back's texture size.
    void MeasureSizes() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Enlarges the back and icon while under the pointer or chosen; the images get no update.
    bool UpdateAnimation(float elapsedSeconds) override;

    Microsoft::Xna::Framework::Vector2 mImageOffset{46.0f, 68.0f};
    FeatureDefinition* mpFeature = nullptr;
    CGt2dObjectImage mBackImage;
    CGt2dObjectImage mSegmentIconImage;
    int miState = E_NORMAL;
    // The icon's scale at rest.
    float mfIconScale = 1.0f;
};

class WheelOfFortunePizza : public CGt2dFrame {
public:
    static constexpr int KI_NUM_SEGMENTS = 12;
    static constexpr float KF_SIZE = 484.0f;
    static constexpr float KF_RADIUS = 242.0f;
    // Seconds from Play to the second voice-over.
    static constexpr float KF_VOICE_OVER_DELAY = 2.25f;

    WheelOfFortunePizza() = default;
    // Destruct: the slices and the sound go.
    ~WheelOfFortunePizza() override;
    WheelOfFortunePizza(const WheelOfFortunePizza&) = delete;
    WheelOfFortunePizza& operator=(const WheelOfFortunePizza&) = delete;

    // The appear sound and the disc picture, centred in the disc.
    void LoadContent();
    // 12 fresh slices in place of any there were.
    void AddSegments();
    // Slice i takes the feature named names[i] (the current stage's wheel list); the slices are
    // placed around the centre.
    void FillSegments(const vystl::vector<vystl::wstring>& names);
    // The appear sound, no chosen slice, every slice normal, the title voice-over now and the
    // second one 2.25 s later.
    void Play();
    // No slices, no sound, no voice-over pending, neither index set.
    void Destruct();
    // The appear sound handed back to the mixer (the disc keeps its slices).
    void DestroySounds();
    // The disc is 484 square.
    void MeasureSizes() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The pending voice-over, the slices' states (the chosen one keeps its own), then the slices.
    bool UpdateAnimation(float elapsedSeconds) override;

    // Seconds until the second voice-over; negative when none is pending.
    float mfVoiceOverDelay = -1.0f;
    vystl::vector<WheelOfFortuneSegment*> maSegments;
    CGt2dObjectImage mDiscImage;
    int miHighlightedSegment = -1;
    int miChosenSegment = -1;
    // The slices' features in slice order (not owned; null for a name the table lacks).
    vystl::vector<FeatureDefinition*> maFeatures;
    MixerInstance* mpAppearSound = nullptr;
};

} // namespace ZarvoLib
