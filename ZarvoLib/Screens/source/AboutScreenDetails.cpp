/*
 * Fills a column of texts from a table on entry and destructs them on leaving, so each visit
 * builds them afresh. Most lines are given as string ids, while the title and the version are
 * passed as finished text. The texts and the back button hang under the screen, and the screen
 * hangs in the 2D scene. Update runs the layout and watches for the way back.
 */
#include "AboutScreenDetails.h"

#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;

// The lines: a string id (the title is a fixed text) and the line's top.
struct Line {
    StringId::EStringId meId;
    float mfY;
};

// A marker rather than a text: a row with this id shows K_TITLE, so the table cannot use it for a
// blank line.
constexpr StringId::EStringId K_TITLE_LINE = StringId::EMPTY_STRING;

const Line K_LINES[AboutScreenDetails::KI_NUM_TEXTS] = {
    {K_TITLE_LINE, 150.0f},
    {StringId::DEVELOPED_BY_QUENLARIS, 200.0f},
    {StringId::PUBLISHED_BY_VY, 250.0f},
    {StringId::VERSION_NUMBER, 300.0f},
    {StringId::CUSTOMER_SERVICE_INFO, 350.0f},
    {StringId::AGREED_TO_TERMS_TEXT, 400.0f},
    {StringId::NETWORK_FEES, 500.0f},
    {StringId::TITLE_SCREEN_LEGAL, 600.0f},
};

} // namespace

AboutScreenDetails::AboutScreenDetails()
{
    BaseScreen::Construct();
}

AboutScreenDetails::~AboutScreenDetails()
{
    mBackButton.RemoveFromTree();
    for (CGt2dObjectText& text : maTexts)
        text.RemoveFromTree();
}

vystl::wstring AboutScreenDetails::VersionText(const vystl::wstring& format, const char* version)
{
    vystl::wstring wide;
    // A null version leaves the text empty. Going through unsigned char keeps bytes above 127 from
    // being sign-extended: 0xE9 becomes U+00E9, not U+FFE9. With "Version {0}" and "1.2" the
    // result is "Version 1.2".
    for (const char* c = version; c && *c; ++c)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return System::StringUtils::Format(format, wide, 0);
}

void AboutScreenDetails::OnEnter()
{
    mbPlayMenuTransition = false;
    // A layout that is already there is kept as it runs; a new one starts at its idle part,
    // without an intro.
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_BUS);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
    }
    const float box = static_cast<float>(View::getIOSWidth()) - KF_BOX_MARGIN;
    for (int i = 0; i < KI_NUM_TEXTS; ++i) {
        CGt2dObjectText& text = maTexts[i];
        text.RemoveFromTree();
        const StringId::EStringId id = K_LINES[i].meId;
        if (id == K_TITLE_LINE)
            text.Construct(Fonts::m2dHelveticaStdBd, vystl::wstring(K_TITLE), KF_TEXT_HEIGHT,
                           CGt2dObjectText::E_TEXT_EFFECT_NONE);
        else if (id == StringId::VERSION_NUMBER)
            text.Construct(Fonts::m2dHelveticaStdBd,
                           VersionText(LanguageManager::FindString(id), HI::GetAppVersionFunction()),
                           KF_TEXT_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
        else
            text.Construct(Fonts::m2dHelveticaStdBd, id, KF_TEXT_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
        // Set again on each entry, since OnLeave destructs the texts.
        text.setWordWrap(true);
        text.setLineJustification(CGt2dObjectText::E_JUSTIFY_CENTRE);
        text.setBoxWidth(box);
        text.setLineSpacing(KF_LINE_SPACING);
        text.setPosition(Vector2(KF_TEXT_X, K_LINES[i].mfY));
        AddChild(&text, KI_TEXT_LAYER);
    }
    mBackButton.RemoveFromTree();
    mBackButton.Construct();
    AddChild(&mBackButton, KI_BACK_BUTTON_LAYER);
    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
}

void AboutScreenDetails::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    if (InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                        Microsoft::Xna::Framework::Input::Buttons::B) ||
        mBackButton.HasTouched())
        FlowManager::SnapToScreen(FlowManager::mMainScreenFlow->getPreviousState());
    BaseScreen::Update();
}

void AboutScreenDetails::OnLeave()
{
    // Everything is detached before the texts are destructed, so the tree holds no destructed
    // text.
    RemoveFromTreeRecursively();
    for (CGt2dObjectText& text : maTexts)
        text.Destruct();
    BaseScreen::OnLeave();
}

} // namespace ZarvoLib
