#pragma once
// One answer of a pop-up's menu: its caption (a localised string or a literal text) on a plain
// backing that shows the entry's button style (0 highlighted, 4 plain), and the gesture that also
// chooses it. In this form the caption stands in for the menu button.

#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibInput/NaturalInputState.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"

namespace ZarvoLib {

class PopUpMenuEntry : public BaseMenuEntry {
public:
    static constexpr int KI_STYLE_HIGHLIGHTED = 0;
    static constexpr int KI_STYLE_PLAIN = 4;
    static constexpr float KF_TEXT_HEIGHT = 34.0f;

    PopUpMenuEntry(const vystl::wstring& id, StringId::EStringId caption,
                   NaturalInputState::EGesture gesture);
    PopUpMenuEntry(const vystl::wstring& id, const vystl::wstring& caption);
    ~PopUpMenuEntry() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The entry takes its caption's size with some room around it.
    void MeasureSizes() override;
    float getHeight() const override { return getInnerSize().Y; }

    void SetStyle(int style);
    int getStyle() const { return miStyle; }
    NaturalInputState::EGesture getGesture() const { return meGesture; }
    const CGt2dObjectText& getCaption() const { return mCaption; }

private:
    CGt2dObjectText mCaption;
    NaturalInputState::EGesture meGesture = NaturalInputState::E_GESTURE_NONE;
    int miStyle = KI_STYLE_HIGHLIGHTED;
};

} // namespace ZarvoLib
