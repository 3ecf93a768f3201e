#include "SettingsScreenPage2.h"

#include "Z4Language/LanguageManager.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

namespace {

using Vector2 = CGt2dFrame::Vector2;

struct ButtonRow {
    StringId::EStringId meCaption;
    Vector2 mPosition;
};

const ButtonRow K_BUTTONS[SettingsScreenPage2::KI_NUM_BUTTONS] = {
    {StringId::SETTINGS_ACCOUNT_SETTINGS, Vector2(57.0f, 25.0f)},
    {StringId::OPTIONMENU_CREDITS, Vector2(57.0f, 125.0f)},
    {StringId::ABOUT_ABOUT, Vector2(57.0f, 225.0f)},
    {StringId::SHARE_USAGE_DATA_TITLE, Vector2(57.0f, 325.0f)},
};

constexpr int K_FRENCH = 1;

// A caption shrunk to the button's maximum width is as wide as the button less its margin, which
// is a little wider than the bar between the end caps: it is lowered further, a pixel of height at
// a time, until it lies inside that bar.
void FitSettingsCaptionBetweenEndCaps(Button& button)
{
    CGt2dObjectText& caption = button.mText;
    const float room = button.mMidImage.getInnerSize().X;
    while (caption.getContentWidth() > room && caption.getTextHeight() > 1.0f)
        caption.setTextHeight(caption.getTextHeight() - 1.0f);
}

} // namespace

void SettingsScreenPage2::Construct()
{
    CGt2dFrame::Construct();
    mBacking = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BACKING_IMAGE));
    for (int i = 0; i < KI_NUM_BUTTONS; ++i) {
        Button& button = maButtons[i];
        button.Construct(1.0f);
        button.mText.setStringID(K_BUTTONS[i].meCaption);
        button.SetStyle(Button::E_STYLE_WHITE, true);
        // Every button is as wide as the others: a first button that only hugged its caption
        // ("Account Settings") left the caption no room inside its bar's end caps.
        if (i == 0) {
            button.SetMinWidth(KF_WIDE);
            button.SetMaxWidth(KF_WIDE);
        } else {
            button.SetMinWidth(KF_WIDE);
            button.SetMaxWidth(KF_WIDE_MAX);
        }
        button.setPosition(K_BUTTONS[i].mPosition);
    }
    if (static_cast<int>(LanguageManager::getCurrentLanguage()) == K_FRENCH) {
        CGt2dObjectText& caption = maButtons[1].mText;
        caption.setTextHeight(caption.getTextHeight() - KF_FRENCH_CREDITS_LOWERING);
    }
    for (Button& button : maButtons)
        FitSettingsCaptionBetweenEndCaps(button);
    const Vector2 size = mBacking.getInnerSize();
    setInnerSize(size);
    setOriginalSize(size);
}

void SettingsScreenPage2::Destruct()
{
    for (Button& button : maButtons)
        button.Destruct();
}

void SettingsScreenPage2::OnAddToTree()
{
    AddChild(&mBacking, 0);
    for (Button& button : maButtons)
        AddChild(&button, 20);
}

void SettingsScreenPage2::OnRemoveFromTree()
{
    mBacking.RemoveFromTree();
    for (Button& button : maButtons)
        button.RemoveFromTree();
}

bool SettingsScreenPage2::HasTouchedButton(int index)
{
    return index >= 0 && index < KI_NUM_BUTTONS && maButtons[index].HasTouched();
}

} // namespace ZarvoLib
