#pragma once
// What the four Ferroby screens (the hub, the friend and score recommendations and the challenges)
// share: the title plate that rides on the layout's signpost, the backdrop layers put under the
// screen's own frames, the connecting panel, the one-time tutorial pop-up, the pulsing empty-list
// text and the wait for a page of the web components behind the connecting panel. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibScreens/SignInMenu.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibWidgets/PopUpItems.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class FerrobyScreenParts {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // The layout layer the title plate follows.
    static constexpr const char16_t* K_SIGNPOST_LAYER = u"UI\\ios_style\\POST.png";
    // The layout layers drawn under everything the screen adds: every layer whose source name
    // contains the first, and the road.
    static constexpr const char16_t* K_TEXTURE_PASS_PART = u"UI\\ios_style\\texturepass";
    static constexpr const char16_t* K_ROAD_LAYER = u"UI\\ios_style\\ROAD_BLACK.png";
    // Where the title plate's top-left corner sits from the signpost's place.
    static constexpr Vector2 K_TITLE_OFFSET{-70.0f, -440.0f};
    // The empty-list text's pulse: its scale runs between these at this rate.
    static constexpr float KF_EMPTY_PULSE_RATE = 1.2f;
    static constexpr float KF_EMPTY_PULSE_LOW = 1.0f;
    static constexpr float KF_EMPTY_PULSE_HIGH = 1.05f;
    static constexpr float KF_EMPTY_TEXT_HEIGHT = 40.0f;

    // The title plate: a caption in the title style without sheen that ignores held touches,
    // following the layout's signpost (when the layout has one), added to the screen at layer.
    static void BuildTitle(Button& title, StringId::EStringId caption, AnimationSetInstance* layout,
                           CGt2dFrame& screen, int layer);
    // Once per frame after the layout's update: the plate moved from its signpost place by offset,
    // placed by its top-left corner.
    static void PlaceTitle(Button& title, Vector2 offset);
    // The texture-pass layers and the road drawn at minus the base layer: under every frame of the
    // screen.
    static void PutBackdropUnder(AnimationSetInstance* layout, int baseLayer);
    // The panel that tells the player the game is connecting: built busy, added at layer, sliding
    // in.
    static void BuildConnectingPanel(SignInMenu& panel, CGt2dFrame& screen, int layer);
    // The empty-list text, hidden, centred at its top on (x, y).
    static void BuildEmptyText(CGt2dObjectText& text, StringId::EStringId id, CGt2dFrame& screen, Vector2 at,
                               int layer);
    // Shows the text exactly while the list is empty, pulsing about its centre.
    static void UpdateEmptyText(CGt2dObjectText& text, bool listEmpty);
    // The pad's B (Escape in a window) pressed this frame: the back, as the back button's touch,
    // on every Ferroby page (never while a pop-up takes the input).
    static bool BackPressed();
    // The tutorial pop-up of a page (0 hub, 1 challenges, 2 score and 3 friend recommendations):
    // spawned with one "continue" item, and the page recorded as seen and saved at once, so that it
    // shows once per profile even when the game stops while it is open.
    static void SpawnTutorial(int page, StringId::EStringId body, PopUpCallback callback, void* screen);
};

// A page of the web components asked for behind the connecting panel: it is ready once its
// operation has finished and more than the panel's minimum time has passed, however fast the
// reply. The screen owns the operation; one still running when the screen lets go is handed back
// to the view-model manager. Without a network layer nothing can be asked, and the wait ends
// after the minimum time.
class FerrobyPageWait {
public:
    static constexpr float KF_MIN_SECONDS = 2.0f;

    FerrobyPageWait() = default;
    ~FerrobyPageWait() { Release(); }
    FerrobyPageWait(const FerrobyPageWait&) = delete;
    FerrobyPageWait& operator=(const FerrobyPageWait&) = delete;

    // Lets the last operation go, asks for the page, and restarts the timer.
    void Request(Network::EPageContents page);
    // Lets the last operation go and waits for this one instead (null: none), restarting the timer.
    void Wait(Network::HTTPServerOperation* operation);
    // Restarts the timer on the operation held (a finished one stays finished).
    void Restart() { mfTimer = 0.0f; }
    // Adds the step; true once the operation has finished and the timer is above the minimum.
    bool Step(float seconds);
    void Release();

    const Network::HTTPServerOperation* getOperation() const { return mpOperation; }
    float getTimer() const { return mfTimer; }

private:
    Network::HTTPServerOperation* mpOperation = nullptr;
    float mfTimer = 0.0f;
};

} // namespace ZarvoLib
