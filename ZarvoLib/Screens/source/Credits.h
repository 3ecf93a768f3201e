#pragma once
// The final credits roll: one group of text blocks per group of the credits content, stacked
// below the bottom of the screen and moved up 100 pixels per second of game time. Only the blocks
// that reach into the band under the screen's title area are shown, and the roll has finished
// once the bottom of its last group has passed the top of the screen. The credits screen builds
// it on every entry. Main thread only.

#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector4.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class CreditsBlockDefinition;
struct CreditsBlockGroupDefinition;

// One block: the upper line (a heading or a literal line, word-wrapped) over the lower text.
class CreditsTextBlock : public CGt2dFrame {
public:
    static constexpr float KF_UPPER_HEIGHT = 30.0f;
    static constexpr float KF_LOWER_HEIGHT = 45.0f;
    static constexpr float KF_UPPER_BOX_WIDTH = 1000.0f;

    CreditsTextBlock() = default;
    ~CreditsTextBlock() override;
    CreditsTextBlock(const CreditsTextBlock&) = delete;
    CreditsTextBlock& operator=(const CreditsTextBlock&) = delete;

    using CGt2dFrame::Construct;
    // Builds both texts; an absent line takes no height.
    void Construct(const CreditsBlockDefinition& definition);
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    CGt2dObjectText& getUpperText() { return mUpperText; }
    CGt2dObjectText& getLowerText() { return mLowerText; }
    const CGt2dObjectText& getUpperText() const { return mUpperText; }
    const CGt2dObjectText& getLowerText() const { return mLowerText; }

private:
    CGt2dObjectText mUpperText;
    CGt2dObjectText mLowerText;
};

// The blocks of one group, stacked with a 10-pixel gap after each, centred on the group's left
// edge.
class CreditsTextBlockGroup : public CGt2dFrame {
public:
    static constexpr float KF_BLOCK_GAP = 10.0f;

    CreditsTextBlockGroup() = default;
    ~CreditsTextBlockGroup() override;
    CreditsTextBlockGroup(const CreditsTextBlockGroup&) = delete;
    CreditsTextBlockGroup& operator=(const CreditsTextBlockGroup&) = delete;

    using CGt2dFrame::Construct;
    void Construct(const CreditsBlockGroupDefinition& definition);
    // Appends the block below the ones stacked so far.
    void AddTextBlock(std::unique_ptr<CreditsTextBlock> block);
    // Centres every text on the group's left edge.
    void Centre();
    // Shows exactly the blocks that reach into the band (left, top, right, bottom) in screen
    // pixels; only its top and bottom count.
    void OnlyShowOnScreenBlocks(Microsoft::Xna::Framework::Vector4 band);
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const vystl::vector<std::unique_ptr<CreditsTextBlock>>& getBlocks() const { return maBlocks; }

private:
    vystl::vector<std::unique_ptr<CreditsTextBlock>> maBlocks;
    float mfStackHeight = 0.0f;
    float mfStackWidth = 0.0f;
};

class Credits : public CGt2dFrame {
public:
    // Pixels per second of game time.
    static constexpr float KF_SCROLL_SPEED = 100.0f;
    // Where the shown band starts, under the screen's title area.
    static constexpr float KF_BAND_TOP = 255.0f;

    Credits() = default;
    ~Credits() override;
    Credits(const Credits&) = delete;
    Credits& operator=(const Credits&) = delete;

    // Builds the groups afresh below the bottom of the screen and sets up the band.
    void Construct() override;
    // Releases the previous groups and builds one per group of the credits content.
    void SetupBlocksThatScroll();
    // One scroll step while the roll has not finished.
    void Update();
    void UpdateScrolling();
    bool IsFinished() const { return miFinished == 1; }
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    float getStackBottom() const { return mfStackBottom; }
    Microsoft::Xna::Framework::Vector4 getVisibleBand() const { return mVisibleBand; }
    const vystl::vector<std::unique_ptr<CreditsTextBlockGroup>>& getGroups() const { return maGroups; }
    const CGt2dFrame& getClipFrame() const { return mClipFrame; }

private:
    void ReleaseGroups();

    vystl::vector<std::unique_ptr<CreditsTextBlockGroup>> maGroups;
    CGt2dFrame mClipFrame;
    int miFinished = 0;
    float mfStackBottom = 0.0f;
    Microsoft::Xna::Framework::Vector4 mVisibleBand{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace ZarvoLib
