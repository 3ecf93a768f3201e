#pragma once
// One answer of a pop-up's menu: a button with the caption (a localised string or a literal text)
// whose style carries the highlight look (0 highlighted, 4 plain, set by the menu's ArrangeItems),
// and the gesture that also chooses it with its animated icon, shown only while a motion-sensing
// device is connected. The entry is as large as its button. Owned by its menu.

#include "Z4Strings/StringId.h"
#include "ZarvoLibInput/NaturalInputState.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"
#include "ZarvoLibWidgets/Button.h"
#include "ZarvoLibWidgets/MotionGestureIcon.h"

namespace ZarvoLib {

class PopUpMenuEntry : public BaseMenuEntry {
public:
    static constexpr int KI_STYLE_HIGHLIGHTED = Button::E_STYLE_GREEN;
    static constexpr int KI_STYLE_PLAIN = Button::E_STYLE_RED;
    // The gesture whose icon is the still one.
    static constexpr NaturalInputState::EGesture KE_GESTURE_STILL_ICON =
        static_cast<NaturalInputState::EGesture>(7);
    static constexpr float KF_BUTTON_SCALE = 1.0f;
    static constexpr float KF_ICON_SCALE = 0.5f;
    // The gesture icon sits this far right of the entry's own (empty) text.
    static constexpr float KF_ICON_GAP = 40.0f;

    PopUpMenuEntry(const vystl::wstring& id, StringId::EStringId caption,
                   NaturalInputState::EGesture gesture);
    PopUpMenuEntry(const vystl::wstring& id, const vystl::wstring& caption,
                   NaturalInputState::EGesture gesture = NaturalInputState::E_GESTURE_NONE);
    // Tears the button down.
    ~PopUpMenuEntry() override;

    // Attaches the text, the gesture icon and the button, then measures and places the icon.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Measures the children, then takes the button's size.
    void MeasureSizes() override;
    float getHeight() const override { return mButton.getInnerSize().Y; }
    // Both measure again and place the icon; the look comes from the button's style.
    void PlayHighlight() override;
    void StopHighlighting() override;
    // Advances the gesture icon, shows it only while a motion-sensing device is connected and
    // places it.
    void Update() override;

    // The button's style with its sheen on.
    void SetStyle(int style);
    // Limits the button to that width; it fits its caption again and the entry takes its size.
    void SetMaxWidth(float width);
    int getStyle() const { return miStyle; }
    NaturalInputState::EGesture getGesture() const { return meGesture; }
    const Button& getButton() const { return mButton; }
    const MotionGestureIcon& getGestureIcon() const { return mGestureIcon; }

private:
    // The common part of both constructors, after the caption is set.
    void Build(NaturalInputState::EGesture gesture);
    void PlaceGestureIcon();

    Button mButton;
    MotionGestureIcon mGestureIcon;
    NaturalInputState::EGesture meGesture = NaturalInputState::E_GESTURE_NONE;
    int miStyle = KI_STYLE_HIGHLIGHTED;
};

} // namespace ZarvoLib
