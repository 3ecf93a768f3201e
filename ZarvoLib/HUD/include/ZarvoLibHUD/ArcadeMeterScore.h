#pragma once
// The arcade meter's feature score: a nine-digit number on a backing that counts up toward its
// target, the whole span in about 0.75 s of real time whatever its size, never stalling and never
// overshooting.
//
// Held by value by the arcade meter's end piece, which constructs, resets and updates it; every
// owner resets it before it is shown. Main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class ArcadeMeterScore : public CGt2dFrame {
public:
    // The text's position in the score frame.
    static inline const Vector2 K_OFFSET{37.5f, 6.0f};
    // Seconds of real time a whole span takes to count.
    static constexpr float KF_COUNT_TIME = 0.75f;

    ArcadeMeterScore() = default;
    ~ArcadeMeterScore() override = default;
    ArcadeMeterScore(const ArcadeMeterScore&) = delete;
    ArcadeMeterScore& operator=(const ArcadeMeterScore&) = delete;

    // The backing at scale 0.75 and the number (zero) in black.
    void Construct() override;
    // The backing, then the text, at layer 0.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    void Destruct();
    // Shows the value, then counts one step toward the target.
    void Update();
    // Zero everywhere; the text shows a zero amount with its leading zeros coloured.
    void Reset();
    // Adds points to the target; the span becomes what is left to count.
    void AddPoints(int points);

    // One frame's count step for a span at a game timestep: the span's share of the frame truncated
    // toward zero, with every "0" digit of it written as "1" (so 0 becomes 1 and 102 becomes 112).
    static int CountStep(int span, float timestep);

    int miDisplayedScore = 0;
    int miTargetScore = 0;
    int miCountSpan = 0;
    CGt2dObjectText mText;
    CGt2dObjectImage mBacking;

private:
    // The displayed score's text as last formatted, and the score it was formatted for.
    vystl::wstring mFormattedScore;
    int miFormattedScore = 0;
    bool mbScoreFormatted = false;
};

} // namespace ZarvoLib
