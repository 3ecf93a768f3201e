#pragma once
// The star tab of the score display: the level's five star awards as five stars on a coloured tab.
// A star already won shows from the start; a star still to win is hidden until it is won, when it
// pops into place with a sound while the award's text slides in beside the tab, holds and fades.
// Awards won in quick succession wait in a queue of five and show one after another, 2.8 s each.
// Main thread only.

#include <cstdint>

#include "VySTL/small_block.h"
#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/SimpleQueue.h"

namespace ZarvoLib {

class MixerInstance;

// One star of the tab: its image, the pop timeline and the pop's sound.
class HUDStar : public CGt2dFrame {
public:
    static constexpr char K_PLAY_AUDIO[] = "play_audio";

    HUDStar() = default;
    ~HUDStar() override;
    HUDStar(const HUDStar&) = delete;
    HUDStar& operator=(const HUDStar&) = delete;

    // A new pop timeline (scale 0 until 0.3 s, 1.2 at 0.7 s with the sound, 1.0 at 1.0 s), the star
    // image centred in the star; a star not won is hidden at scale 0.
    void Construct(bool won);
    using CGt2dFrame::Construct;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // One frame of the pop over the game timestep.
    void Update();
    // Starts the pop from its beginning and shows the image.
    void Pop();
    // Back to waiting: hidden at scale 0, the pop rewound.
    void Await();
    // Frees the timelines and the sound.
    void Unload();

    bool getIsAwaiting() const { return mIsAwaiting; }
    void setIsAwaiting(bool awaiting) { mIsAwaiting = awaiting; }
    const CGt2dObjectImage& getImage() const { return mImage; }
    MixerInstance* getSoundInstance() const { return mSoundInstance; }
    int getTimeline() const { return mTimeline; }
    Animator& getAnimator() { return mAnimator; }

private:
    CGt2dObjectImage mImage;
    Animator mAnimator;
    std::int32_t mTimeline = -1;
    bool mIsAwaiting = false;
    MixerInstance* mSoundInstance = nullptr;
};

// An award waiting or showing: its star and its text (one of the HUD's kept texts). Made in
// small-block storage, as awards come in play.
struct QueuedStar : public vystl::small_block_object {
    QueuedStar(std::int32_t index, const vystl::wstring* text) : miIndex(index), mpText(text) { }
    std::int32_t miIndex = 0;
    const vystl::wstring* mpText = nullptr;
};

class HUDStars : public CGt2dObjectImage {
public:
    static constexpr int KI_NUM_STARS = 5;
    static constexpr int KI_QUEUE_CAPACITY = 5;

    HUDStars() : mStarQueue(KI_QUEUE_CAPACITY) { }
    ~HUDStars() override = default;
    HUDStars(const HUDStars&) = delete;
    HUDStars& operator=(const HUDStars&) = delete;

    // The tab by the game mode, the award text, the stars as the profile holds them and the two
    // text timelines; the frame takes the tab's size.
    void Construct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // An award is won: its star pops and its text shows at once when nothing else shows, else it
    // waits. An award while five wait is discarded, as is a star index outside 0..4.
    void SpawnStar(const vystl::wstring& text, int index);
    // One frame over the game timestep.
    void Update();
    // A new attempt: the queue emptied, the text cleared, stars the profile does not hold hidden.
    void Reset();
    // Frees the timelines, the sounds and the text's lines.
    void UnloadContent();

    SimpleQueue<QueuedStar>& getStarQueue() { return mStarQueue; }
    HUDStar& getStar(int index) { return maStars[index]; }
    const CGt2dObjectText& getAwardText() const { return mAwardText; }
    const CGt2dObjectImage& getTab() const { return mTab; }
    Vector2 getTextAnchor() const { return mTextAnchor; }

private:
    // Starts showing the award: text timelines from their start, the star's pop, the text.
    void StartShowing(const QueuedStar& star);

    SimpleQueue<QueuedStar> mStarQueue;
    // The queued awards' texts, taken in turn: those of the awards queued are the ones before the
    // next to take, so a text is written over only once its award has left the queue. Each has
    // room for KU_QUEUED_TEXT_ROOM units from the HUD's construction, so that an award in play
    // makes no heap call for its text.
    static constexpr size_t KU_QUEUED_TEXT_ROOM = 256;
    vystl::wstring maQueuedTexts[KI_QUEUE_CAPACITY];
    int miNextQueuedText = 0;
    HUDStar maStars[KI_NUM_STARS];
    CGt2dObjectText mAwardText;
    CGt2dObjectImage mTab;
    Vector2 mTextAnchor;
    Animator mAnimator;
    std::int32_t mSlideTimeline = -1;
    std::int32_t mFadeTimeline = -1;
};

} // namespace ZarvoLib
