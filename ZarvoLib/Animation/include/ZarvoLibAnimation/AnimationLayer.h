#pragma once
// One layer of a playing animation set: a frame holding one image, moved by its own animator.
// Every Update advances the layer's clock by the game time step (times its speed), through the
// phase it is in, then copies the sampled position, handle, rotation (degrees), colour (white with
// the sampled alpha, darkened by the tint when the layer has a tint track) and scale onto itself,
// decides whether it shows, and moves its follower frames with it.
//
// The layer's clock is the time of its position timeline (of its first timeline when the file
// gave it no position keys). A track the file gave no keys holds its neutral value: position and
// handle (0, 0), rotation 0, scale (1, 1), alpha 1, no tint.
//
// Phases: construction, Reset and Stop leave it stopped (not advancing); Play enters playing-in
// (towards the idle section) or playing (towards the end); playing-in turns into idling once the
// clock has passed the idle-in time; idling wraps the clock from the idle-out time back to the
// idle-in time, carrying the overshoot; finishing every timeline, or crossing the stop time, stops
// it (a looping layer that is playing starts again from 0 instead). A stopped layer keeps its last
// pose and still decides its visibility on every update. Created and owned by its instance.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibAnimation/InitialAnimatorData.h"

namespace ZarvoLib {

class AnimationLayer : public CGt2dFrame {
public:
    enum ELayerState {
        E_LAYER_PLAYING = 0, // towards the end (straight through, or out of the idle section)
        E_LAYER_PLAYING_IN = 1, // from the start towards the idle section
        E_LAYER_IDLING = 2, // looping between the idle-in and idle-out times
        E_LAYER_STOPPED = 3, // not advancing
    };

    // The texture path of a layer's image: the source when it is not empty; for a name holding
    // "{", the path the UI image table gives the text after the name's first character up to the
    // first "}" (empty when the table has none); otherwise the name.
    static vystl::wstring FindImagePath(const vystl::wstring& name, const vystl::wstring& source);

    // Takes over the record's animator (the record's pointer is cleared). Times in seconds;
    // idle times -1 for none. The image: the source's texture when the source is not empty; for
    // a name holding "{", the UI image named by the text after the name's first character up to
    // the first "}"; otherwise the name's texture. The layer shows its pose at time 0.
    AnimationLayer(const vystl::wstring& name, const vystl::wstring& source, float startTime, float endTime,
                   float idleIn, float idleOut, InitialAnimatorData* data);
    // Deletes the animator and the image; the follower frames stay.
    ~AnimationLayer() override;
    AnimationLayer(const AnimationLayer&) = delete;
    AnimationLayer& operator=(const AnimationLayer&) = delete;

    // The image becomes a child at layer 0; leaves the tree with the layer.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // One frame: the clock, the phase, the visibility, the pose and the followers.
    void Update();
    // One step of the clock and the phase (without visibility or pose).
    void UpdateAnimator();
    // Copies the pose at the clock onto the layer.
    void ApplyTransforms();
    // Each follower takes the layer's handle, position, rotation, alpha and scale (times the
    // follower scale); not its visibility or tint.
    void UpdateFollowerFrames();
    // Not owned.
    void AddFollowerFrame(CGt2dFrame* frame) { maFollowerFrames.push_back(frame); }

    // Seconds on the layer's clock.
    float GetClock() const;

    Animator* getAnimator() const { return mpAnimator; }
    CGt2dObjectImage* getImage() const { return mpImage; }
    int getState() const { return mState; }
    void setState(int state) { mState = state; }
    const vystl::wstring& getName() const { return mName; }
    const vystl::wstring& getSource() const { return mSource; }
    float getStartTime() const { return mStartTime; }
    float getEndTime() const { return mEndTime; }
    float getIdleIn() const { return mIdleIn; }
    float getIdleOut() const { return mIdleOut; }
    bool getLoop() const { return mbLoop; }
    void setLoop(bool loop) { mbLoop = loop; }
    bool getVisibleAtEnd() const { return mbVisibleAtEnd; }
    void setVisibleAtEnd(bool visible) { mbVisibleAtEnd = visible; }
    // The idle loop wrapped during the last update.
    bool getWrappedIdle() const { return mbWrappedIdle; }
    float getSpeed() const { return mSpeed; }
    void setSpeed(float speed) { mSpeed = speed; }
    float getFollowerScale() const { return mFollowerScale; }
    void setFollowerScale(float scale) { mFollowerScale = scale; }
    // Clock value in seconds at which the layer stops; 0 for none.
    float getTimeToStopAt() const { return mTimeToStopAt; }
    void setTimeToStopAt(float t) { mTimeToStopAt = t; }
    vystl::vector<CGt2dFrame*>& getFollowerFrames() { return maFollowerFrames; }
    void setFollowerFrames(const vystl::vector<CGt2dFrame*>& frames) { maFollowerFrames = frames; }

private:
    // The timeline whose clock is the layer's: position, else the first the layer has (-1 for
    // none).
    int ClockTimeline() const;

    Animator* mpAnimator;
    int mState = E_LAYER_STOPPED;
    vystl::vector<CGt2dFrame*> maFollowerFrames;
    vystl::wstring mName;
    vystl::wstring mSource;
    CGt2dObjectImage* mpImage = nullptr;
    float mIdleIn;
    float mIdleOut;
    float mStartTime;
    float mEndTime;
    float mFollowerScale = 1.0f;
    bool mbLoop = false;
    bool mbVisibleAtEnd = false;
    bool mbWrappedIdle = false;
    float mSpeed = 1.0f;
    float mTimeToStopAt = 0.0f;
    int mPositionTimeline;
    int mRotationTimeline;
    int mTintTimeline;
    int mScaleTimeline;
    int mAlphaTimeline;
    int mHandleTimeline;
};

} // namespace ZarvoLib
