#pragma once
// A check box with a label beside it: the box is a button, green with a tick when ticked, red
// without. Only the box reacts to a tap (the owner polls it); the label is text only. Held by value
// by the settings page. Main thread only.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class SettingsCheckBox : public CGt2dFrame {
public:
    static constexpr float KF_BOX_MIN_WIDTH = 78.0f;
    static constexpr float KF_LABEL_GAP = 10.0f;
    static constexpr float KF_LABEL_HEIGHT = 40.0f;
    static constexpr float KF_TICK_SCALE = 0.75f;
    static constexpr const char16_t* K_TICK_IMAGE = u"checkbox_tick";

    SettingsCheckBox() = default;
    ~SettingsCheckBox() override = default;
    SettingsCheckBox(const SettingsCheckBox&) = delete;
    SettingsCheckBox& operator=(const SettingsCheckBox&) = delete;

    using CGt2dFrame::Construct;
    // The box, the tick over its centre and the label to its right; the frame is as wide as both.
    void Construct(bool ticked, StringId::EStringId label);
    void SetTicked(bool ticked);
    // Tears the label and the box's caption down.
    void Destruct();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    bool IsTicked() const { return mbTicked; }
    Button& GetBox() { return mBox; }
    const Button& GetBox() const { return mBox; }
    const CGt2dObjectText& GetLabel() const { return mLabel; }
    const CGt2dObjectImage& GetTick() const { return mTick; }

private:
    CGt2dObjectText mLabel;
    CGt2dObjectImage mTick;
    Button mBox;
    bool mbTicked = false;
};

} // namespace ZarvoLib
