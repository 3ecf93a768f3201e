#pragma once
// The base of every in-game HUD element (prompts, markers, bars, meters, scores, the HUD message
// manager, the traffic arrows, the wheel of fortune): a 2D frame that the HUD overlay drives through
// one fixed set of operations (content and stage loads, showing and hiding by HUD set, pausing,
// resetting, a per-frame update), with a name it is registered under, a permanent parent frame it
// attaches itself to while shown, and a fade that makes it translucent while the player's vehicle
// is underneath it on screen.
//
// Shown means attached to the permanent parent. A component whose UpdateAnimation returns true is
// taken out of the tree by its parent's animation pass but stays marked shown until Hide; the next
// Show attaches it again. Components live for the whole process. Main thread only.

#include <string_view>

#include "VySTL/string.h"
#include "XnaFramework/Vector4.h"
#include "Z4Gt2d/CGt2dFrame.h"

namespace ZarvoLib {

class HUDComponent : public CGt2dFrame {
public:
    // Only the frame: no permanent parent, empty name.
    HUDComponent() = default;
    ~HUDComponent() override = default;
    HUDComponent(const HUDComponent&) = delete;
    HUDComponent& operator=(const HUDComponent&) = delete;

    // Measures and arranges the frame.
    void OnAddToTree() override;
    void OnRemoveFromTree() override { }

    // Resets the frame and takes parent as the permanent parent (not owned); hidden, unpaused, no
    // fade, empty name. The first call in the process registers the "HUD Components" monitor
    // page. A component still attached leaves the tree first, so its old parent keeps no stale
    // child. Every derived Construct calls this first.
    virtual void Construct(CGt2dFrame* parent);
    using CGt2dFrame::Construct;
    virtual void Destruct() { }
    // Hands back every mixer sound the component holds itself, leaving its handles null (the
    // world screen's end: none may outlive the game's mixer). The component makes them again
    // when it is constructed or used next.
    virtual void DestroySounds() { }
    // Whether the component may be shown at all when its HUD set shows it.
    virtual bool getShowable() const { return true; }
    // The alpha the fade goes down to while the player's vehicle is underneath.
    virtual float getFadedAlpha() const { return 0.25f; }
    virtual void LoadContent() { }
    virtual void UnloadContent() { }
    virtual void UnloadStage() { }
    // Resets the fade: full alpha, clock at 1 s, not fading.
    virtual void LoadStage();
    // Both reset the fade through LoadStage.
    virtual void OnStageTryAgain() { LoadStage(); }
    virtual void RestartLevel() { LoadStage(); }
    // The layer at which Show attaches the component to its permanent parent.
    virtual int getDepthFromParent() const { return 0; }
    // Attaches the component to its permanent parent unless it already has a parent; shown.
    virtual void Show();
    // Detaches the component; hidden.
    virtual void Hide();
    virtual void OnZudavOverStart() { }
    virtual void Pause() { mbIsPaused = true; }
    virtual void Resume() { mbIsPaused = false; }
    virtual void Reset() { mbIsPaused = false; }
    // While shown: the fade, over the simulation timestep (it stands while the simulation is
    // paused). Derived components fade only when they call this.
    virtual void Update();
    // Offsets from the frame's position (left, top, right, bottom) of the box that the player's
    // vehicle must be under for the fade; zero here.
    virtual Vector4 getCollisionBox() const { return Vector4(); }

    const vystl::wstring& getName() const { return mName; }
    // Copied into the name's own storage, which Construct empties but keeps: naming the component
    // again after a new Construct makes no heap call when the name fits.
    void setName(std::u16string_view name) { mName.assign(name.data(), name.size()); }
    bool getIsShown() const { return mbIsShown; }
    bool getIsPaused() const { return mbIsPaused; }
    CGt2dFrame* getPermanentParentFrame() const { return mpPermanentParentFrame; }
    float getFadeTime() const { return mfFadeTime; }
    float getFadeAlpha() const { return mfAlpha; }

    // The player's current vehicle, projected into the frame's coordinates, lies strictly inside
    // the collision box widened by 50 pixels on every side. False during the last hurrah and while
    // the player has no vehicle.
    bool PlayerUnderComponent();

    // The performance-monitor page of the components' own monitors; -1 until the first Construct.
    static inline int mMonitorPage = -1;

protected:
    bool mbIsPaused = false;
    bool mbIsShown = false;
    CGt2dFrame* mpPermanentParentFrame = nullptr;
    vystl::wstring mName;
    // The fade clock runs from 1 down to just under 0 over 1 s of simulation time; the alpha
    // follows it between getFadedAlpha() and 1.
    float mfFadeTime = 1.0f;
    float mfAlpha = 1.0f;
    bool mbFadingIn = false;
    bool mbFadingOut = false;
};

} // namespace ZarvoLib
