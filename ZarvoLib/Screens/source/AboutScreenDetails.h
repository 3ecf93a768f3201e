#pragma once
// The about details: eight centred lines under the bus layout (the game's title, who developed and
// published it, the application's version, the customer-service note and the legal notes), each
// wrapped in a box 210 narrower than the page. Back (its button or the pad's B) snaps to the
// screen the flow was in before, the about screen. Entered and left by snaps; it never plays a
// transition. Created once by the flow manager. Main thread only.

#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWidgets/BackButton.h"

namespace ZarvoLib {

class AboutScreenDetails : public BaseScreen {
public:
    static constexpr int KI_NUM_TEXTS = 8;
    static constexpr int KI_TEXT_LAYER = 13;
    static constexpr int KI_BACK_BUTTON_LAYER = 9;
    static constexpr float KF_TEXT_HEIGHT = 30.0f;
    static constexpr float KF_TEXT_X = 100.0f;
    static constexpr float KF_BOX_MARGIN = 210.0f;
    static constexpr float KF_LINE_SPACING = -6.0f;
    // The title line, the same in every language.
    static constexpr const char16_t* K_TITLE = u"Torvane\u2122 ZARVO!";

    AboutScreenDetails();
    ~AboutScreenDetails() override;

    void Construct() override { }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // The version line's text: the string's "{0}" replaced by the version.
    static vystl::wstring VersionText(const vystl::wstring& format, const char* version);

    const CGt2dObjectText& getText(int index) const { return maTexts[index]; }
    const BackButton& getBackButton() const { return mBackButton; }

private:
    CGt2dObjectText maTexts[KI_NUM_TEXTS];
    BackButton mBackButton;
};

} // namespace ZarvoLib
