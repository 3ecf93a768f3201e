#pragma once
// The panel of the level load and pause screens that lists the current level's five star awards:
// a card tinted in the event's colour, the intersection's sign, one description per award and a
// star beside each award already won. It is built on each entry of its screen and never changes
// while shown. Main thread only.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibProgression/StarDescription.h"

namespace ZarvoLib {

// The current intersection's sign, at 0.4 of its picture's size.
class IntersectionSign : public CGt2dFrame {
public:
    static constexpr float KF_SCALE = 0.4f;

    // Takes "intersection_sign<n>" of the current intersection from the interface pictures; an
    // intersection not chosen yet, or a missing picture, leaves the sign empty.
    void Construct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectImage& getImage() const { return mImage; }

private:
    CGt2dObjectImage mImage;
};

class LoadingStarThresholds : public CGt2dFrame {
public:
    static constexpr int KI_NUM_AWARDS = 5;
    // Descriptions wider than this on one line wrap, and their row moves up to fit two lines.
    static constexpr float KF_ONE_LINE_WIDTH = 500.0f;

    LoadingStarThresholds() = default;
    ~LoadingStarThresholds() override;
    LoadingStarThresholds(const LoadingStarThresholds&) = delete;
    LoadingStarThresholds& operator=(const LoadingStarThresholds&) = delete;

    // Builds every piece from the current level, the current game mode and intersection, and the
    // awards the player holds. Without a current level the rows stay empty.
    void Construct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Nothing changes while the panel shows.
    void Update() { }
    // Frees the texts' laid-out resources.
    void Destruct();

    static vystl::wstring FormatStarDescriptionString(StringId::EStringId text,
                                                      EStarAwardType::EStarAwardType type,
                                                      vystl::vector<StarAwardParam> params)
    {
        return StarDescription::FormatStarDescriptionString(text, type, std::move(params));
    }

    const CGt2dObjectImage& getBacking() const { return mBacking; }
    const CGt2dObjectImage& getTint() const { return mTint; }
    const IntersectionSign& getSign() const { return mSign; }
    const CGt2dObjectText& getTitle() const { return mTitle; }
    const CGt2dObjectText& getDescription(int award) const { return maDescriptions[award]; }
    const CGt2dObjectImage& getStar(int award) const { return maStars[award]; }

private:
    CGt2dObjectImage mBacking;
    CGt2dObjectImage mTint;
    IntersectionSign mSign;
    CGt2dObjectText mTitle;
    CGt2dObjectText maDescriptions[KI_NUM_AWARDS];
    CGt2dObjectImage maStars[KI_NUM_AWARDS];
};

} // namespace ZarvoLib
