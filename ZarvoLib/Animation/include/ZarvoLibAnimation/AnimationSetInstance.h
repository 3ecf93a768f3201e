#pragma once
// The playable, on-screen form of an animation set: a frame whose children are its layers, the
// last layer of the file first (drawn first, so the file's first layer is on top). Screens play
// it in three phases: in (from the start to the idle section), idle (looping between the idle-in
// and idle-out times for as long as they like) and out (from the idle section to the end), or
// straight through when the set has no idle section. Owned by the screen that created it.

#include <string_view>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibAnimation/InitialAnimatorData.h"

namespace ZarvoLib {

class AnimationSetInstance : public CGt2dFrame {
public:
    using FollowerMap = vystl::map<vystl::wstring, vystl::vector<CGt2dFrame*>*>;

    // One layer per record, each taking over its record's animator; idle times in seconds, -1
    // for none.
    AnimationSetInstance(const vystl::vector<InitialAnimatorData*>& records, float idleIn, float idleOut);
    // Deletes every layer.
    ~AnimationSetInstance() override;
    AnimationSetInstance(const AnimationSetInstance&) = delete;
    AnimationSetInstance& operator=(const AnimationSetInstance&) = delete;

    // The layers become children at layer 0 in list order, then the instance measures itself.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // Playing in when both idle times are set, otherwise straight through; the clocks run on
    // from where they stand.
    void Play();
    // Every layer plays towards the end.
    void PlayThrough();
    // Nothing without an idle-out time; otherwise every layer plays towards the end, from the
    // idle-out time when jump is set, else from where it stands.
    void PlayOut(bool jump);
    // Every layer stopped at time 0, not looping.
    void Reset();
    // Every layer stopped where it stands.
    void Stop();
    // Every layer starts again from 0 when it finishes while playing.
    void Loop();
    // Every layer stops on the update that carries its clock past t seconds (0: never).
    void SetTimeToStopAt(float t);
    // Every layer with an idle-in time jumps to it; phases stay.
    void SetToStartOfIdle();
    // Some layer is idling.
    bool IsIdling() const;
    // Every layer is stopped (true without layers).
    bool IsStopped() const;

    // Each layer's Update, in list order.
    void Update();
    // For each layer: its Update, then shown only if its last synced placement overlaps the
    // rectangle (0, 0, width, height).
    void HideOffscreenLayersThenUpdate(int width, int height);
    // For each layer: shown only if it overlaps the rectangle, then its Update, whose own
    // visibility decision replaces that one.
    void UpdateThenHideOffscreenLayers(int width, int height);

    // The first layer in list order whose source is exactly the text, or null. A look-up by a
    // literal makes no heap call (screens look their layers up every frame).
    AnimationLayer* GetLayerBySourceName(std::u16string_view source) const;
    vystl::vector<AnimationLayer*> GetAllLayersWithSourceName(const vystl::wstring& source) const;
    // Every layer whose source contains the text (every layer for an empty text).
    vystl::vector<AnimationLayer*> GetAllLayersWithSourceNameContaining(const vystl::wstring& text) const;
    // The same layers, in list order, appended to a list the caller keeps (not emptied first):
    // no heap call once the list has room (a screen sorting its layout's layers on each entry).
    void AddLayersWithSourceName(std::u16string_view source, vystl::vector<AnimationLayer*>* found) const;
    void AddLayersWithSourceNameContaining(std::u16string_view text,
                                           vystl::vector<AnimationLayer*>* found) const;
    // Each layer with followers: its name to its follower list (the lists stay the layers'; of
    // layers with one name the first in list order wins).
    FollowerMap GetFollowerFrames() const;
    // Each layer whose name is a key takes a copy of that list in place of its own.
    void SetFollowerFrames(const FollowerMap& followers);

    const vystl::vector<AnimationLayer*>& getLayers() const { return maLayers; }
    float getIdleIn() const { return mIdleIn; }
    float getIdleOut() const { return mIdleOut; }

private:
    vystl::vector<AnimationLayer*> maLayers;
    float mIdleIn;
    float mIdleOut;
};

} // namespace ZarvoLib
