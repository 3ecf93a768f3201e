#pragma once
// A check box of the sign-in menu: a square button, red without a tick or green with it, and the
// localised caption beside it. The menu toggles it when chosen and reads the state back by id.
// Owned by its menu.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "SignInMenuEntry.h"

namespace ZarvoLib {

class SignInCheckBoxMenuEntry : public SignInMenuEntry {
public:
    static constexpr float KF_TICK_SCALE = 0.75f;
    static constexpr float KF_CAPTION_GAP = 3.0f;
    static constexpr float KF_CAPTION_BOX_WIDTH = 640.0f;

    SignInCheckBoxMenuEntry(StringId::EStringId caption, const vystl::wstring& id, int layer, bool isTrue);
    ~SignInCheckBoxMenuEntry() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The state, the caption, the button's colour and the tick.
    void setIsTrue(bool isTrue);
    bool getIsTrue() const { return mbIsTrue; }
    const CGt2dObjectImage& getTick() const { return mTick; }

private:
    bool mbIsTrue = false;
    StringId::EStringId meCaption;
    CGt2dObjectImage mTick;
};

} // namespace ZarvoLib
