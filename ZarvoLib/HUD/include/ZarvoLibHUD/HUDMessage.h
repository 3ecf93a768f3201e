#pragma once
// A HUD message: the banner that crosses the middle of the screen during play to announce an event.
// It shows a background band, a backing image with an icon over it and three lines of text (top,
// a large main line, bottom), driven by nine timelines over its duration (3 s): the band opens,
// the images pop, the lines fade in, a whoosh plays half a second before the end, the content
// narrows to nothing and the band closes. Then the message is finished and its parent detaches it.
//
// The HUD message queue creates one message object per request and drives it: LoadContent, then
// ShowMessage with the request, then Update every frame while it is not finished; Reset,
// UnloadContent and delete when the next message is created or the queue is cleared. The
// animation runs in UpdateAnimation on the game (real-time) timestep while the message is in the
// tree; a hidden message stands still. Subclasses call the base operations and then change
// timeline keys. Layout is in pixels of the 1280 x 720 virtual screen. Main thread only.

#include <cstddef>

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/CaptionBuffers.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibWorld/IHUDRequests.h"

namespace ZarvoLib {

class MixerInstance;

class HUDMessage : public CGt2dFrame {
public:
    // Messages of every kind are made in the slots of a pool of this many bytes each, two slots
    // (one message shows at a time), so that a message shown during play makes no heap call for
    // itself; a larger one, or a third, comes from the heap.
    static constexpr std::size_t KU_POOLED_SIZE = 16 * 1024;
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    // How long a message shows, seconds.
    static constexpr float KF_MESSAGE_DURATION = IHUDRequests::KF_MESSAGE_DURATION;

    // parent: the frame the message attaches to while shown (not owned). Nothing is loaded.
    explicit HUDMessage(CGt2dFrame* parent);
    // Destroys both sounds; the member frames go with the message.
    ~HUDMessage() override;
    HUDMessage(const HUDMessage&) = delete;
    HUDMessage& operator=(const HUDMessage&) = delete;

    // Attaches the band and the content (backing, icon, the lines and both spare texts) under the
    // message, then measures and arranges it.
    void OnAddToTree() override;
    // Takes every member frame out of its parent; not showing any more.
    void OnRemoveFromTree() override;
    // Advances the timelines by the game timestep (not by the argument) and applies them; true
    // once the band has closed, which finishes the message.
    bool UpdateAnimation(float elapsedSeconds) override;

    // Builds the band, the good backing and the texts (empty lines in the message fonts).
    virtual void LoadContent();
    // Detaches the message and destroys both sounds.
    virtual void UnloadContent();
    // Shows the request: copies what it needs (the caller frees the request right after), lays
    // the content out, attaches the message to its parent at layer 5, plays the request's sound
    // and starts the nine timelines.
    virtual void ShowMessage(HUDMessageData* request);
    // Detaches the message.
    virtual void Reset();
    // Jumps every timeline to the whoosh-out point (duration - 0.5 s): the message plays its
    // ending from there, without the whoosh.
    virtual void PlayOut();
    virtual bool IsFinished() { return mbFinished; }
    virtual void Update() { }

    // Attaches the message to its parent at layer 5 unless it is attached; Hide detaches it.
    void Show();
    void Hide();
    // Plays the whoosh when the scale timeline has just passed its "scale_out" key.
    void UpdateWhooshOutAudio();
    HUDMessageData::EType getType() const { return meType; }
    // The request's priority while the message shows; -1 before and once finished.
    int getPriority() const { return miPriority; }
    bool getIsShowing() const { return mbShowing; }

    // The message's parts, for tests and for subclasses.
    const CGt2dObjectImage& getBackground() const { return mBackground; }
    const CGt2dFrame& getContent() const { return mContent; }
    const CGt2dObjectImage& getBackingImage() const { return mBackingImage; }
    const CGt2dObjectImage& getIconImage() const { return mIconImage; }
    const CGt2dObjectText& getTopLineText() const { return mTopLineText; }
    const CGt2dObjectText& getMainLineText() const { return mMainLineText; }
    const CGt2dObjectText& getBottomLineText() const { return mBottomLineText; }
    const MixerInstance* getSound() const { return mpSound; }
    const MixerInstance* getWhooshOutSound() const { return mpWhooshOutSound; }
    Animator& getAnimator() { return mAnimator; }
    int getScaleTimeline() const { return miScaleTimeline; }
    int getBackgroundTimeline() const { return miBackgroundTimeline; }

protected:
    // For messages that wait for the player instead of leaving on a timer. The opening: the band
    // opens in 0.4 s and stays open; the content pops and settles at settleTime on a key named
    // "message_in". The closing: both timelines start again, the content shrinks to nothing in
    // 0.3 s (from a "scale_out" key at 0, so no whoosh plays) and the band closes from 0.2 s to
    // 0.5 s. Each played.
    void PlayHeldOpening(float settleTime);
    void PlayClosing();
    // The scale timeline has reached its "message_in" key.
    bool HasReachedMessageIn();
    // Sizes the content to its children's bounds times the scale (its pop and shrink).
    void ScaleContent(float scale);
    // While attached, once the band's timeline has finished: the message is finished, its
    // priority -1 and it no longer shows; whether that happened.
    bool FinishOnceTheBandHasClosed();

    CGt2dObjectImage mBackground;
    CGt2dFrame mContent;
    CGt2dObjectImage mBackingImage;
    CGt2dObjectImage mIconImage;
    // The lines borrow text storage made at level load (CaptionBuffers), so that laying them out
    // during play makes no heap call.
    CGt2dObjectText mTopLineText;
    CaptionLoan mTopLineLoan{mTopLineText};
    CGt2dObjectText mMainLineText;
    CaptionLoan mMainLineLoan{mMainLineText};
    CGt2dObjectText mBottomLineText;
    CaptionLoan mBottomLineLoan{mBottomLineText};
    // Spare texts for subclasses, hidden by the base.
    CGt2dObjectText mExtraText1;
    CaptionLoan mExtraText1Loan{mExtraText1};
    CGt2dObjectText mExtraText2;
    CaptionLoan mExtraText2Loan{mExtraText2};
    // Rest positions of the three lines, and rest scales of the icon and the backing.
    Vector2 mTopLinePosition;
    Vector2 mMainLinePosition;
    Vector2 mBottomLinePosition;
    Vector2 mIconScale;
    Vector2 mBackingScale;
    // Seconds; a subclass that wants another duration sets it before the base ShowMessage.
    float mfDuration = KF_MESSAGE_DURATION;
    MixerInstance* mpSound = nullptr;
    MixerInstance* mpWhooshOutSound = nullptr;
    bool mbShowing = false;
    int miPriority = -1;
    CGt2dFrame* mpParentFrame;
    Animator mAnimator;
    HUDMessageData::EType meType = HUDMessageData::E_NONE;
    bool mbFinished = false;
    int miBackgroundTimeline = -1;
    int miScaleTimeline = -1;
    int miImageScaleTimeline = -1;
    int miTopLineSlideTimeline = -1;
    int miTopLineAlphaTimeline = -1;
    int miMainLineSlideTimeline = -1;
    int miMainLineAlphaTimeline = -1;
    int miBottomLineSlideTimeline = -1;
    int miBottomLineAlphaTimeline = -1;
};

} // namespace ZarvoLib
