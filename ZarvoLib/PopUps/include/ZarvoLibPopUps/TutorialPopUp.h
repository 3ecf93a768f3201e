#pragma once
// The instruction card that teaches one gesture or rule the first time it matters during play: a
// pop-up without a body that plays the instruction-screen layout over its dark backing, shows a
// picture chosen by name in the layout's picture layer, lays a title and an instruction text on
// the layout and waits for the player to press its continue button (or the pad's A). The press
// sends the layout to its out section; the card has finished when every layer of the layout has
// stopped. Built only by PopUpManager::SpawnTutorialPopUp, which stacks it like any pop-up; it has
// no completion callback, and an error code given to it is dropped. Main thread only.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class AnimationLayer;
class AnimationSetInstance;

class TutorialPopUp : public PopUp {
public:
    // The layout's layers that the card fills or follows.
    static constexpr const char16_t* K_PICTURE_LAYER = u"UI\\ios_style\\EVENT_FLICK-INSTRUCTIONS.png";
    static constexpr const char16_t* K_CONTINUE_LAYER = u"UI\\ios_style\\CONTINUE_END.png";
    static constexpr const char16_t* K_TITLE_LAYER = u"UI\\ios_style\\EVENT_TITLE_INSTRUCTIONS.png";

    static constexpr float KF_TITLE_HEIGHT = 78.0f;
    // A title wider than this at its height is drawn at the smaller height.
    static constexpr float KF_TITLE_MAX_WIDTH = 650.0f;
    static constexpr float KF_TITLE_SMALL_HEIGHT = 74.0f;
    static constexpr float KF_TITLE_DROP = 3.0f;
    static constexpr float KF_BODY_HEIGHT = 40.0f;
    // An instruction text wider than this is wrapped into a box.
    static constexpr float KF_BODY_MAX_WIDTH = 740.0f;
    static constexpr float KF_BODY_BOX_WIDTH = 760.0f;
    static constexpr float KF_BODY_BOX_HEIGHT = 100.0f;
    static constexpr float KF_BODY_LINE_SPACING = -4.0f;
    // Each wrapped line centred in the box.
    static constexpr CGt2dObjectText::ELineJustification KE_BODY_WRAPPED_JUSTIFICATION =
        static_cast<CGt2dObjectText::ELineJustification>(6);
    // How far the instruction text sits below its layer, on one line and wrapped.
    static constexpr float KF_BODY_DROP = 130.0f;
    static constexpr float KF_BODY_WRAPPED_DROP = 100.0f;

    // imageName: the UI image shown in the picture layer.
    TutorialPopUp(const vystl::wstring& imageName, StringId::EStringId title, StringId::EStringId body);
    // Deletes the layout if it is still held; tears the texts and the button down.
    ~TutorialPopUp() override;

    // The backing as every pop-up's, then the layout, the continue button, the title and the text.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The pop-up's frame, the layout and its followers, the continue press while waiting, and the
    // texts' places below their layers.
    void Update() override;
    // Every layer of the layout has stopped; the layout is deleted then. Without a layout (its file
    // is missing) the card has finished once it is closing and its backing has faded out.
    bool getIsFinished() override;

    const AnimationSetInstance* getAnimationSet() const { return mpAnimationSet; }
    const CGt2dObjectText& getTitle() const { return mTitle; }
    const CGt2dObjectText& getBodyText() const { return mBodyText; }
    const Button& getContinueButton() const { return mContinueButton; }
    bool getBodyWrapped() const { return mbBodyWrapped; }

private:
    // The layout's layer of that source, or null (also without a layout).
    AnimationLayer* Layer(const char16_t* source) const;
    // The texts' places: their layers' places with the card's offsets.
    void PlaceTexts();
    void DeleteAnimationSet();

    AnimationSetInstance* mpAnimationSet = nullptr;
    CGt2dObjectText mTitle;
    CGt2dObjectText mBodyText;
    Button mContinueButton;
    bool mbBodyWrapped = false;
    // The layout stopped and was deleted: the card stays finished.
    bool mbAnimationEnded = false;
};

} // namespace ZarvoLib
