/*
 * Runs a panel that slides in from below the screen, holds a stack of entries and slides out
 * again. Each profile entry draws a caption, a count and a total over a picture, and the picture's
 * height decides how far down the next entry goes. Construct must come first, because it builds
 * the heading and the options frame that the mode and entry calls work on. AnimateIn and
 * AnimateOutMenu then start a slide, and Update moves the panel step by step and lets input
 * through only while the state is idle.
 */
#include "ZarvoLibMenus/SignInMenu.h"

#include <string>

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr float K_NAME_HEIGHT = 60.0f;
constexpr float K_OUT_OF_HEIGHT = 45.0f;
constexpr float K_HEADING_HEIGHT = 40.0f;
// The panel's offset from the screen centre without the backing.
constexpr float K_NO_BACKING_OFFSET_X = 65.0f;
constexpr float K_NO_BACKING_OFFSET_Y = 166.0f;
// Where the entries start within the panel.
constexpr float K_OPTIONS_X = 40.0f;
constexpr float K_OPTIONS_Y = 16.0f;

// Widens the digits one character at a time, which works because digits and the minus sign have
// the same codes in both string types: 270 becomes the characters 2, 7 and 0.
vystl::wstring Decimal(int value)
{
    const std::string digits = std::to_string(value);
    return vystl::wstring(digits.begin(), digits.end());
}

// Does not clamp t; Update handles a finished slide separately and so passes values below 1 only.
// From 800 to 360 with t at 0.5 gives 580.
float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

} // namespace

SignInProfileMenuEntry::SignInProfileMenuEntry(const vystl::wstring& caption, int count,
                                               const vystl::wstring& id)
    : BaseMenuEntry(id, static_cast<EType>(KI_SIGN_IN_ENTRY))
{
    // Initialise constructs mNameText with a text of its own, so the caption has to be set after
    // it.
    Initialise(count);
    mNameText.setText(caption);
}

SignInProfileMenuEntry::SignInProfileMenuEntry(StringId::EStringId caption, int count,
                                               const vystl::wstring& id)
    : BaseMenuEntry(id, static_cast<EType>(KI_SIGN_IN_ENTRY))
{
    Initialise(count);
    mNameText.setStringID(caption);
}

SignInProfileMenuEntry::~SignInProfileMenuEntry()
{
    OnRemoveFromTree();
}

void SignInProfileMenuEntry::Initialise(int count)
{
    CGt2dFont* const font = Fonts::m2dHelveticaStdCnBd;
    // When the lookup returns null no picture is set, and the entry's size and height follow
    // whatever size the image object has without one.
    if (CGtTexture* image = UIImageDictionary::GetTexture(u"profile_button"))
        mProfileImage.setImageTexture(image);
    mProfileImage.setHandle(Vector2(0.0f, 0.0f));
    mProfileImage.setPosition(Vector2(0.0f, 0.0f));
    mNameText.Construct(font, StringId::EMPTY_STRING, K_NAME_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mNameText.setHandle(Vector2(0.0f, 0.5f));
    mNameText.setPosition(Vector2(22.0f, 40.0f));
    mOutOfText.Construct(font, vystl::wstring(u"/ 270"), K_OUT_OF_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mOutOfText.setHandle(Vector2(1.0f, 1.0f));
    mOutOfText.setPosition(Vector2(327.0f, 115.0f));
    mOutOfText.setColour(Color(128, 128, 128, 255));
    mCountText.Construct(font, Decimal(count), K_NAME_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mCountText.setHandle(Vector2(1.0f, 1.0f));
    // Both texts are anchored at their right edge, so the count ends 5 pixels left of the total
    // and grows leftwards. The total must already be constructed and placed: if its left edge is
    // at 247, the count ends at 242.
    mCountText.setPosition(Vector2(mOutOfText.getTopLeft().X - 5.0f, 119.0f));
    mCountText.setColour(Color(40, 40, 40, 255));
    mText.setVisible(false);
}

void SignInProfileMenuEntry::OnAddToTree()
{
    for (CGt2dFrame* part : {static_cast<CGt2dFrame*>(&mProfileImage), static_cast<CGt2dFrame*>(&mNameText),
                             static_cast<CGt2dFrame*>(&mCountText), static_cast<CGt2dFrame*>(&mOutOfText)})
        AddChild(part, 1);
    setInnerSize(mProfileImage.getInnerSize());
    MeasureSizes();
    Arrange();
}

void SignInProfileMenuEntry::OnRemoveFromTree()
{
    mProfileImage.RemoveFromTree();
    mNameText.RemoveFromTree();
    mCountText.RemoveFromTree();
    mOutOfText.RemoveFromTree();
}

float SignInProfileMenuEntry::getHeight() const
{
    return mProfileImage.getInnerSize().Y;
}

SignInMenu::SignInMenu() = default;

SignInMenu::~SignInMenu()
{
    // The entries hang from mOptionsFrame, a member that is destroyed before the base class
    // destructor runs, so they are removed here first.
    SignInMenu::RemoveAllEntries();
    mHeadingText.RemoveFromTree();
    mOptionsFrame.RemoveFromTree();
}

void SignInMenu::Construct()
{
    BaseMenu::Construct();
    miMenuState = E_MENU_STATE_ANIMATING_IN;
    mfTime = 0.0f;
    mfEntriesHeight = 0.0f;
    mHeadingText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, K_HEADING_HEIGHT,
                           CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mHeadingText.setHandle(Vector2(0.0f, 0.0f));
    mHeadingText.setPosition(Vector2(K_OPTIONS_X, 19.0f));
    mOptionsFrame.Construct();
    mOptionsFrame.setPosition(Vector2(K_OPTIONS_X, K_OPTIONS_Y));
    setHandle(Vector2(0.5f, 0.5f));
    setInnerSize(Vector2(KF_WIDTH, KF_HEIGHT));
    // SetMode has to precede the final setPosition, as RestPosition depends on the mode, and has
    // to follow the construction of the heading and frame it changes.
    SetMode(E_MODE_FULL);
    setPosition(Vector2(RestPosition().X, static_cast<float>(View::getIOSHeight()) + KF_OFFSCREEN));
}

// On a 1280 x 720 screen this gives (640, 360), or (705, 526) without the backing.
SignInMenu::Vector2 SignInMenu::RestPosition() const
{
    const float x = static_cast<float>(View::getIOSWidth()) * 0.5f;
    const float y = static_cast<float>(View::getIOSHeight()) * 0.5f;
    if (miMode == E_MODE_NO_BACKING)
        return Vector2(x + K_NO_BACKING_OFFSET_X, y + K_NO_BACKING_OFFSET_Y);
    return Vector2(x, y);
}

void SignInMenu::SetMode(int mode)
{
    miMode = mode;
    // The heading shows in the modes with a heading only.
    mHeadingText.setVisible(mode == E_MODE_FULL || mode == E_MODE_BUSY);
    // With a heading the entries start at 19 + 40 + 1 + 16 = 76, without one at 16.
    const float headingBottom = mHeadingText.getVisible() ? 19.0f + K_HEADING_HEIGHT + 1.0f : 0.0f;
    mOptionsFrame.setPosition(Vector2(K_OPTIONS_X, headingBottom + K_OPTIONS_Y));
    // Only X follows the mode at once. Y is kept so that a change during a slide causes no jump
    // here.
    setPosition(Vector2(RestPosition().X, getPosition().Y));
}

void SignInMenu::SetHeading(StringId::EStringId heading)
{
    mHeadingText.setStringID(heading);
}

// Each entry goes below the sum of the earlier heights and gaps, so its own height is added only
// after it has been placed.
void SignInMenu::AddStackedEntry(BaseMenuEntry* entry)
{
    BaseMenu::AddEntry(entry);
    entry->setPosition(Vector2(0.0f, mfEntriesHeight));
    mOptionsFrame.AddChild(entry, 1);
    mfEntriesHeight += entry->getHeight() + KF_ENTRY_GAP;
}

void SignInMenu::AddProfileEntry(const vystl::wstring& caption, int count, const vystl::wstring& id)
{
    AddStackedEntry(new SignInProfileMenuEntry(caption, count, id));
}

void SignInMenu::AddProfileEntry(StringId::EStringId caption, int count, const vystl::wstring& id)
{
    AddStackedEntry(new SignInProfileMenuEntry(caption, count, id));
}

void SignInMenu::AnimateIn()
{
    miMenuState = E_MENU_STATE_ANIMATING_IN;
    mfTime = 0.0f;
    mfStartY = static_cast<float>(View::getIOSHeight()) + KF_OFFSCREEN;
    setPosition(Vector2(RestPosition().X, mfStartY));
}

void SignInMenu::AnimateOutMenu()
{
    miMenuState = E_MENU_STATE_ANIMATING_OUT;
    mfTime = 0.0f;
    // Starts from the current height, so leaving halfway through the slide in continues from
    // there.
    mfStartY = getPosition().Y;
}

void SignInMenu::Update(vystl::wstring& selected, vystl::wstring& current, bool allowInput)
{
    // Read before the switch below, so the update that finishes a slide still passes no input on.
    const bool input = allowInput && miMenuState == E_MENU_STATE_IDLE;
    BaseMenu::Update(selected, current, input, input);
    const float below = static_cast<float>(View::getIOSHeight()) + KF_OFFSCREEN;
    const Vector2 rest = RestPosition();
    switch (miMenuState) {
    case E_MENU_STATE_ANIMATING_IN:
        mfTime += View::GetGameTimestep();
        if (mfTime >= KF_IN_TIME) {
            setPosition(rest);
            miMenuState = E_MENU_STATE_IDLE;
        } else {
            setPosition(Vector2(rest.X, Lerp(mfStartY, rest.Y, mfTime / KF_IN_TIME)));
        }
        break;
    case E_MENU_STATE_ANIMATING_OUT:
        mfTime += View::GetGameTimestep();
        if (mfTime >= KF_OUT_TIME) {
            setPosition(Vector2(getPosition().X, below));
            miMenuState = E_MENU_STATE_IDLE;
        } else {
            setPosition(Vector2(getPosition().X, Lerp(mfStartY, below, mfTime / KF_OUT_TIME)));
        }
        break;
    default:
        break;
    }
}

void SignInMenu::RemoveAllEntries()
{
    BaseMenu::RemoveAllEntries();
    // Without this the next entry added would be placed below the removed ones.
    mfEntriesHeight = 0.0f;
}

void SignInMenu::Destruct()
{
    RemoveAllEntries();
    mAnimator.ClearAllTimelines();
    miMenuState = E_MENU_STATE_CONSTRUCTED;
}

void SignInMenu::OnAddToTree()
{
    AddChild(&mOptionsFrame, 1);
    AddChild(&mHeadingText, 3);
    setInnerSize(Vector2(KF_WIDTH, KF_HEIGHT));
    Arrange();
}

void SignInMenu::OnRemoveFromTree()
{
    mHeadingText.RemoveFromTree();
    mOptionsFrame.RemoveFromTree();
}

} // namespace ZarvoLib
