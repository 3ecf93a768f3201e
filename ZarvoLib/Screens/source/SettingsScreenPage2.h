#pragma once
// The settings screen's second page, shown only outside a level: four buttons on a backing, for
// the account sign-in, the credits, the about screen and the usage-data choice. The settings
// screen polls the buttons and acts. Held by value by the settings screen. Main thread only.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class SettingsScreenPage2 : public CGt2dFrame {
public:
    static constexpr int KI_NUM_BUTTONS = 4;
    static constexpr const char16_t* K_BACKING_IMAGE = u"UI\\ios_style\\SETTINGS_BACKING2";
    // The buttons' width limits: all four are at least this wide, the first at most this wide
    // too (its caption shrinks to fit), the others at most a pixel wider.
    static constexpr float KF_WIDE = 665.0f;
    static constexpr float KF_WIDE_MAX = 666.0f;
    // In French the credits caption is lowered by this much to fit its button.
    static constexpr float KF_FRENCH_CREDITS_LOWERING = 10.0f;

    SettingsScreenPage2() = default;
    ~SettingsScreenPage2() override = default;
    SettingsScreenPage2(const SettingsScreenPage2&) = delete;
    SettingsScreenPage2& operator=(const SettingsScreenPage2&) = delete;

    void Construct() override;
    void Destruct();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // A tap of this frame on the visible button (index 0 to 3); plays the menu-select sound then.
    bool HasTouchedButton(int index);
    bool HasTouchedButton1() { return HasTouchedButton(0); }
    bool HasTouchedButton2() { return HasTouchedButton(1); }
    bool HasTouchedButton3() { return HasTouchedButton(2); }
    bool HasTouchedButton4() { return HasTouchedButton(3); }

    const Button& GetButton(int index) const { return maButtons[index]; }

private:
    CGt2dObjectImage mBacking;
    Button maButtons[KI_NUM_BUTTONS];
};

} // namespace ZarvoLib
