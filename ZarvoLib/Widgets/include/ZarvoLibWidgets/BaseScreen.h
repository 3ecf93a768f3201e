#pragma once
// The base of every full-screen screen of the game: a 2D frame with the life-cycle operations the
// screen flow and the game view call, and one animated layout (an animation set) at a time,
// swapped for the next layout when the screen transitions in or out.
//
// Screens are created once by the flow manager and live for the process. Their real set-up happens
// in Construct and LoadContent (the game view's deferred load calls both on every screen); the flow
// then calls OnEnter, Update every frame while the screen is current or leaving, the transition
// calls of an animated move, and OnLeave. Main thread only.

#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"

namespace ZarvoLib {

class BaseScreen : public CGt2dFrame {
public:
    // The animation value that stands for no layout.
    static constexpr AnimationDictionary::EAnimation K_NO_ANIMATION =
        static_cast<AnimationDictionary::EAnimation>(AnimationDictionary::K_NUM_ANIMATIONS);
    // The image whose layers stay hidden on low-performance hardware.
    static constexpr const char16_t* K_TEXTURE_PASS_SOURCE = u"UI\\ios_style\\texturepass.png";

    BaseScreen();
    // Deletes the animation set the screen still holds.
    ~BaseScreen() override;
    BaseScreen(const BaseScreen&) = delete;
    BaseScreen& operator=(const BaseScreen&) = delete;

    // Resets the frame: no animation set (one still held is deleted), animation layer 0, no
    // menu-transition sound. A screen that is on show (the deferred load constructs every screen
    // while the start-load screen is current) keeps its place in the tree, so that its OnLeave
    // still takes it out.
    void Construct() override;

    virtual void Destruct() { }
    virtual void LoadContent() { }
    virtual void UnloadContent() { }
    virtual void OnStageTryAgain() { }
    // Swaps in the layout and plays its out part; nothing for K_NO_ANIMATION.
    virtual void OnTransitionOut(AnimationDictionary::EAnimation animation);
    // Swaps in the layout and plays it in; nothing for K_NO_ANIMATION.
    virtual void OnTransitionIn(AnimationDictionary::EAnimation animation);
    // Plays the menu-transition sound when the screen asks for it.
    virtual void OnEnter();
    // Takes the animation set out of the tree and deletes it.
    virtual void OnLeave();
    // Hides the texture-pass layers (collected on low-performance hardware only).
    virtual void Update();
    // Nothing: the layout draws through the 2D tree.
    virtual void Draw() { }
    virtual void Pause() { }
    virtual void Resume() { }
    virtual void RestartLevel() { }
    virtual void Hide() { }
    virtual void Show() { }
    virtual void Release() { }

    // Replaces the set held in slot (normally the screen's own) by a new instance of animation,
    // added under the screen at the screen's animation layer; frames that followed named layers
    // of the old set follow the layers of the same names in the new one. A layout that is not
    // loaded leaves the slot empty.
    void SwitchAnimsets(AnimationSetInstance*& slot, AnimationDictionary::EAnimation animation);

    AnimationSetInstance* getAnimationSet() const { return mpAnimationSet; }
    int getAnimationLayer() const { return miAnimationLayer; }
    const vystl::vector<AnimationLayer*>& getTexturePassLayers() const { return maTexturePassLayers; }

protected:
    // The current layout, a child of the screen frame; owned.
    AnimationSetInstance* mpAnimationSet = nullptr;
    // The 2D layer each new animation set gets under the screen.
    int miAnimationLayer = 0;
    // Entering the screen plays the menu-transition sound.
    bool mbPlayMenuTransition = false;
    // Layers of the current set hidden every Update on low-performance hardware; emptied when the
    // set is deleted.
    vystl::vector<AnimationLayer*> maTexturePassLayers;
};

} // namespace ZarvoLib
