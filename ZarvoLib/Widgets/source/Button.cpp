/*
 * Builds a touch button whose three image pieces follow the width of the caption. Construct comes
 * first and leaves the pieces empty; SetText stores the caption and hands over to SetStyle, which
 * picks textures and colour and then runs Arrange and MeasureSizes. Arrange settles the caption
 * height and the places of the pieces, and MeasureSizes derives the button's size from them, so
 * the order of the two matters. The glint is made in SetStyle, advanced by UpdateGlint and freed
 * in Destruct; a null pointer means there is none.
 */
#include "ZarvoLibWidgets/Button.h"

#include <algorithm>
#include <string_view>

#include "ZarvoLibWidgets/WidgetTap.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibAudio/MenuSounds.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

namespace {

using Color = Microsoft::Xna::Framework::Graphics::Color;
namespace SE = Microsoft::Xna::Framework::Graphics::SpriteEffects;

struct StyleLook {
    const char16_t* end;
    const char16_t* mid;
    Color caption;
    bool smallText;
    bool shading;
};

const Color K_WHITE(255, 255, 255, 255);
const Color K_NEAR_BLACK(8, 8, 8, 255);

// Indexed by the EStyle value, so the rows must keep the enum's order, and a new style needs both
// a row here and a higher KI_NUM_STYLES.
const StyleLook K_LOOKS[Button::KI_NUM_STYLES] = {
    {u"green_button_end", u"green_button_mid", K_WHITE, true, false},
    {u"new_name_end", u"new_name_mid", K_WHITE, false, true},
    {u"white_button_end", u"white_button_mid", K_NEAR_BLACK, false, false},
    {u"white_button_end", u"white_button_mid", K_NEAR_BLACK, true, false},
    {u"red_button_end", u"red_button_mid", K_WHITE, true, false},
    {u"title_name_end", u"title_name_mid", K_WHITE, false, true},
    {u"black_button_end", u"black_button_mid", K_WHITE, true, false},
};

constexpr const char16_t* K_SHADING_END = u"title_name_end_shading";
constexpr const char16_t* K_SHADING_MID = u"title_name_mid_shading";
constexpr float KF_GLINT_MAX_DELAY = 3.0f;
// The glint sits this far up and left of the left end.
constexpr float KF_GLINT_OFFSET = -10.0f;
// The caption sits this far below the button's centre.
constexpr float KF_CAPTION_DROP = 2.0f;
// The width fit stops at this fraction of the base caption height.
constexpr float KF_MIN_TEXT_FRACTION = 0.1f;

// Copies place and size but neither texture nor mirroring, so a shading piece covers its base
// piece and keeps its own picture.
void CopyPlacement(const CGt2dObjectImage& from, CGt2dObjectImage* to)
{
    to->setPosition(from.getPosition());
    to->setInnerSize(from.getInnerSize());
}

} // namespace

void Button::Construct(float scale)
{
    CGt2dFrame::Construct();
    mfTextHeight = KF_BASE_TEXT_HEIGHT * scale;
    mpAnimationSetInstance = nullptr;
    mText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, mfTextHeight,
                    CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mText.setHandle({0.5f, 0.5f});
    for (CGt2dObjectImage* piece : {&mEndImage, &mMidImage, &mEndImageMirrored, &mEndShadingImage,
                                    &mMidShadingImage, &mEndShadingImageMirrored})
        *piece = CGt2dObjectImage();
    mEndShadingImage.setVisible(false);
    mMidShadingImage.setVisible(false);
    mEndShadingImageMirrored.setVisible(false);
    mfMaxWidth = KF_NO_MAX_WIDTH;
    mfMinWidth = 0.0f;
    const Vector2 right = mEndImageMirrored.getPosition() + mEndImageMirrored.getInnerSize();
    // Provisional, as it is taken from an empty piece; MeasureSizes sizes the sheen again after
    // each layout.
    mSheen.Construct(Vector2(right.X - KF_SHEEN_INSET, mEndImageMirrored.getInnerSize().Y - KF_SHEEN_INSET));
    mfTextHeightScale = 1.0f;
    setPressFeedback(true);
    mfAnimationDelay = 0.0f;
    mfAnimationTimer = 0.0f;
}

void Button::UpdateGlint(float elapsedSeconds)
{
    if (!mpAnimationSetInstance)
        return;
    mfAnimationTimer += elapsedSeconds;
    // The timer is not reset on a start, so past the delay a glint that has stopped starts again
    // on the next call. With a delay of 1.5 and steps of 0.5, the third call only equals the delay
    // and the fourth starts the glint.
    if (mpAnimationSetInstance->IsStopped() && mfAnimationTimer > mfAnimationDelay) {
        mpAnimationSetInstance->Play();
        mpAnimationSetInstance->Loop();
    }
    mpAnimationSetInstance->Update();
}

void Button::Destruct()
{
    mText.Destruct();
    delete mpAnimationSetInstance;
    // Cleared so that a second call deletes nothing and SetStyle can make a new glint.
    mpAnimationSetInstance = nullptr;
}

void Button::SetText(StringId::EStringId id, EStyle style, bool showSheen)
{
    // The caption goes in before SetStyle, whose layout measures it; the other way round the
    // button would be sized for the old text.
    mText.setStringID(id);
    SetStyle(style, showSheen);
}

void Button::SetText(const vystl::wstring& text, EStyle style, bool showSheen)
{
    mText.setText(text);
    SetStyle(style, showSheen);
}

void Button::SetStyle(EStyle style, bool showSheen)
{
    // The looks' names as they stand: no text is made for them.
    std::u16string_view end, mid;
    Color caption(0, 0, 0, 0);
    if (style >= 0 && style < KI_NUM_STYLES) {
        const StyleLook& look = K_LOOKS[style];
        end = look.end;
        mid = look.mid;
        caption = look.caption;
        if (look.smallText)
            mfTextHeightScale = KF_SMALL_TEXT_SCALE;
        if (look.shading) {
            mEndShadingImage.setImageTexture(UIImageDictionary::GetTexture(K_SHADING_END));
            mMidShadingImage.setImageTexture(UIImageDictionary::GetTexture(K_SHADING_MID));
            mEndShadingImageMirrored.setImageTexture(UIImageDictionary::GetTexture(K_SHADING_END));
            mEndShadingImageMirrored.setSpriteEffect(SE::FlipHorizontally);
            mEndShadingImage.setVisible(true);
            mMidShadingImage.setVisible(true);
            mEndShadingImageMirrored.setVisible(true);
        }
        if (style == E_STYLE_NEW_NAME) {
            if (!mpAnimationSetInstance)
                AnimationDictionary::CreateInstance(&mpAnimationSetInstance,
                                                    AnimationDictionary::E_ANIM_GLINT);
            // Drawn anew on each call with this style, while an existing glint is kept. The random
            // wait lets several buttons glint out of step.
            mfAnimationDelay = GameRandom::Get().NextFloat(0.0f, KF_GLINT_MAX_DELAY);
        }
    }
    mText.setColour(caption);
    // An unknown name gives no texture: the piece then draws nothing and keeps its size.
    mEndImage.setImageTexture(end.empty() ? nullptr : UIImageDictionary::GetTexture(end));
    mMidImage.setImageTexture(mid.empty() ? nullptr : UIImageDictionary::GetTexture(mid));
    mEndImageMirrored.setImageTexture(end.empty() ? nullptr : UIImageDictionary::GetTexture(end));
    mEndImageMirrored.setSpriteEffect(SE::FlipHorizontally);
    mSheen.setVisible(showSheen);
    // Comes after the textures are set, because the layout reads the sizes of the end pieces.
    Arrange();
    MeasureSizes();
}

void Button::SetMinWidth(float width)
{
    mfMinWidth = width;
    Arrange();
    MeasureSizes();
}

void Button::SetMaxWidth(float width)
{
    mfMaxWidth = width;
    Arrange();
    MeasureSizes();
}

void Button::ShrinkTextHeight(float amount)
{
    // The pieces and the button's size stay as they are; only the caption gets smaller.
    mText.setTextHeight(mText.getTextHeight() - amount);
}

bool Button::HasTouched()
{
    // Nothing here uses up the tap, so polling twice in one frame asks for the sound twice.
    if (!IsFirstTapInside(*this))
        return false;
    MenuSounds::PlayMenuSelect();
    return true;
}

void Button::OnAddToTree()
{
    AddChild(&mEndImage, 0);
    AddChild(&mMidImage, 0);
    AddChild(&mEndImageMirrored, 0);
    AddChild(&mText, 0);
    AddChild(&mEndShadingImage, 0);
    AddChild(&mMidShadingImage, 0);
    AddChild(&mEndShadingImageMirrored, 0);
    AddChild(&mSheen, 0);
    // SetStyle creates the glint but does not attach it, so one made before the button joins the
    // tree is added here, a layer above the rest.
    if (mpAnimationSetInstance)
        AddChild(mpAnimationSetInstance, 1);
}

void Button::OnRemoveFromTree()
{
    mEndImage.RemoveFromTree();
    mMidImage.RemoveFromTree();
    mEndImageMirrored.RemoveFromTree();
    mText.RemoveFromTree();
    mSheen.RemoveFromTree();
    mEndShadingImage.RemoveFromTree();
    mMidShadingImage.RemoveFromTree();
    mEndShadingImageMirrored.RemoveFromTree();
    if (mpAnimationSetInstance)
        mpAnimationSetInstance->RemoveFromTree();
}

void Button::Arrange()
{
    const float base = mfTextHeight;
    float height = base;
    // Lays the pieces out at one caption height and retries one unit lower while the result is
    // wider than the maximum.
    for (;;) {
        mText.setTextHeight(height);
        const float left = mEndImage.getInnerSize().X;
        const float right = mEndImageMirrored.getInnerSize().X;
        const float caption = mText.getInnerSize().X;
        // With ends of 40 and a caption of 300, the middle is 300 - 40 - 40 + 60 = 280 and the
        // button 360 wide; a minimum width of 500 makes the middle 420 instead.
        const float middle = std::max(caption - left - right + KF_CAPTION_MARGIN, mfMinWidth - left - right);
        mMidImage.setInnerSize({middle, mMidImage.getInnerSize().Y});
        mMidImage.setPosition({left, 0.0f});
        mEndImageMirrored.setPosition({left + middle, 0.0f});
        const float total = mEndImageMirrored.getPosition().X + right;
        if (!(mfMaxWidth > KF_NO_MAX_WIDTH && total > mfMaxWidth))
            break;
        height -= 1.0f;
        // Ends the loop when the width cannot be met, for instance with a minimum width above the
        // maximum. The last layout tried then stands: from a base of 80 that is height 8, as 7 is
        // below the limit.
        if (height < KF_MIN_TEXT_FRACTION * base)
            break;
    }
    CopyPlacement(mEndImage, &mEndShadingImage);
    CopyPlacement(mMidImage, &mMidShadingImage);
    CopyPlacement(mEndImageMirrored, &mEndShadingImageMirrored);
    // Applied after the fit, so small text gains room at its sides and the button keeps its width:
    // a fitted 80 becomes 60. The loop sets the height afresh on each layout, so the factor does
    // not build up.
    mText.setTextHeight(mText.getTextHeight() * mfTextHeightScale);
    if (mpAnimationSetInstance)
        mpAnimationSetInstance->setPosition(mEndShadingImage.getPosition() +
                                            Vector2(KF_GLINT_OFFSET, KF_GLINT_OFFSET));
}

void Button::MeasureSizes()
{
    // Relies on Arrange having placed the right end. A button of 360 by 100 gets its caption at
    // (180, 52) and a sheen of 352 by 92 centred at (180, 50), which leaves 4 free on each side.
    const float width = mEndImageMirrored.getPosition().X + mEndImageMirrored.getInnerSize().X;
    const float height = mEndImageMirrored.getInnerSize().Y;
    setInnerSize({width, height});
    setOriginalSize({width, height});
    mText.setPosition({width * 0.5f, height * 0.5f + KF_CAPTION_DROP});
    mSheen.SetSize({width - KF_SHEEN_INSET, height - KF_SHEEN_INSET});
    mSheen.setHandle({0.5f, 0.5f});
    mSheen.setPosition({width / 2.0f, height / 2.0f});
}

} // namespace ZarvoLib
